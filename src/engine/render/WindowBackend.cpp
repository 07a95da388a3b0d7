/*
 * Opens an SDL window with a renderer and handles its side of each frame: events in, elapsed time,
 * the finished picture out. Open returns either a complete object or null with `error` filled.
 * FrameSeconds belongs before the frame's work and Present after it, because they share
 * `lastCounter`: the first resets it, the second measures from it how long the frame has taken.
 */
#include "engine/render/WindowBackend.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"

#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace engine {

std::unique_ptr<WindowBackend> WindowBackend::Open(const std::string& title, int width, int height,
                                                   const std::string& iconSprite, std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Nothing to show a window on; asking SDL would only add its own noise.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display to open a window on (DISPLAY is not set); run with --headless instead";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error =
            fmt::format("no display to open a window on ({}); run with --headless instead", SDL_GetError());
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; only take one
    // when it was asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
        // No WindowBackend exists yet whose destructor would undo the SDL_InitSubSystem above, so
        // it is undone by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display to open a window on; run with --headless instead";
        return nullptr;
    }
    // From here on an early return cleans up through the destructor, which copes with a missing
    // window or renderer.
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
    // Read back from the renderer, since vsync may not be granted and the software fallback does
    // not ask for it. Present relies on this flag to decide whether it must pace frames itself.
    w->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info("window: {} x {}, renderer {}{}", width, height, info.name ? info.name : "?",
              w->vsync ? ", vsync" : "");
    if (!iconSprite.empty()) {
        const Sprite* icon = Sprite::Get(iconSprite);
        SDL_RWops* rw = icon->Ok()
                            ? SDL_RWFromConstMem(icon->Svg().data(), static_cast<int>(icon->Svg().size()))
                            : nullptr;
        // The stream reads the sprite's text in place, so it is closed before `icon` goes out of
        // use. SDL keeps its own copy of the icon, so the surface can be freed at once. A picture
        // that fails to load leaves the window without this icon but does not fail Open.
        if (SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 64, 64) : nullptr) {
            SDL_SetWindowIcon(w->window, s);
            SDL_FreeSurface(s);
        }
        if (rw) SDL_RWclose(rw);
    }
    // The first FrameSeconds then measures from the opening of the window, not from zero.
    w->lastCounter = SDL_GetPerformanceCounter();
    return w;
}

// Textures belong to the renderer and the renderer to the window, so they are released in that
// order.
WindowBackend::~WindowBackend() {
    DropTextures();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowBackend::PumpEvents() {
    SDL_Event e;
    bool keepGoing = true;
    while (SDL_PollEvent(&e)) {
        // Quitting does not break the loop: events queued behind it still reach `onEvent`.
        if (e.type == SDL_QUIT) keepGoing = false;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
        if (onEvent) onEvent(e);
    }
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
    if (vsync) return;
    // Without vsync keep to the target frame rate rather than spin.
    int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
    double frame = 1.0 / fps;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    // At 60 fps a frame is 16.7 ms, so after 10 ms of work this waits 6 ms, the fraction being cut
    // off. A frame already over its time does not wait.
    if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000));
}

void WindowBackend::OutputSize(int& width, int& height) {
    SDL_GetRendererOutputSize(renderer, &width, &height);
}

Vec2 WindowBackend::WindowToReference(Vec2 p) const {
    int w = 1, h = 1;
    // Window units, not the pixels OutputSize gives: on a high-DPI display the two differ, and SDL
    // reports the mouse in window units.
    SDL_GetWindowSize(window, &w, &h);
    return Letterbox::Fit(w, h).WindowToReference(p);
}

void WindowBackend::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace engine
