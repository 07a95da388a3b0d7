#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

// A one-line box for typed text: a tap on it starts editing, a finger going down
// anywhere else ends it. While editing, typed text goes into `textComponent`; a
// backspace ("\b" in the typed text) takes off the last character.
class InputField : public Selectable {
public:
    Ref<Text> textComponent;   // unset: the first text on this object or under it
    bool integerOnly = false;  // digits, and a minus sign in front
    int characterLimit = 0;    // 0: no limit (counted in characters, not bytes)

    bool IsEditing() const { return editing; }
    void OnPointerClick(const PointerEvent&) override;
    void Update() override;
    void OnDisable() override;

    // Applies one frame's typed text to `current` as this field would.
    std::string Edited(std::string current, const std::string& typed) const;

private:
    Text* Target();
    bool editing = false;
};

}  // namespace engine
