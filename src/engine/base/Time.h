#pragma once

namespace engine {

// Frame time as the game reads it. The world advances it once per frame.
class Time {
public:
    static float deltaTime;          // scaled, clamped to maximumDeltaTime
    static float unscaledDeltaTime;  // real seconds of the last frame
    static float timeScale;          // 0 freezes scaled time, physics and scaled waits
    static double time;              // scaled seconds since the world began
    static double unscaledTime;
    static long long frameCount;
    static float fixedDeltaTime;  // the physics step
    static float maximumDeltaTime;

    static int TargetFrameRate() { return targetFrameRate; }
    // -1 or 0: the backend's own pace.
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

    static void Reset();

private:
    static int targetFrameRate;
};

}  // namespace engine
