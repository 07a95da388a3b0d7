#pragma once

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/SoftwareBlit.h"

#include <SDL2/SDL.h>

#include <vector>

namespace engine {

class TextureCache;

// Sprites are drawn at this many of their SVG pixels per world unit.
constexpr float kSpritePixelsPerUnit = 100;
// What a renderer draws when its picture or layer is missing.
constexpr Color kPlaceholderColor{1, 0, 1, 1};

// One frame's drawing state: where world points land in the output, and a
// batch of textured quads that share a texture and blend mode.
struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    TextureCache* textures = nullptr;
    // Set for an off-screen surface: textured quads are drawn straight into it.
    SDL_Surface* direct = nullptr;
    SDL_Rect clip{0, 0, 0, 0};
    // SDL holds drawing not yet done: it must be done before drawing straight.
    bool sdlPending = true;
    // The view's background, filled only once something is drawn that does not
    // cover it all: most frames start with an opaque full-view picture.
    bool backgroundPending = false;
    SDL_Surface* backgroundSurface = nullptr;
    SDL_Rect backgroundRect{0, 0, 0, 0};
    SDL_Color backgroundColor{0, 0, 0, 255};
    Letterbox box;
    Vec2 viewCentre;
    float referencePixelsPerUnit = 100;

    // World point to output pixels (origin top left, y down).
    Vec2 ToPixels(Vec2 world) const {
        Vec2 ref{(world.x - viewCentre.x) * referencePixelsPerUnit + kReferenceWidth * 0.5f,
                 kReferenceHeight * 0.5f - (world.y - viewCentre.y) * referencePixelsPerUnit};
        return box.ReferenceToWindow(ref);
    }
    float PixelsPerUnit() const { return referencePixelsPerUnit * box.scale; }

    // Queues a quad given by its world corners in the order bottom left, bottom
    // right, top right, top left, with the texture rectangle u0..u1, v0..v1
    // (v0 at the top of the picture).
    void Quad(const Vec2 corners[4], float u0, float v0, float u1, float v1, Color color);
    // Draws what is queued with `texture` (null: plain colour) and clears it.
    void Flush(SDL_Texture* texture, bool additive);
    // Draws `picture` (premultiplied RGBA32, see TextureCache::Picture) with what is
    // queued when drawing straight into a surface; otherwise as Flush(texture).
    void Flush(SDL_Texture* texture, const SDL_Surface* picture, bool additive, bool opaque, bool white,
               const ShownSpan* shown = nullptr);
    // Before drawing straight into the surface: what SDL holds and the background go first.
    void BeginDirect();
    // Before drawing through SDL: the background goes first.
    void FillBackground();
    // A quad in one colour.
    void SolidQuad(const Vec2 corners[4], Color color, bool additive = false);
    // Hands SDL the flushed quads it still holds back: before any other renderer call.
    void Submit();

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Flushes through SDL that share a texture and blend mode with the one before are drawn
    // as one call: the first `batchVertices` and `batchIndices` are flushed, not yet drawn.
    SDL_Texture* batchTexture = nullptr;
    bool batchAdditive = false;
    size_t batchVertices = 0, batchIndices = 0;
};

SDL_Color ToSdlColor(Color c);
// Fills part of a 32-bit surface straight (no SDL renderer involved).
void FillSurfaceRect(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);

}  // namespace engine
