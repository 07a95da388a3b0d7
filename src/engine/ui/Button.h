#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Calls its bindings when clicked: pressed and released over it by one finger,
// with no drag between.
class Button : public Selectable {
public:
    std::vector<UiCall> onClick;
    // Played through the click-sound hook (the game's sound player); empty: none.
    std::string clickSound;
    // Code listeners, after the bindings.
    std::vector<std::function<void()>> listeners;

    // Where click sounds go: set once by whoever plays sounds.
    static void SetClickSoundHook(std::function<void(const std::string&)> hook);

    void OnPointerClick(const PointerEvent&) override;
    // As a click by a finger would (tests, keyboard).
    void Click();
};

}  // namespace engine
