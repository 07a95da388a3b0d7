/*
 * Reads the frame count and clocks that Routine.h's awaiters measure waits by.
 */
#include "engine/core/Routine.h"

#include "engine/base/Time.h"

namespace engine::detail {

long long CurrentFrame() {
    return Time::frameCount;
}
double CurrentScaledTime() {
    return Time::time;
}
double CurrentRealTime() {
    return Time::unscaledTime;
}

}  // namespace engine::detail
