#include "engine/input/SdlInputTranslator.h"

#include "engine/input/InputSystem.h"

#include <SDL_keycode.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>

namespace engine {

SdlInputTranslator::SdlInputTranslator(InputSystem& s, WindowToReferenceFn fn, int w, int h)
    : sink(s), toReference(std::move(fn)), width(w), height(h) {}

void SdlInputTranslator::SetWindowSize(int w, int h) {
    width = w;
    height = h;
}

int SdlInputTranslator::FingerFor(SDL_FingerID id, bool allocate) {
    for (auto& [sdl, ours] : fingers)
        if (sdl == id) return ours;
    if (!allocate) return -1;
    int next = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == next; })) ++next;
    fingers.emplace_back(id, next);
    return next;
}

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
            Vec2 px{ev.tfinger.x * static_cast<float>(width), ev.tfinger.y * static_cast<float>(height)};
            int finger = FingerFor(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (finger < 0) return false;  // a motion or lift of a touch we never saw begin
            if (ev.type == SDL_FINGERDOWN) return push(InputEventType::Down, finger, px);
            if (ev.type == SDL_FINGERMOTION) return push(InputEventType::Move, finger, px);
            Release(ev.tfinger.fingerId);
            return push(InputEventType::Up, finger, px);
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as a mouse; those came through as fingers already.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
            if (ev.type == SDL_MOUSEBUTTONDOWN) {
                if (mouseDown) return false;
                mouseDown = true;
                return push(InputEventType::Down, 0,
                            {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
            }
            if (!mouseDown) return false;
            mouseDown = false;
            return push(InputEventType::Up, 0,
                        {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) return false;
            return push(InputEventType::Move, 0,
                        {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)});
        case SDL_KEYDOWN:
            if (ev.key.repeat) return false;
            if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
                sink.Push(InputEvent{InputEventType::Back, 0, {}, {}});
                return true;
            }
            return false;
        case SDL_TEXTINPUT:
            sink.Push(InputEvent{InputEventType::Text, 0, {}, ev.text.text});
            return true;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                SetWindowSize(ev.window.data1, ev.window.data2);
            // A button held while the window lost focus would never come up.
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown) {
                mouseDown = false;
                sink.Push(InputEvent{InputEventType::Cancel, 0, {}, {}});
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace engine
