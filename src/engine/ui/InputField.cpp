/*
 * Lets the player edit a Text component by typing while the field is active. A click turns editing
 * on; Update then passes each frame's typed text through Edited and stores the result, until a
 * press elsewhere or disabling the field turns editing off. Text is handled as UTF-8, one whole
 * character at a time.
 */
#include "engine/ui/private/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
// In UTF-8 the bytes after a character's first have the top bits 10. An é is C3 A9: A9 matches and
// C3 does not, so Characters counts one.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t Characters(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += Continuation(c) ? 0 : 1;
    return n;
}
}  // namespace

void InputField::OnPointerClick(const PointerEvent&) {
    if (IsActiveAndEnabled() && IsInteractable()) editing = true;
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    editing = false;
}

// Searches the children when no text is set and keeps what it finds; the result can still be null.
Text* InputField::Target() {
    if (!textComponent) textComponent.Reset(gameObject().GetComponentInChildren<Text>());
    return textComponent.Get();
}

void InputField::Update() {
    if (!editing) return;
    // Text typed in the frame of a tap elsewhere (on the button that reads it) still counts.
    const std::string typed = Input::InputString();
    if (!typed.empty() && IsInteractable())
        if (Text* text = Target()) text->text = Edited(text->text, typed);
    // A tap on the field itself starts editing again when it is released.
    if (Input::GetMouseButtonDown(0) && !IsPressed()) editing = false;
}

std::string InputField::Edited(std::string current, const std::string& typed) const {
    for (size_t i = 0; i < typed.size();) {
        size_t length = 1;
        while (i + length < typed.size() && Continuation(typed[i + length])) ++length;
        const std::string character = typed.substr(i, length);
        i += length;
        // Removes the trailing bytes and then the first byte, so a backspace takes a whole
        // character; on empty text it does nothing.
        if (character == "\b") {
            while (!current.empty() && Continuation(current.back())) current.pop_back();
            if (!current.empty()) current.pop_back();
            continue;
        }
        if (static_cast<unsigned char>(character[0]) < 0x20) continue;  // newlines, tabs
        if (integerOnly) {
            const bool digit = character[0] >= '0' && character[0] <= '9';
            const bool sign = character == "-" && current.empty();
            if (!digit && !sign) continue;
        }
        // Skips the character instead of stopping, so a backspace later in the same input still
        // works at the limit.
        if (characterLimit > 0 && Characters(current) >= static_cast<size_t>(characterLimit)) continue;
        current += character;
    }
    return current;
}

ZAN_REGISTER_COMPONENT(InputField) {
    RegisterSelectableFields(type);
    type.Field("textComponent", &InputField::textComponent)
        .Field("integerOnly", &InputField::integerOnly)
        .Field("characterLimit", &InputField::characterLimit);
}

}  // namespace engine
