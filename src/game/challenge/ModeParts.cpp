/*
 * Helpers for the challenge rules: one copies a cell's speed and time limits onto a wheel, the
 * other counts the bottles a wheel still holds.
 */
#include "game/challenge/ModeParts.h"

#include "game/arena/BaseRouttle.h"
#include "game/challenge/ChallengeCells.h"

namespace zantrope::ModeParts {

void SetTurning(BaseRouttle& wheel, const WheelSpeed& speed) {
    wheel.minRotationSpeed = speed.minSpeed;
    wheel.maxRotationSpeed = speed.maxSpeed;
    wheel.minRotationTime = speed.minTime;
    wheel.maxRotationTime = speed.maxTime;
}

// A bottle marked for destruction can still be among the children, so it is passed over; a missing
// wheel counts as 0.
int Children(const BaseRouttle* wheel) {
    if (!wheel) return 0;
    int n = 0;
    for (auto& child : wheel->gameObject().Children())
        if (!child->IsDestroying()) ++n;
    return n;
}

}  // namespace zantrope::ModeParts
