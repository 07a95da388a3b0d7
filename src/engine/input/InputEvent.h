#pragma once

#include "engine/base/Math.h"

#include <string>

namespace engine {

// Reference screen: 1080 x 1920, origin at the top left, y down.
constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

// Down..Text: fingers and keys. Navigate: a menu move (`finger` holds the NavDirection).
// Stick: a controller's held direction, stick or d-pad (`position`, each axis -1..1, y down).
// SubmitDown / SubmitUp: the press of a menu's focused control (A, Enter, Space).
enum class InputEventType { Down, Move, Up, Cancel, Back, Text, Navigate, Stick, SubmitDown, SubmitUp };

// Moves of the menu focus: by arrow keys, and Tab / Shift+Tab through the reading order;
// a whole page back or on (Page Up / Page Down, a controller's shoulder buttons).
enum class NavDirection { Up, Down, Left, Right, Next, Previous, PageBack, PageOn };

// One raw happening from a platform or a script, in reference screen coordinates.
struct InputEvent {
    InputEventType type = InputEventType::Down;
    int finger = 0;  // the finger, or a Navigate event's NavDirection
    Vec2 position;
    std::string text;  // typed text, UTF-8
};

}  // namespace engine
