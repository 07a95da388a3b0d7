/*
 * Two text components that rewrite their own object's label, one with a smoothed frame rate and
 * one with elapsed time. Each sets a placeholder in Start, and its Update rewrites the text only
 * when a new value is due. Both read unscaled time, so slowing or pausing the scaled clock does
 * not affect them.
 */
#include "kestrix/ui/display/FPSDisplay.h"

#include "engine/base/Time.h"
#include "engine/core/TypeRegistry.h"

#include <fmt/format.h>

#include <cmath>
#include <numeric>

namespace Kestrix {

void FPSDisplay::Start() {
    fpsDisplay = TextWrapper(&gameObject());
    // Stays on screen until 101 timed frames have been seen, since Update writes nothing before
    // that.
    fpsDisplay.SetText("FPS: 1234");
    gameObject().name = "FPSDisplay";
}

void FPSDisplay::Update() {
    float dt = engine::Time::unscaledDeltaTime;
    if (dt <= 0) return;  // a frame without time has no rate
    fpsQueue.push_back(1.0f / dt);
    if (fpsQueue.size() <= 100) return;
    fpsQueue.pop_front();
    double now = engine::Time::unscaledTime;
    // The written flag lets the first full window show at once, whatever the clock reads.
    if (written && now < nextWrite) return;
    written = true;
    nextWrite = now + 0.05;
    // Averages the rates, not the times: frames of 0.01 s and 0.1 s give (100 + 10) / 2 = 55.
    float mean =
        std::accumulate(fpsQueue.begin(), fpsQueue.end(), 0.0f) / static_cast<float>(fpsQueue.size());
    fpsDisplay.SetText(fmt::format("FPS: {:.0f}", mean));
}

std::string TimeDisplay::TimeText(long long seconds) {
    // For example, 3605 gives h = 1, m = 60 % 60 = 0, s = 5. Zero minutes are still shown once
    // there are hours.
    long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0) return fmt::format("{}h {}m {}s", h, m, s);
    if (m > 0) return fmt::format("{}m {}s", m, s);
    return fmt::format("{}s", s);
}

void TimeDisplay::Start() {
    timeDisplay = TextWrapper(&gameObject());
    timeDisplay.SetText("Time: 99h 99m 99s");
    gameObject().name = "TimeDisplay";
}

void TimeDisplay::Update() {
    auto second = static_cast<long long>(std::floor(engine::Time::unscaledTime));
    // Rebuilds the text once per second; lastSecond starts at -1 so that second 0 is written too.
    if (second == lastSecond) return;
    lastSecond = second;
    timeDisplay.SetText("Time: " + TimeText(second));
}

}  // namespace Kestrix

using Kestrix::FPSDisplay;
using Kestrix::TimeDisplay;
ZAN_REGISTER_COMPONENT(FPSDisplay) {}
ZAN_REGISTER_COMPONENT(TimeDisplay) {}
