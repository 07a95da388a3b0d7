#pragma once

#include "engine/base/Math.h"
#include "engine/input/Touch.h"

#include <string>

namespace engine {

// The input state of the current frame, as game code reads it. Reads as "no
// input" when no input system exists.
class Input {
public:
    static int TouchCount();
    static Touch GetTouch(int index);  // in the order the fingers went down

    // The primary pointer: the left mouse button, or finger 0 on a touch screen.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();  // reference screen coordinates; kept after release

    // Escape on a desktop, the back button on a phone.
    static bool GetBackKeyDown();
    // Text typed this frame.
    static std::string InputString();

    static Vec2 ScreenToWorld(Vec2 screen);
};

}  // namespace engine
