#pragma once

#include "engine/base/Math.h"
#include "engine/input/InputEvent.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class InputSystem;

// Turns a window's SDL events into input events: real touches where the screen
// has them, otherwise the left mouse button as finger 0; Escape and the phone's
// back button as the back key; typed text. Space and a game controller's A fire: a press and
// release of finger 0 where the pointer last was (the window's centre before it moved); a
// controller's B or Start is the back key. Menus: arrow keys and Tab move the focus, the
// controller's left stick and d-pad are its held direction; while a control shows the focus,
// A, Space and Enter press it instead of firing.
class SdlInputTranslator {
public:
    using WindowToReferenceFn = std::function<Vec2(Vec2 windowPixels)>;

    SdlInputTranslator(InputSystem& sink, WindowToReferenceFn windowToReference, int windowWidth,
                       int windowHeight);
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    // Starts SDL's game controllers and opens those plugged in now and later. False (logged)
    // when the controller subsystem cannot start; keys, mouse and touch work anyway.
    bool EnableControllers();

    // True when the event was input (it went to the input system).
    bool Translate(const SDL_Event& event);
    void SetWindowSize(int width, int height);

private:
    int FingerFor(SDL_FingerID id, bool allocate);
    void Release(SDL_FingerID id);
    bool Fire(bool down);
    // Space, Enter or A: the focused control's press, else (not Enter) a shot.
    enum class PressKey { None, Space, Enter, A };
    bool Press(PressKey key, bool down);
    bool Navigate(NavDirection d);
    // The held direction changed: the d-pad's, else the stick's.
    bool SendStick();
    Vec2 Pointer() const;

    InputSystem& sink;
    WindowToReferenceFn toReference;
    int width, height;
    bool mouseDown = false;
    bool buttonDown = false;  // Space or A holding finger 0
    bool pointerKnown = false;
    Vec2 pointer;
    bool controllers = false;
    PressKey submitting = PressKey::None;
    Vec2 stickAxes;    // the left stick, -1..1
    int dpad[4] = {};  // up, down, left, right held
    Vec2 sentStick;
    std::vector<SDL_GameController*> pads;
    std::vector<std::pair<SDL_FingerID, int>> fingers;  // SDL's ids to ours, the lowest free first
};

}  // namespace engine
