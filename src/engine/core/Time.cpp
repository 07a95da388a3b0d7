/*
 * Hands out the current run's clock, and the frame count and times that coroutine waits are
 * measured against.
 */
#include "engine/core/Time.h"

#include "engine/core/Routine.h"
#include "engine/core/RunState.h"

namespace engine {

namespace detail {
TimeState& LooseClock() {
    return RunState::Current().time;
}

long long CurrentFrame() {
    return Time::frameCount;
}
double CurrentScaledTime() {
    return Time::time;
}
double CurrentRealTime() {
    return Time::unscaledTime;
}
}  // namespace detail

}  // namespace engine
