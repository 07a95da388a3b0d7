#include "engine/app/WindowBackend.h"

#include "engine/app/AppFocus.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMix.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace engine {

std::string WindowBackend::NoDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Nothing to show a window on; asking SDL would only add its own noise.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
        return "no display to open a window on (DISPLAY is not set); run with --headless instead";
#endif
    return {};
}

std::unique_ptr<WindowBackend> WindowBackend::Open(const std::string& title, int width, int height,
                                                   const std::string& iconSprite, std::string& error) {
    if (error = NoDisplay(); !error.empty()) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error =
            fmt::format("no display to open a window on ({}); run with --headless instead", SDL_GetError());
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; only take one
    // when it was asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display to open a window on; run with --headless instead";
        return nullptr;
    }
    std::unique_ptr<WindowBackend> w(new WindowBackend());
    w->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window) {
        error = fmt::format("cannot open a window ({}); run with --headless instead", SDL_GetError());
        return nullptr;
    }
    w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer) w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer) {
        error = fmt::format("cannot draw into the window ({}); run with --headless instead", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer, &info);
    w->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info("window: {} x {}, renderer {}{}", width, height, info.name ? info.name : "?",
              w->vsync ? ", vsync" : "");
#if defined(__EMSCRIPTEN__)
    (void)iconSprite;  // a page shows its own icon: SDL has no window icon there
#else
    if (!iconSprite.empty()) {
        // Through the kept rasters: a start that finds them needs no SVG rasteriser at all.
        const Sprite* icon = Sprite::Get(iconSprite);
        if (SDL_Surface* s = icon->Ok() ? TextureCache::Raster(icon->Svg(), 64, 64) : nullptr) {
            SDL_SetWindowIcon(w->window, s);
            SDL_FreeSurface(s);
        }
    }
#endif
    SDL_GetWindowPosition(w->window, &w->windowed.x, &w->windowed.y);
    SDL_GetWindowSize(w->window, &w->windowed.width, &w->windowed.height);
    w->lastCounter = SDL_GetPerformanceCounter();
    DisplaySettings::Attach(w.get());
    return w;
}

WindowBackend::~WindowBackend() {
    DisplaySettings::Detach(this);
    DropTextures();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowBackend::PumpEvents() {
    SDL_Event e;
    bool keepGoing = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) keepGoing = false;
        // F11 and Alt+Enter belong to the window: the game never sees that Enter.
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
            SDL_Keycode key = e.key.keysym.sym;
            bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
            if (key == SDLK_F11 || altEnter) {
                if (e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullscreen();
                continue;
            }
        }
        // Output devices only: a microphone coming or going is none of the mixer's business.
        if ((e.type == SDL_AUDIODEVICEADDED || e.type == SDL_AUDIODEVICEREMOVED) && !e.adevice.iscapture)
            Audio::DeviceChanged(e.type == SDL_AUDIODEVICEADDED ? AudioDeviceChange::Added
                                                                : AudioDeviceChange::Removed);
        if (e.type == SDL_WINDOWEVENT) {
            bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised = true;
            // The music waits while the player is away; play's own pause is the game's.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                AudioMix::SetMusicPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                AudioMix::SetMusicPaused(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) AppFocus::Changed(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) AppFocus::Changed(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN)
                minimised = false;
            if (!full &&
                (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
                SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
                SDL_GetWindowSize(window, &windowed.width, &windowed.height);
            }
        }
        if (onEvent) onEvent(e);
    }
    // Nothing to draw while minimised: a few frames a second are plenty. (SDL 2.26 loses events
    // pushed after a wait with no event to fill, so this sleeps rather than waits.)
    if (minimised && keepGoing && !PlatformPaced()) SDL_Delay(50);
    return keepGoing;
}

float WindowBackend::FrameSeconds() {
    Uint64 now = SDL_GetPerformanceCounter();
    double seconds =
        static_cast<double>(now - lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter = now;
    // A stall (a dragged window, a debugger) must not become one huge step.
    return static_cast<float>(std::clamp(seconds, 0.0, 0.1));
}

void WindowBackend::Present() {
    SDL_RenderPresent(renderer);
    // In a browser the display's clock paces the frames, and waiting here would only spin.
    if (vsync || PlatformPaced()) return;
    // Without vsync keep to the target frame rate rather than spin.
    int fps = frameCap > 0 ? frameCap : Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
    double frame = 1.0 / fps;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000));
}

void WindowBackend::OutputSize(int& width, int& height) {
    SDL_GetRendererOutputSize(renderer, &width, &height);
}

Vec2 WindowBackend::WindowToReference(Vec2 p) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return Letterbox::Fit(w, h).WindowToReference(p);
}

void WindowBackend::ToggleFullscreen() {
    SetFullscreen(!IsFullscreen());
}

void WindowBackend::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool WindowBackend::IsFullscreen() const {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowBackend::SetKeepAwake(bool on) {
    // SDL keeps the screen lit from the window's first moment; a phone (SDL sets the
    // activity's keep-screen-on flag) and a desktop may dim it again in the menus.
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace engine

namespace engine {

WindowPlacement WindowBackend::Placement() const {
    WindowPlacement p;
    p.window = windowed;
    p.fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return p;
}

void WindowBackend::Place(const WindowPlacement& p) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, p.window.width, p.window.height);
    SDL_SetWindowPosition(window, p.window.x, p.window.y);
    windowed = p.window;
    if (p.fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::vector<WindowPlacement::Rect> WindowBackend::Displays() {
    std::vector<WindowPlacement::Rect> out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

void WindowBackend::SetVsync(bool on, int cap) {
    frameCap = cap;
    // The renderer may refuse (the software one cannot always wait); then the cap keeps the pace.
    vsync = SDL_RenderSetVSync(renderer, on ? 1 : 0) == 0 ? on : (on && vsync);
    Log::Info(
        "window: vsync {}{}", vsync ? "on" : "off",
        vsync ? "" : fmt::format(", at most {} frames a second", cap > 0 ? cap : Time::TargetFrameRate()));
}

}  // namespace engine
