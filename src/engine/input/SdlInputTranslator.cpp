/*
 * Turns SDL events into engine input events: Translate switches on the event type, updates the
 * held state and pushes what results into the InputSystem given at construction. The mouse button,
 * Space and a controller's A share finger 0 through mouseDown and buttonDown, so while one of them
 * holds it the others add no second Down. Positions stay in window pixels until toReference
 * converts them at the push. Presses go through Press, which picks between the focused control and
 * Fire; d-pad and stick meet in SendStick, which passes on changes only. A true result means that
 * something was pushed.
 */
#include "engine/input/SdlInputTranslator.h"

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <SDL_keycode.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>
#include <cmath>

namespace engine {

SdlInputTranslator::SdlInputTranslator(InputSystem& s, WindowToReferenceFn fn, int w, int h)
    : sink(s), toReference(std::move(fn)), width(w), height(h) {}

// The pads are closed first, while the subsystem they belong to still runs. SDL counts its init
// and quit calls, so the quit is made only when EnableControllers had its init succeed.
SdlInputTranslator::~SdlInputTranslator() {
    for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
    if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInputTranslator::EnableControllers() {
    // A repeated call stops here, which keeps one init for the one quit in the destructor.
    if (controllers) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("no game controllers: {}", SDL_GetError());
        return false;
    }
    // Must be set before the "added" events are translated, as that case opens nothing while this
    // is false.
    controllers = true;
    // Those plugged in already also arrive as "added" events; opening is done there, once.
    return true;
}

// In window pixels; Fire converts it. In an 800 x 600 window with no mouse event so far the shot
// goes to (400, 300).
Vec2 SdlInputTranslator::Pointer() const {
    return pointerKnown ? pointer : Vec2{static_cast<float>(width) / 2, static_cast<float>(height) / 2};
}

bool SdlInputTranslator::Fire(bool down) {
    // A finger or the mouse already holds finger 0: that press is the shot.
    bool fingerZeroBusy =
        mouseDown || std::any_of(fingers.begin(), fingers.end(), [](auto& f) { return f.second == 0; });
    // A repeat of the state already held sends nothing. The busy test is for presses only, so the
    // release of a shot that did begin still gets through.
    if (down == buttonDown || (down && fingerZeroBusy)) return false;
    buttonDown = down;
    // The position is read anew for the release: if the mouse moved while Space was held, the Up
    // lands elsewhere than the Down did.
    sink.Push(InputEvent{down ? InputEventType::Down : InputEventType::Up, 0, toReference(Pointer()), {}});
    return true;
}

// `submitting` remembers which key pressed the focused control. Its release is then sent as
// SubmitUp even when the focus has been hidden in between, so a SubmitDown is not left without its
// end.
bool SdlInputTranslator::Press(PressKey key, bool down) {
    if (down) {
        if (submitting != PressKey::None) return false;  // one press at a time
        // While a shot is held, a second key does not press a control: with Space firing, A falls
        // through to Fire, which refuses it because buttonDown is already set.
        if (!buttonDown && sink.FocusShown()) {
            submitting = key;
            sink.Push(InputEvent{InputEventType::SubmitDown, 0, {}, {}});
            return true;
        }
        // Enter does not shoot, so without a shown focus its press counts as no input.
        return key != PressKey::Enter && Fire(true);
    }
    if (submitting == key) {
        submitting = PressKey::None;
        sink.Push(InputEvent{InputEventType::SubmitUp, 0, {}, {}});
        return true;
    }
    // This key did not start the submit, so at most it ends a shot. With A pressing a control,
    // letting go of Space reaches Fire, finds buttonDown false and sends nothing.
    return key != PressKey::Enter && Fire(false);
}

// The direction travels as the enum's number, in the slot where pointer events carry their finger.
bool SdlInputTranslator::Navigate(NavDirection d) {
    sink.Push(InputEvent{InputEventType::Navigate, static_cast<int>(d), {}, {}});
    return true;
}

// The array runs up, down, left, right, so right minus left is x and down minus up is y, with y
// pointing down: up alone gives (0, -1). Opposite buttons cancel out, and with both axes at 0 the
// stick's value takes over.
bool SdlInputTranslator::SendStick() {
    Vec2 pad{static_cast<float>(dpad[3] - dpad[2]), static_cast<float>(dpad[1] - dpad[0])};
    Vec2 held = (pad.x != 0 || pad.y != 0) ? pad : stickAxes;
    // An exact comparison is enough, since the values are whole numbers or twentieths rounded the
    // same way each time.
    if (held.x == sentStick.x && held.y == sentStick.y) return false;
    sentStick = held;
    sink.Push(InputEvent{InputEventType::Stick, 0, held, {}});
    return true;
}

void SdlInputTranslator::SetWindowSize(int w, int h) {
    width = w;
    height = h;
}

// Gives the engine's finger number for an SDL touch id. A new touch takes the lowest number not in
// use: with 0 and 1 down, lifting 0 and touching again yields 0, not 2. Without `allocate` an
// unknown id gives -1 and nothing is stored.
int SdlInputTranslator::FingerFor(SDL_FingerID id, bool allocate) {
    for (auto& [sdl, ours] : fingers)
        if (sdl == id) return ours;
    if (!allocate) return -1;
    int next = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == next; })) ++next;
    fingers.emplace_back(id, next);
    return next;
}

// Frees the finger's number for the next touch; an id that is not in the list changes nothing.
void SdlInputTranslator::Release(SDL_FingerID id) {
    std::erase_if(fingers, [&](auto& f) { return f.first == id; });
}

bool SdlInputTranslator::Translate(const SDL_Event& ev) {
    auto push = [&](InputEventType type, int finger, Vec2 windowPixels) {
        sink.Push(InputEvent{type, finger, toReference(windowPixels), {}});
        return true;
    };
    switch (ev.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL reports touches as fractions of the window, so width and height must be current:
            // 0.5 across an 800 pixel window is 400.
            Vec2 px{ev.tfinger.x * static_cast<float>(width), ev.tfinger.y * static_cast<float>(height)};
            int finger = FingerFor(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (finger < 0) return false;  // a motion or lift of a touch we never saw begin
            if (ev.type == SDL_FINGERDOWN) return push(InputEventType::Down, finger, px);
            if (ev.type == SDL_FINGERMOTION) return push(InputEventType::Move, finger, px);
            // The number was already copied into `finger`, so the entry can go before the Up is
            // pushed.
            Release(ev.tfinger.fingerId);
            return push(InputEventType::Up, finger, px);
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as a mouse; those came through as fingers already.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
            // Remembered before the checks below, because a later Space or A aims here even if
            // this click sends nothing.
            pointer = {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)};
            pointerKnown = true;
            if (buttonDown) return false;  // Space or A holds finger 0
            if (ev.type == SDL_MOUSEBUTTONDOWN) {
                if (mouseDown) return false;
                mouseDown = true;
                return push(InputEventType::Down, 0,
                            {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
            }
            // An up whose down was not sent, or was ended by the Cancel on lost focus, is dropped.
            if (!mouseDown) return false;
            mouseDown = false;
            return push(InputEventType::Up, 0,
                        {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
            pointer = {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)};
            pointerKnown = true;
            // Hovering only updates the remembered pointer; a Move needs the mouse itself to hold
            // finger 0, and a held Space or A does not produce one.
            if (!mouseDown) return false;
            return push(InputEventType::Move, 0,
                        {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)});
        case SDL_KEYDOWN:
            // Held arrows and Tab keep moving at the system's key repeat.
            switch (ev.key.keysym.sym) {
                case SDLK_UP:
                    return Navigate(NavDirection::Up);
                case SDLK_DOWN:
                    return Navigate(NavDirection::Down);
                case SDLK_LEFT:
                    return Navigate(NavDirection::Left);
                case SDLK_RIGHT:
                    return Navigate(NavDirection::Right);
                case SDLK_PAGEUP:
                    return Navigate(NavDirection::PageBack);
                case SDLK_PAGEDOWN:
                    return Navigate(NavDirection::PageOn);
                case SDLK_BACKSPACE:
                    // Typed text carries it, as text boxes read it there.
                    sink.Push(InputEvent{InputEventType::Text, 0, {}, "\b"});
                    return true;
                case SDLK_TAB:
                    return Navigate((ev.key.keysym.mod & KMOD_SHIFT) ? NavDirection::Previous
                                                                     : NavDirection::Next);
                default:
                    break;
            }
            // From here on a key acts once per physical press. Letting repeats through would send
            // Back over and over while Escape is held.
            if (ev.key.repeat) return false;
            if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
                sink.Push(InputEvent{InputEventType::Back, 0, {}, {}});
                return true;
            }
            if (ev.key.keysym.sym == SDLK_SPACE) return Press(PressKey::Space, true);
            if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
                return Press(PressKey::Enter, true);
            return false;
        case SDL_KEYUP:
            if (ev.key.keysym.sym == SDLK_SPACE) return Press(PressKey::Space, false);
            if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
                return Press(PressKey::Enter, false);
            return false;
        case SDL_CONTROLLERDEVICEADDED:
            // In the added event `which` is a device index, as the open call wants it; in the
            // removed event it is an instance id, which is why the pads are compared by instance
            // id there.
            if (SDL_GameController* pad = controllers ? SDL_GameControllerOpen(ev.cdevice.which) : nullptr) {
                pads.push_back(pad);
                Log::Info("game controller: {}",
                          SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
            }
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(pads, [&](SDL_GameController* pad) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != ev.cdevice.which)
                    return false;
                // Closed in the same step that drops it from the list, so the destructor does not
                // close it a second time.
                SDL_GameControllerClose(pad);
                return true;
            });
            if (pads.empty()) {
                // Nothing left to let go of the press or the direction.
                bool sent = false;
                if (submitting == PressKey::A) sent = Press(PressKey::A, false);
                // Fire stands before `sent` because || stops at the first true value; the other
                // way round a sent SubmitUp would skip the release. The same holds for SendStick
                // below.
                if (buttonDown) sent = Fire(false) || sent;
                stickAxes = {};
                std::fill(std::begin(dpad), std::end(dpad), 0);
                return SendStick() || sent;
            }
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
            Uint8 button = ev.cbutton.button;
            if (button == SDL_CONTROLLER_BUTTON_A) return Press(PressKey::A, down);
            if (button >= SDL_CONTROLLER_BUTTON_DPAD_UP && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
                // SDL numbers the d-pad buttons in a row as up, down, left, right, so the distance
                // from DPAD_UP is the index into dpad.
                dpad[button - SDL_CONTROLLER_BUTTON_DPAD_UP] = down ? 1 : 0;
                return SendStick();
            }
            if (down && button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) return Navigate(NavDirection::PageBack);
            if (down && button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) return Navigate(NavDirection::PageOn);
            if (down && (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_START)) {
                sink.Push(InputEvent{InputEventType::Back, 0, {}, {}});
                return true;
            }
            return false;
        }
        // A raw 16384 gives about 10.0003 twentieths and becomes 0.5, while a jitter of 800 gives
        // 0.49 and becomes 0. The clamp is for -32768, which divides to slightly less than -1.
        case SDL_CONTROLLERAXISMOTION: {
            // In twentieths: a resting stick's jitter is not a stream of changes.
            float v =
                std::round(std::clamp(static_cast<float>(ev.caxis.value) / 32767.0f, -1.0f, 1.0f) * 20) / 20;
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stickAxes.x = v;
            else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stickAxes.y = v;  // SDL's y is down too
            else
                return false;
            // While the d-pad is held the new stick value is stored but not sent; it comes into
            // force when the d-pad is let go.
            return SendStick();
        }
        case SDL_TEXTINPUT:
            sink.Push(InputEvent{InputEventType::Text, 0, {}, ev.text.text});
            return true;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                SetWindowSize(ev.window.data1, ev.window.data2);
            // A button held while the window lost focus would never come up.
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (mouseDown || buttonDown)) {
                // With both flags cleared, a release that still arrives later is dropped instead
                // of following the Cancel as an Up.
                mouseDown = buttonDown = false;
                sink.Push(InputEvent{InputEventType::Cancel, 0, {}, {}});
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace engine
