/*
 * Runs one tween's clock and turns a time into a play number and an eased value for Apply. Advance
 * adds frame time and waits out the delay, then hands over to Seek, which can also be called
 * directly with a time. Seek reports the end but does not call the completion callback; Finish
 * does that.
 */
#include "engine/tween/Tween.h"

#include "engine/base/Log.h"

#include <cmath>
#include <exception>

namespace engine {

Tween::Tween(float seconds, Ease defaultEase) : duration(seconds > 0 ? seconds : 0), ease(defaultEase) {}

Tween::~Tween() = default;

Tween& Tween::SetTarget(Object* t) {
    // `targetId` stays set after the target dies, which lets TargetAlive tell a dead target from
    // none at all.
    targetId = t;
    target.Reset(t);
    return *this;
}

bool Tween::TargetAlive() const {
    return !targetId || static_cast<bool>(target);
}

bool Tween::Seek(float seconds) {
    if (killed) return true;
    if (!TargetAlive()) {
        killed = true;
        return true;
    }
    if (!begun) {
        begun = true;
        Begin();
    }
    bool endless = loops < 0;
    float total = endless ? 0 : duration * static_cast<float>(loops);
    bool done = !endless && seconds >= total;
    int play = 0;
    float local = 0;
    if (duration <= 0) {
        play = endless ? 0 : loops - 1;
        local = 1;
    } else if (done) {
        // The exact end belongs to the last play, not to a new one. With a duration of 0.5 and two
        // yoyo plays, 0.6 s is play 1 at 0.2, mirrored to 0.8; 1.0 s is play 1 at 1, mirrored to
        // 0, the start value.
        play = loops - 1;
        local = 1;
    } else {
        float s = std::max(seconds, 0.0f);
        play = static_cast<int>(std::floor(s / duration));
        local = (s - static_cast<float>(play) * duration) / duration;
    }
    float t = loopType == LoopType::Yoyo && play % 2 == 1 ? 1 - local : local;
    Apply(Evaluate(ease, t), play);
    return done || (duration <= 0 && !endless);
}

bool Tween::Advance(float dt) {
    if (killed) return true;
    clock += dt;
    if (clock < delay) return false;
    return Seek(clock - delay);
}

void Tween::Finish() {
    if (killed || finishing) return;
    // Stops a callback that completes its own tween from running the ending twice.
    finishing = true;
    auto callback = std::move(onComplete);
    onComplete = nullptr;
    if (callback) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error("tween completion callback: {}", e.what());
        }
    }
    killed = true;
}

void Tween::Kill(bool complete) {
    if (complete)
        Complete();
    else
        killed = true;
}

void Tween::Complete() {
    if (killed || finishing) return;
    if (loops < 0) {
        // An endless tween ends where its current play ends.
        int play =
            duration > 0 && clock > delay ? static_cast<int>(std::floor((clock - delay) / duration)) : 0;
        // With a duration of 1 and 2.5 s past the delay, play 2 is running, so `loops` becomes 3
        // and the Seek below lands on 3 s.
        loops = play + 1;
    }
    Seek(duration * static_cast<float>(loops));
    Finish();
}

}  // namespace engine
