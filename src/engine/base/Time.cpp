/*
 * Sets the starting values of the clock, and Reset puts the same values back, so a default changed
 * in one place has to be changed in the other.
 */
#include "engine/base/Time.h"

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::timeScale = 1;
double Time::time = 0;
double Time::unscaledTime = 0;
long long Time::frameCount = 0;
float Time::fixedDeltaTime = 1.0f / 120.0f;
float Time::maximumDeltaTime = 1.0f / 3.0f;
int Time::targetFrameRate = -1;

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = 0;
    frameCount = 0;
    fixedDeltaTime = 1.0f / 120.0f;
    maximumDeltaTime = 1.0f / 3.0f;
    targetFrameRate = -1;
}

}  // namespace engine
