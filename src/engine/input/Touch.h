#pragma once

#include "engine/base/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // reference screen coordinates (1080 x 1920, y down)
    Vec2 deltaPosition;  // since the last frame
    Vec2 worldPosition;  // through the screen-to-world function at sampling
};

}  // namespace engine
