/*
 * Holds references to a world's animators and moves each live, enabled one forward once per frame,
 * dropping references that have gone empty before the pass.
 */
#include "engine/anim/private/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"

#include <memory>

namespace engine {

AnimatorSystem& AnimatorSystem::Of(World& world) {
    if (auto* s = world.GetSystem<AnimatorSystem>()) return *s;
    return static_cast<AnimatorSystem&>(world.AddSystem(std::make_unique<AnimatorSystem>()));
}

void AnimatorSystem::Add(Animator& animator) {
    // A second Add of the same animator must change nothing, or it would advance twice per frame.
    for (auto& a : animators)
        if (a.Get() == &animator) return;
    animators.emplace_back(&animator);
}

void AnimatorSystem::AfterRoutines() {
    std::erase_if(animators, [](const Ref<Animator>& a) { return !a; });
    // A snapshot: events may add or destroy animators.
    std::vector<Ref<Animator>> now = animators;
    for (auto& ref : now) {
        Animator* a = ref.Get();
        // Checked at each turn, since an earlier Advance may have destroyed or disabled this one.
        if (!a || !a->IsActiveAndEnabled() || a->IsDestroying()) continue;
        float dt =
            a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
        a->Advance(dt * a->speed);
    }
}

}  // namespace engine
