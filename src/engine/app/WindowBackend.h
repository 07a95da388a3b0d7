#pragma once

#include "engine/app/App.h"
#include "engine/app/WindowPlacement.h"
#include "engine/render/Camera.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/RenderSystem.h"

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The desktop window: resizable, letterboxed, vsync, F11 for full screen.
// It is both where frames come from (events, real time) and where they are drawn.
class WindowBackend : public Backend, public RenderTarget, public DisplayWindow {
public:
    // Null, with `error` set, when there is no display or no window can be made.
    // `iconSprite` is a sprite resource path (empty: no icon).
    static std::unique_ptr<WindowBackend> Open(const std::string& title, int width, int height,
                                               const std::string& iconSprite, std::string& error);
    // Why no window can open here, before anything else starts (empty: try Open). Only the
    // environment is read, so a caller can stop before the sound device adds its own noise.
    static std::string NoDisplay();
    ~WindowBackend() override;

    const char* Name() const override { return "window"; }
#if defined(__EMSCRIPTEN__)
    bool PlatformPaced() const override { return true; }
#endif
    bool PumpEvents() override;
    float FrameSeconds() override;
    void Present() override;

    SDL_Renderer* Renderer() override { return renderer; }
    void OutputSize(int& width, int& height) override;
    bool WantsFrame(long long) override { return true; }

    // Window coordinates (as SDL reports mouse and touch positions) to reference
    // screen pixels, through the current letterbox.
    Vec2 WindowToReference(Vec2 window) const;
    // Every event after the window's own handling (input).
    void SetEventHandler(std::function<void(const SDL_Event&)> handler) { onEvent = std::move(handler); }
    void ToggleFullscreen();
    SDL_Window* Window() const { return window; }

    // The windowed size and position (kept while full screen) and the full-screen choice.
    WindowPlacement Placement() const;
    // Puts the window there as it stands; clamp it to Displays() first.
    void Place(const WindowPlacement& placement);
    // The usable area of every display.
    static std::vector<WindowPlacement::Rect> Displays();
    // Vsync on, or off with at most `frameCap` frames a second (0: the target frame rate).
    void SetVsync(bool on, int frameCap) override;
    bool Vsync() const { return vsync; }
    void SetFullscreen(bool on) override;
    bool IsFullscreen() const override;
    void SetKeepAwake(bool on) override;

private:
    WindowBackend() = default;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::function<void(const SDL_Event&)> onEvent;
    Uint64 lastCounter = 0;
    bool vsync = false;
    int frameCap = 0;
    bool minimised = false;
    WindowPlacement::Rect windowed;
};

}  // namespace engine
