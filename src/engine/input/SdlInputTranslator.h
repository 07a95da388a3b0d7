#pragma once

#include "engine/core/Math.h"

#include <SDL_events.h>

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class InputSystem;

// Turns a window's SDL events into input events: real touches where the screen
// has them, otherwise the left mouse button as finger 0; Escape and the phone's
// back button as the back key; typed text.
class SdlInputTranslator {
public:
    using WindowToReferenceFn = std::function<Vec2(Vec2 windowPixels)>;

    SdlInputTranslator(InputSystem& sink, WindowToReferenceFn windowToReference, int windowWidth,
                       int windowHeight);

    // True when the event was input (it went to the input system).
    bool Translate(const SDL_Event& event);
    void SetWindowSize(int width, int height);

private:
    int FingerFor(SDL_FingerID id, bool allocate);
    void Release(SDL_FingerID id);

    InputSystem& sink;
    WindowToReferenceFn toReference;
    int width, height;
    bool mouseDown = false;
    std::vector<std::pair<SDL_FingerID, int>> fingers;  // SDL's ids to ours, the lowest free first
};

}  // namespace engine
