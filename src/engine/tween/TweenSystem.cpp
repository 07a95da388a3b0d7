/*
 * Keeps a world's tweens in two lists and steps the main one with the frame's times. Add puts a
 * tween in the main list, or in the waiting list while Advance walks the main one, so the vector
 * being walked doesn't grow. Tweens that are no longer active, and slots emptied by Detach, stay
 * in place until Sweep drops them after the pass and moves the waiting tweens over.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/base/Time.h"

#include <algorithm>

namespace engine {

TweenSystem& TweenSystem::Of(World& world) {
    if (auto* s = world.GetSystem<TweenSystem>()) return *s;
    return static_cast<TweenSystem&>(world.AddSystem(std::make_unique<TweenSystem>()));
}

Tween& TweenSystem::Add(std::unique_ptr<Tween> tween) {
    Tween& t = *tween;
    (running ? fresh : tweens).push_back(std::move(tween));
    return t;
}

std::unique_ptr<Tween> TweenSystem::Detach(Tween& tween) {
    for (auto* list : {&fresh, &tweens}) {
        for (auto& slot : *list) {
            if (slot.get() != &tween) continue;
            // A tween that has begun, or whose clock has run at all, stays with the system, and
            // the caller gets null.
            if (tween.begun || tween.clock > 0) return nullptr;
            // The slot stays (empty) while a pass may be walking the list.
            return std::move(slot);
        }
    }
    return nullptr;
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Completion callbacks may make or kill tweens: walk by index, new ones last.
    for (auto* list : {&tweens, &fresh}) {
        for (size_t i = 0; i < list->size(); ++i) {
            Tween* t = (*list)[i].get();
            if (!t || !t->IsActive() || t->Target() != target) continue;
            ++n;
            t->Kill(complete);
        }
    }
    return n;
}

void TweenSystem::KillAll() {
    for (auto* list : {&tweens, &fresh})
        for (auto& t : *list)
            if (t) t->Kill();
}

bool TweenSystem::IsTweening(const Object* target) const {
    for (auto* list : {&tweens, &fresh})
        for (auto& t : *list)
            if (t && t->IsActive() && t->Target() == target) return true;
    return false;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (auto* list : {&tweens, &fresh})
        for (auto& t : *list)
            if (t && t->IsActive()) ++n;
    return n;
}

void TweenSystem::AfterRoutines() {
    Advance(Time::deltaTime, Time::unscaledDeltaTime);
}

void TweenSystem::Advance(float scaledDt, float unscaledDt) {
    running = true;
    for (size_t i = 0; i < tweens.size(); ++i) {
        Tween* t = tweens[i].get();
        if (!t || !t->IsActive()) continue;
        // IsActive is asked again because the step itself may have ended the tween, which must not
        // then be finished a second time.
        if (t->Advance(t->UsesUnscaledTime() ? unscaledDt : scaledDt) && t->IsActive()) t->Finish();
    }
    running = false;
    Sweep();
}

void TweenSystem::Sweep() {
    // Old entries go before the waiting ones join, so the order of making is kept.
    std::erase_if(tweens, [](const std::unique_ptr<Tween>& t) { return !t || !t->IsActive(); });
    for (auto& t : fresh) tweens.push_back(std::move(t));
    fresh.clear();
}

}  // namespace engine
