/*
 * Forwards each query to whatever InputSystem::Current() returns at that moment, keeping no state
 * of its own, and falls back to a neutral value when there is no system.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

int Input::TouchCount() {
    InputSystem* s = InputSystem::Current();
    return s ? static_cast<int>(s->Touches().size()) : 0;
}

// An index outside 0 to TouchCount() - 1 gives a default Touch instead of an error.
Touch Input::GetTouch(int index) {
    InputSystem* s = InputSystem::Current();
    if (!s || index < 0 || index >= static_cast<int>(s->Touches().size())) return {};
    return s->Touches()[static_cast<size_t>(index)];
}

// Button 0 is the one pointer; any other number reads as false, here and in the two methods below.
bool Input::GetMouseButtonDown(int button) {
    InputSystem* s = InputSystem::Current();
    return button == 0 && s && s->PointerDown();
}

bool Input::GetMouseButton(int button) {
    InputSystem* s = InputSystem::Current();
    return button == 0 && s && s->PointerHeld();
}

bool Input::GetMouseButtonUp(int button) {
    InputSystem* s = InputSystem::Current();
    return button == 0 && s && s->PointerUp();
}

Vec2 Input::MousePosition() {
    InputSystem* s = InputSystem::Current();
    return s ? s->PointerPosition() : Vec2{};
}

bool Input::GetBackKeyDown() {
    InputSystem* s = InputSystem::Current();
    return s && s->BackPressed();
}

std::string Input::InputString() {
    InputSystem* s = InputSystem::Current();
    return s ? s->TypedText() : std::string();
}

// Without a system the static reference conversion applies, so the result is still a converted
// point.
Vec2 Input::ScreenToWorld(Vec2 screen) {
    InputSystem* s = InputSystem::Current();
    return s ? s->ScreenToWorld(screen) : InputSystem::ReferenceScreenToWorld(screen);
}

}  // namespace engine
