#pragma once

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

// Runs the world's tweens after the routines (scaled or real time, as each
// asks). Tweens made while it runs start on its next pass.
class TweenSystem : public WorldSystem {
public:
    int Order() const override { return SystemOrder::Tweens; }
    // The world's tween system, added if it has none.
    static TweenSystem& Of(World& world);

    Tween& Add(std::unique_ptr<Tween> tween);
    // Takes a tween out of the list (it joins a sequence); null if it is not here.
    std::unique_ptr<Tween> Detach(Tween& tween);

    // Ends every tween with this target; with `complete`, jumps each to its end
    // and calls its completion first. Returns how many.
    int Kill(const Object* target, bool complete = false);
    int Complete(const Object* target) { return Kill(target, true); }
    void KillAll();
    bool IsTweening(const Object* target) const;
    int ActiveCount() const;

    void AfterRoutines() override;
    // Advances every tween by these times (AfterRoutines passes the frame's).
    void Advance(float scaledDt, float unscaledDt);

private:
    void Sweep();
    std::vector<std::unique_ptr<Tween>> tweens;
    std::vector<std::unique_ptr<Tween>> fresh;  // made during a pass
    bool running = false;
};

}  // namespace engine
