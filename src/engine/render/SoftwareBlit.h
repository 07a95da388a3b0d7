#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace engine {

// The first and last texel of a picture row that show anything (alpha above 0); first > last
// when nothing in the row shows.
struct ShownSpan {
    int first, last;
};
// One span per row of an RGBA32 picture.
std::vector<ShownSpan> ShownSpans(const SDL_Surface* picture);

// Draws one textured parallelogram (a premultiplied RGBA32 picture, see
// Premultiply) straight into an RGBA32 surface: what SDL's
// software renderer does for rotated pictures, many times faster. `corners` are
// pixels in the order bottom left, bottom right, top right, top left; the top
// left corner shows texel (u0, v0) and the bottom right (u1, v1). Nearest
// sampling; `mod` tints and fades; `additive` adds instead of covering. The
// target is opaque (the frame starts with its background), so it stays so.
// `shown`, when given, is the picture's ShownSpans: the clear ends of rows and the clear rows
// (a light's corners, a sprite's margins) are then left out: they add nothing but in a copy.
void BlitQuad(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture,
              const SDL_FPoint corners[4], float u0, float v0, float u1, float v1, SDL_Color mod,
              bool additive, bool opaque, bool white, const ShownSpan* shown = nullptr);

// One BlitQuad call as it was asked, for tools that replay a frame's drawing.
struct BlitCall {
    SDL_Surface* target;
    SDL_Rect clip;
    const SDL_Surface* picture;
    SDL_FPoint corners[4];
    float u0, v0, u1, v1;
    SDL_Color mod;
    bool additive, opaque, white;
    const ShownSpan* shown;
};
// Called with every quad BlitQuad is given, before it draws it; null for none.
using BlitObserver = void (*)(const BlitCall& call, void* context);
void SetBlitObserver(BlitObserver observer, void* context);

// Whether BlitQuad with these corners reaches every pixel of `rect`.
bool QuadCovers(const SDL_Rect& rect, const SDL_FPoint corners[4]);

// Multiplies colour by alpha in place, as BlitQuad wants its pictures.
void Premultiply(SDL_Surface* picture);
void Premultiply(SDL_Surface* picture, const SDL_Rect& part);
// Whether an RGBA32 surface is white wherever it is not fully transparent.
bool IsWhite(const SDL_Surface* picture);
// Whether every pixel of an RGBA32 surface is fully opaque (its rim aside).
bool IsOpaque(const SDL_Surface* picture);

}  // namespace engine
