#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <vector>

namespace engine {

class Animator;

// Advances the world's animators after the routines, each in its own time.
class AnimatorSystem : public WorldSystem {
public:
    int Order() const override { return SystemOrder::Animators; }
    // The world's animator system, added if it has none.
    static AnimatorSystem& Of(World& world);

    void Add(Animator& animator);
    void AfterRoutines() override;

private:
    std::vector<Ref<Animator>> animators;
};

}  // namespace engine
