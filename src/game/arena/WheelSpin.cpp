/*
 * Turns a wheel in timed phases of random speed. Step eases rotationSpeed towards the phase's
 * target while time remains and calls PickPhase once it has run out. PredictTurn replays the same
 * arithmetic on copies, so a change to Step has to be made there as well.
 */
#include "game/arena/WheelSpin.h"

#include "engine/base/Random.h"
#include "game/ui/Pause.h"

#include <algorithm>

namespace zantrope {

float WheelSpin::Step(float dt) {
    if (Pause::isPause) return 0;
    if (thisRotationTime < actualRotationTime) {
        thisRotationTime += dt;
        const float f = std::clamp(maxAcceleration, 0.0f, 1.0f);
        // The factor applies per frame, whatever dt is: from 0 towards 4 with f = 0.5 the speed
        // goes 2, 3, 3.5.
        rotationSpeed = rotationSpeed + (targetRotationSpeed - rotationSpeed) * f;
        return rotationSpeed;
    }
    PickPhase();
    return 0;
}

void WheelSpin::PickPhase() {
    // speedchang is read only here, so changing it leaves the running phase at its old target.
    targetRotationSpeed = GetRotationSpeed() * speedchang;
    actualRotationTime = GetRotationTime();
    thisRotationTime = 0;
}

float WheelSpin::GetRotationSpeed() const {
    return engine::Random::Range(minRotationSpeed, maxRotationSpeed);
}

float WheelSpin::GetRotationTime() const {
    return engine::Random::Range(minRotationTime, maxRotationTime);
}

float WheelSpin::PredictTurn(int frames, float dt) const {
    if (Pause::isPause || frames <= 0) return 0;
    float speed = rotationSpeed, spent = thisRotationTime, turn = 0;
    const float f = std::clamp(maxAcceleration, 0.0f, 1.0f);
    bool phaseOver = false;
    // With the speed at its target of 2 and one frame of the phase left, three frames turn 2, 0
    // and 2, so 4 in all.
    for (int i = 0; i < frames; ++i) {
        if (!phaseOver && spent < actualRotationTime) {
            spent += dt;
            speed += (targetRotationSpeed - speed) * f;
            turn += speed;
        } else if (!phaseOver) {
            phaseOver = true;  // the new phase is picked on this frame, without a turn
        } else {
            turn += speed;
        }
    }
    return turn;
}

}  // namespace zantrope
