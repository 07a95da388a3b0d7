#pragma once

#include "engine/core/Math.h"
#include "engine/core/ReferenceScreen.h"

#include <string>

namespace engine {

// Input positions are reference pixels with the origin at the top left, y down.

enum class InputEventType { Down, Move, Up, Cancel, Back, Text };

// One raw happening from a platform or a script, in reference screen coordinates.
struct InputEvent {
    InputEventType type = InputEventType::Down;
    int finger = 0;
    Vec2 position;
    std::string text;  // typed text, UTF-8
};

}  // namespace engine
