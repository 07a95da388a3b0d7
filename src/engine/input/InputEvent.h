#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {

// Reference screen: 1080 x 1920, origin at the top left, y down.
constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

enum class InputEventType { Down, Move, Up, Cancel, Back, Text };

// One raw happening from a platform or a script, in reference screen coordinates.
struct InputEvent {
    InputEventType type = InputEventType::Down;
    int finger = 0;
    Vec2 position;
    std::string text;  // typed text, UTF-8
};

}  // namespace engine
