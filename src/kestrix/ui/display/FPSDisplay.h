#pragma once

#include "kestrix/localization/TextWrapper.h"

#include "engine/core/Component.h"

#include <deque>

namespace Kestrix {

// Shows the mean frame rate of the last 100 frames, refreshed at most every 0.05 s
// of real time.
class FPSDisplay : public engine::Component {
public:
    TextWrapper fpsDisplay;
    std::deque<float> fpsQueue;

    void Start() override;
    void Update() override;

private:
    double nextWrite = 0;
    bool written = false;
};

// Shows the real time since the start as "Time: 1h 0m 5s".
class TimeDisplay : public engine::Component {
public:
    TextWrapper timeDisplay;

    void Start() override;
    void Update() override;
    static std::string TimeText(long long seconds);

private:
    long long lastSecond = -1;
};

}  // namespace Kestrix
