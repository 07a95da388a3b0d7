#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Renderer;
struct DrawContext;

// Where frames are drawn: a window or an off-screen surface. Owns the SDL
// renderer's textures and the screenshots asked for.
class RenderTarget {
public:
    virtual ~RenderTarget();
    virtual SDL_Renderer* Renderer() = 0;
    virtual void OutputSize(int& width, int& height) = 0;
    // The surface drawn into, when the target is one (null for a window).
    virtual SDL_Surface* DirectSurface() { return nullptr; }
    // Whether frame `frame` (Time::frameCount, from 1) is to be drawn at all.
    virtual bool WantsFrame(long long frame) { return ScreenshotDue(frame); }
    // Called once the frame is drawn, before it is shown: saves its screenshots.
    virtual void FrameDrawn(long long frame);
    TextureCache& Textures();

    // Saves the picture of frame `frame` as a PNG file.
    void AddScreenshot(long long frame, std::string path);
    bool ScreenshotDue(long long frame) const;
    // The last frame a screenshot waits for (0: none).
    long long LastScreenshotFrame() const;
    // A screenshot could not be written (logged); the run should fail.
    bool Failed() const { return failed; }
    // Saves what the renderer holds now; false, with the error logged, on failure.
    bool SavePng(const std::string& path);

protected:
    // Textures go before the SDL renderer that made them.
    void DropTextures() { textures.reset(); }

private:
    std::unique_ptr<TextureCache> textures;
    std::vector<std::pair<long long, std::string>> screenshots;
    bool failed = false;
};

// An SDL software renderer on a surface: screenshots with no display at all.
class SoftwareTarget : public RenderTarget {
public:
    // Null, with `error` set, if the surface cannot be made.
    static std::unique_ptr<SoftwareTarget> Create(int width, int height, std::string& error);
    ~SoftwareTarget() override;
    SDL_Renderer* Renderer() override { return renderer; }
    void OutputSize(int& width, int& height) override {
        width = surface->w;
        height = surface->h;
    }
    SDL_Surface* Surface() const { return surface; }
    SDL_Surface* DirectSurface() override { return surface; }
    // Draw every frame, not only those with a screenshot (benchmarks, tests).
    bool drawEveryFrame = false;
    bool WantsFrame(long long frame) override { return drawEveryFrame || ScreenshotDue(frame); }

private:
    SoftwareTarget() = default;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Visibility notices after LateUpdate, and drawing into the target, if any.
// Renderers join the system of their world when they wake.
class RenderSystem : public WorldSystem {
public:
    int Order() const override { return SystemOrder::Render; }
    // The world's render system, added if it has none.
    static RenderSystem& Of(World& world);

    void Add(Renderer& renderer);
    // Not owned; null for none (headless).
    // The target's size is the output's from now on (Letterbox::SetOutput).
    void SetTarget(RenderTarget* t);
    RenderTarget* Target() const { return target; }

    // Drawn after the scene, over the whole output, bars included (screen-space UI).
    using OverlayFn = std::function<void(DrawContext&, int width, int height)>;
    void SetOverlay(OverlayFn fn) { overlay = std::move(fn); }

    void AfterLateUpdate() override;
    void Render() override;

    // The one drawing path of every backend: the main camera's view, letterboxed
    // into `width` x `height` pixels.
    // `direct`: the surface the renderer draws into, if it is one (drawn into
    // straight for speed; `textures` must keep their pictures).
    void DrawScene(SDL_Renderer* renderer, TextureCache& textures, int width, int height,
                   SDL_Surface* direct = nullptr);
    // Copies what `renderer` holds into a new RGBA surface (null on failure).
    static SDL_Surface* ReadPixels(SDL_Renderer* renderer, int width, int height);

private:
    void Compact();
    std::vector<Ref<engine::Renderer>> renderers;
    RenderTarget* target = nullptr;
    OverlayFn overlay;
};

}  // namespace engine
