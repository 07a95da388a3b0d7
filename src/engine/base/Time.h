#pragma once

namespace engine {

// The clock of one run; Time reads and writes the current run's.
struct TimeState {
    float deltaTime = 0;          // scaled, clamped to maximumDeltaTime
    float unscaledDeltaTime = 0;  // real seconds of the last frame
    float timeScale = 1;          // 0 freezes scaled time, physics and scaled waits
    double time = 0;              // scaled seconds since the world began
    double unscaledTime = 0;
    long long frameCount = 0;
    float fixedDeltaTime = 1.0f / 120.0f;  // the physics step
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = -1;  // -1 or 0: the backend's own pace
};

namespace detail {
// The current run's clock (the run points it there); read inline, as often as every object's
// Update does.
inline TimeState* runClock = nullptr;
TimeState& LooseClock();  // the core's run defines it
}  // namespace detail

inline TimeState& CurrentClock() {
    return detail::runClock ? *detail::runClock : detail::LooseClock();
}

// One field of the current clock, read and written as the plain number it was.
template <typename T, T TimeState::*Field>
struct ClockField {
    operator T() const { return CurrentClock().*Field; }
    T operator=(T value) const { return CurrentClock().*Field = value; }
    T operator+=(T value) const { return CurrentClock().*Field += value; }
    T operator-=(T value) const { return CurrentClock().*Field -= value; }
    T operator++() const { return ++(CurrentClock().*Field); }
    T operator++(int) const { return (CurrentClock().*Field)++; }
};

// Frame time as the game reads it. The world advances it once per frame.
class Time {
public:
    static constexpr ClockField<float, &TimeState::deltaTime> deltaTime{};
    static constexpr ClockField<float, &TimeState::unscaledDeltaTime> unscaledDeltaTime{};
    static constexpr ClockField<float, &TimeState::timeScale> timeScale{};
    static constexpr ClockField<double, &TimeState::time> time{};
    static constexpr ClockField<double, &TimeState::unscaledTime> unscaledTime{};
    static constexpr ClockField<long long, &TimeState::frameCount> frameCount{};
    static constexpr ClockField<float, &TimeState::fixedDeltaTime> fixedDeltaTime{};
    static constexpr ClockField<float, &TimeState::maximumDeltaTime> maximumDeltaTime{};

    static int TargetFrameRate() { return CurrentClock().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { CurrentClock().targetFrameRate = fps; }

    static void Reset() { CurrentClock() = {}; }
};

}  // namespace engine
