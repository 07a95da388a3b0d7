/*
 * Keeps the list of a world's renderers and turns it into frames. After LateUpdate each renderer
 * is tested against the main camera's view, and objects whose state changed are told. Render then
 * asks the target whether it wants the frame, draws the scene back to front into it, and lets it
 * save the screenshots due. DrawScene needs no target, so it can also be called directly with an
 * SDL renderer and a texture cache. Both passes compact the list first and rely on its entries
 * being alive.
 */
#include "engine/render/RenderSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

RenderTarget::~RenderTarget() = default;

TextureCache& RenderTarget::Textures() {
    // Made on first use because Renderer() and DirectSurface() are virtual and only answer once
    // the derived target is built.
    if (!textures) textures = std::make_unique<TextureCache>(Renderer(), DirectSurface() != nullptr);
    return *textures;
}

void RenderTarget::AddScreenshot(long long frame, std::string path) {
    screenshots.emplace_back(frame, std::move(path));
}

bool RenderTarget::ScreenshotDue(long long frame) const {
    for (auto& s : screenshots)
        if (s.first == frame) return true;
    return false;
}

long long RenderTarget::LastScreenshotFrame() const {
    long long last = 0;
    for (auto& s : screenshots) last = std::max(last, s.first);
    return last;
}

// Runs before the frame is shown, while the renderer still holds it. One failed file leaves
// `failed` set for good, but the other screenshots of the frame are still tried.
void RenderTarget::FrameDrawn(long long frame) {
    for (auto& [at, path] : screenshots)
        if (at == frame && !SavePng(path)) failed = true;
}

bool RenderTarget::SavePng(const std::string& path) {
    int w = 0, h = 0;
    OutputSize(w, h);
    SDL_Surface* pixels = RenderSystem::ReadPixels(Renderer(), w, h);
    if (!pixels) {
        Log::Error("screenshot {}: cannot read the picture: {}", path, SDL_GetError());
        return false;
    }
    // Closing the file flushes it: a full disk is seen there, not in the writes.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    // The 0 keeps IMG_SavePNG_RW from closing the file itself, so the result of the close below
    // can be checked.
    int rc = file ? IMG_SavePNG_RW(pixels, file, 0) : -1;
    if (file && SDL_RWclose(file) != 0) rc = -1;
    SDL_FreeSurface(pixels);
    if (rc != 0) {
        Log::Error("screenshot {}: cannot be written: {}", path, IMG_GetError());
        return false;
    }
    Log::Info("screenshot of frame {} written to {}", Time::frameCount, path);
    return true;
}

std::unique_ptr<SoftwareTarget> SoftwareTarget::Create(int width, int height, std::string& error) {
    std::unique_ptr<SoftwareTarget> t(new SoftwareTarget());
    t->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (t->surface) t->renderer = SDL_CreateSoftwareRenderer(t->surface);
    // Covers both failures: without a surface the renderer was never made and is still null. The
    // half-built target frees what it has on return.
    if (!t->renderer) {
        error = fmt::format("cannot make a {} x {} drawing surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    return t;
}

// The textures are dropped here because the base class's members are destroyed only after this
// body, when their SDL renderer would already be gone.
SoftwareTarget::~SoftwareTarget() {
    DropTextures();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

RenderSystem& RenderSystem::Of(World& world) {
    if (auto* s = world.GetSystem<RenderSystem>()) return *s;
    return static_cast<RenderSystem&>(world.AddSystem(std::make_unique<RenderSystem>()));
}

void RenderSystem::Add(engine::Renderer& renderer) {
    renderers.emplace_back(&renderer);
}

// Keeps the order of the remaining entries, which DrawScene uses to break ties.
void RenderSystem::Compact() {
    std::erase_if(renderers, [](const Ref<engine::Renderer>& r) { return !r; });
}

namespace {

// Without a main camera nothing counts as seen, so everything visible so far gets
// OnBecameInvisible.
bool SeenBy(const Camera* camera, engine::Renderer& r) {
    if (!camera || !r.IsActiveAndEnabled() || r.IsDestroying()) return false;
    Bounds2D bounds;
    return r.WorldBounds(bounds) && bounds.Overlaps(camera->ViewBounds());
}

}  // namespace

void RenderSystem::AfterLateUpdate() {
    Compact();
    const Camera* camera = Camera::main();
    // All flags are settled before the first notice goes out, so a listener asking isVisible()
    // gets this pass's answer. A renderer that a notice adds cannot disturb the loop over
    // `renderers` either.
    std::vector<std::pair<Ref<engine::Renderer>, bool>> changed;
    for (auto& r : renderers) {
        bool now = SeenBy(camera, *r);
        if (now != r->visible) {
            r->visible = now;
            changed.emplace_back(r, now);
        }
    }
    // The notices may destroy or create anything: work from references.
    for (auto& [r, now] : changed) {
        if (!r) continue;
        std::vector<Ref<Component>> listeners;
        // A copy of the component list, since a notice may add or remove components of this very
        // object.
        for (auto& c : r->gameObject().Components()) listeners.emplace_back(c.get());
        for (auto& c : listeners) {
            if (!c || c->IsDestroying()) continue;
            Component* l = c.Get();
            // One listener's exception is logged and the rest still hear the notice.
            try {
                if (now)
                    l->OnBecameVisible();
                else
                    l->OnBecameInvisible();
            } catch (const std::exception& e) {
                Log::Error("{} on \"{}\" ({}): {}", now ? "OnBecameVisible" : "OnBecameInvisible",
                           c->gameObject().name, c->TypeName(), e.what());
            }
        }
    }
}

void RenderSystem::SetTarget(RenderTarget* t) {
    target = t;
    if (!target) return;
    int w = 0, h = 0;
    target->OutputSize(w, h);
    if (w > 0 && h > 0) Letterbox::SetOutput(w, h);
}

void RenderSystem::Render() {
    if (!target || !target->WantsFrame(Time::frameCount)) return;
    int w = 0, h = 0;
    target->OutputSize(w, h);
    DrawScene(target->Renderer(), target->Textures(), w, h, target->DirectSurface());
    target->FrameDrawn(Time::frameCount);
}

void RenderSystem::DrawScene(SDL_Renderer* sdl, TextureCache& textures, int width, int height,
                             SDL_Surface* direct) {
    Compact();
    DrawContext ctx;
    ctx.renderer = sdl;
    ctx.textures = &textures;
    ctx.direct = direct;
    Letterbox::SetOutput(width, height);
    ctx.box = Letterbox::Fit(width, height);

    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    // The view's edges are rounded to whole pixels below: a left of 0.4 becomes 0 and leaves no
    // bar, while 0.5 becomes 1 and leaves a column that must be cleared. Without a camera no
    // background fill follows, so the whole output is cleared.
    bool bars = ctx.box.left >= 0.5f || ctx.box.viewTop >= 0.5f;
    if (bars || !Camera::main()) {
        if (direct) {
            // Nothing is queued: filled straight, so the view's fill can still wait.
            FillSurfaceRect(direct, {0, 0, direct->w, direct->h}, {0, 0, 0, 255});
        } else {
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);  // the letterbox bars
            SDL_RenderClear(sdl);
        }
    }

    const Camera* camera = Camera::main();
    if (!camera) {
        if (overlay) overlay(ctx, width, height);
        ctx.Submit();
        // SDL batches its commands; the flush carries them out before the caller looks at the
        // pixels.
        SDL_RenderFlush(sdl);
        return;
    }
    ctx.viewCentre = camera->ViewCentre();
    ctx.referencePixelsPerUnit = camera->PixelsPerUnit();

    SDL_Rect view{static_cast<int>(std::lround(ctx.box.left)), static_cast<int>(std::lround(ctx.box.viewTop)),
                  static_cast<int>(std::lround(ctx.box.width)),
                  static_cast<int>(std::lround(ctx.box.viewHeight))};
    SDL_Color bg = ToSdlColor(camera->backgroundColor);
    if (direct) {
        // Nothing is queued yet: the fill can wait for the first drawing.
        ctx.backgroundPending = true;
        ctx.backgroundSurface = direct;
        ctx.backgroundRect = view;
        ctx.backgroundColor = bg;
    } else {
        SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(sdl, &view);
    }
    SDL_RenderSetClipRect(sdl, &view);
    // SDL's clip has no effect on pixels written straight into a surface, so the context carries
    // the same rectangle.
    ctx.clip = view;

    struct Item {
        engine::Renderer* r;
        int layer, order;
        size_t index;
    };
    std::vector<Item> items;
    items.reserve(renderers.size());
    // Renderers with an unknown layer name go here, or to layer 0 if there is no "Default" either.
    int defaultLayer = std::max(0, SortingLayers::IndexOf("Default"));
    for (size_t i = 0; i < renderers.size(); ++i) {
        engine::Renderer* r = renderers[i].Get();
        if (!r->IsActiveAndEnabled() || r->IsDestroying()) continue;
        int layer = r->SortingLayerIndex();
        items.push_back({r, layer < 0 ? defaultLayer : layer, r->sortingOrder, i});
    }
    // Lower sorts first and so lies behind. The index settles ties, as std::sort is not stable:
    // (layer 1, order 0, index 4), (0, 5, 7) and (1, 0, 2) are drawn as indices 7, 2, 4.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
    // The items hold plain pointers, so no Draw may destroy a renderer.
    for (auto& item : items) item.r->Draw(ctx);
    // Queued drawing must go out before the clip is lifted, or it could spill onto the bars.
    ctx.Submit();
    SDL_RenderSetClipRect(sdl, nullptr);
    if (overlay) overlay(ctx, width, height);
    ctx.Submit();
    // If nothing was drawn, the view's fill may still be waiting.
    ctx.FillBackground();
    SDL_RenderFlush(sdl);
}

// The null rectangle asks for the whole output, so `width` and `height` must be its full size or
// the copy would overrun the surface. The caller frees the result.
SDL_Surface* RenderSystem::ReadPixels(SDL_Renderer* renderer, int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace engine
