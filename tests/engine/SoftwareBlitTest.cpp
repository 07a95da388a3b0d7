#include "engine/render/SoftwareBlit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface MakeSurface(int w, int h) {
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any byte order, which is
    // why the code below can use p[3] as alpha.
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

// A linear congruential step that wraps modulo 2^32 and advances the caller's seed. The low bits
// of such a generator repeat quickly, so the lowest eight are dropped.
uint32_t Next(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// A premultiplied picture with clear, solid and partly covered pixels, or a
// white one (colour wherever it shows), or a fully opaque one.
Surface MakePicture(int w, int h, uint32_t seed, bool white, bool opaque) {
    Surface s = MakeSurface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            uint32_t r = Next(seed);
            // The remainder by 3 picks clear, solid or partial. For example, r = 4661 leaves 2, so
            // alpha is 4661 >> 8 = 18.
            uint8_t a = opaque ? 255 : (r % 3 == 0 ? 0 : (r % 3 == 1 ? 255 : static_cast<uint8_t>(r >> 8)));
            for (int c = 0; c < 3; ++c) p[c] = white ? 255 : static_cast<uint8_t>(Next(seed));
            p[3] = white && a == 0 ? 0 : a;
        }
    Premultiply(s.get());
    return s;
}

// Two surfaces of one size filled from the same seed get the same background, so later differences
// can come only from the blits.
void FillNoise(SDL_Surface* s, uint32_t seed) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(Next(seed));
            p[3] = 255;
        }
}

// The opaque and white flags shape the generated picture and are also passed to BlitQuad, so what
// the blitter is told matches the pixels it gets.
struct ModeCase {
    const char* name;
    SDL_Color mod;
    bool additive, opaque, white;
};

// Clear texels at the ends of every row, wider on some rows, and a clear first and last row
// and a row showing only its last texel: what a light's or a sprite's rim looks like.
void ClearRims(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        int left = y == 0 || y == s->h - 1 ? s->w : (y * 5) % 9, right = (y * 3) % 7;
        if (y == s->h / 2) left = s->w - 1, right = 0;
        for (int x = 0; x < s->w; ++x)
            if (x < left || x >= s->w - right) std::memset(row + x * 4, 0, 4);
    }
}

// Long rows are drawn several pixels at a time; a row of one to three pixels
// one at a time; a magnified opaque picture copies rows it repeats. Strips of
// columns and of single rows must give the very same picture in every mode, for
// mirrored and magnified pictures too. The wide drawing leaves out the clear ends of rows
// (ShownSpans); the strips and a whole drawing without spans draw every pixel. (A strip of a
// quad off whole pixels starts its texel steps afresh, a rounding apart from the whole quad:
// such a quad is only held to the whole drawing.)
TEST(SoftwareBlit, WideRowsDrawWhatNarrowOnesDo) {
    const ModeCase modes[] = {
        {"plain", {255, 255, 255, 255}, false, false, false},
        {"copy", {255, 255, 255, 255}, false, true, false},
        {"tinted", {200, 90, 30, 255}, false, false, false},
        {"faded", {255, 255, 255, 120}, false, false, false},
        {"added", {180, 255, 60, 200}, true, false, false},
        {"white", {63, 207, 110, 170}, false, false, true},
        {"white added", {255, 120, 10, 255}, true, false, true},
    };
    struct Placement {
        const char* name;
        SDL_FPoint corners[4];  // bottom left, bottom right, top right, top left
        float u0, v0, u1, v1;
        bool strips = true;
    };
    const Placement placements[] = {
        {"one to one", {{3, 22}, {35, 22}, {35, 2}, {3, 2}}, 0, 0, 1, 1},
        {"mirrored", {{35, 22}, {3, 22}, {3, 2}, {35, 2}}, 0, 0, 1, 1},
        {"twice the size", {{0, 40}, {64, 40}, {64, 0}, {0, 0}}, 0, 0, 1, 1},
        {"part of the picture", {{5, 25}, {29, 25}, {29, 1}, {5, 1}}, 0.25f, 0.25f, 1, 1},
        {"a quarter turn", {{2, 2}, {2, 34}, {22, 34}, {22, 2}}, 0, 0, 1, 1},
        {"half the size", {{7, 18}, {23, 18}, {23, 8}, {7, 8}}, 0, 0, 1, 1},
        {"one column stretched", {{4, 26}, {30, 26}, {30, 3}, {4, 3}}, 31.5f / 32, 0, 31.5f / 32, 1},
        {"mirrored, magnified, off the edge", {{52, 28}, {-9, 28}, {-9, -3}, {52, -3}}, 0, 0, 1, 1},
        {"a third larger, off a half texel",
         {{1.5f, 27.3f}, {43.1f, 27.3f}, {43.1f, 0.7f}, {1.5f, 0.7f}},
         0,
         0,
         1,
         1,
         false},
    };
    const int kW = 40, kH = 30;
    for (const ModeCase& m : modes)
        for (const Placement& p : placements) {
            SCOPED_TRACE(std::string(m.name) + ", " + p.name);
            Surface picture = MakePicture(32, 20, 7, m.white, m.opaque);
            if (!m.opaque) ClearRims(picture.get());
            const std::vector<ShownSpan> shown = ShownSpans(picture.get());
            const SDL_FPoint* corners = p.corners;
            Surface wide = MakeSurface(kW, kH), whole = MakeSurface(kW, kH), narrow = MakeSurface(kW, kH),
                    rows = MakeSurface(kW, kH);
            for (const Surface* target : {&wide, &whole, &narrow, &rows}) FillNoise(target->get(), 3);
            BlitQuad(wide.get(), {0, 0, kW, kH}, picture.get(), corners, p.u0, p.v0, p.u1, p.v1, m.mod,
                     m.additive, m.opaque, m.white, shown.data());
            BlitQuad(whole.get(), {0, 0, kW, kH}, picture.get(), corners, p.u0, p.v0, p.u1, p.v1, m.mod,
                     m.additive, m.opaque, m.white);
            for (int x = 0; x < kW; x += 3)
                BlitQuad(narrow.get(), {x, 0, std::min(3, kW - x), kH}, picture.get(), corners, p.u0, p.v0,
                         p.u1, p.v1, m.mod, m.additive, m.opaque, m.white);
            for (int y = 0; y < kH; ++y)
                BlitQuad(rows.get(), {0, y, kW, 1}, picture.get(), corners, p.u0, p.v0, p.u1, p.v1, m.mod,
                         m.additive, m.opaque, m.white);
            for (const Surface* other : {&whole, &narrow, &rows}) {
                if (other != &whole && !p.strips) continue;
                int differing = 0;
                for (int y = 0; y < kH; ++y)
                    differing += std::memcmp(static_cast<uint8_t*>(wide->pixels) + y * wide->pitch,
                                             static_cast<uint8_t*>((*other)->pixels) + y * (*other)->pitch,
                                             static_cast<size_t>(kW) * 4) != 0;
                EXPECT_EQ(differing, 0) << (other == &whole    ? "the clear ends left out differ"
                                            : other == &narrow ? "column strips differ"
                                                               : "single rows differ");
            }
        }
}

// The background is skipped under a picture QuadCovers says hides it: every
// pixel must then really be drawn, and near misses must say no.
TEST(SoftwareBlit, QuadCoversOnlyWhatItDraws) {
    struct Case {
        const char* name;
        SDL_FPoint corners[4];
        bool covers;
    };
    // The near misses are small on purpose: an edge at 39.5 runs through the centres of the last
    // column, and a quad one pixel low leaves the top row bare.
    const Case cases[] = {
        {"exact fit", {{0, 30}, {40, 30}, {40, 0}, {0, 0}}, true},
        {"larger", {{-5, 33}, {47, 33}, {47, -2}, {-5, -2}}, true},
        {"mirrored", {{40, 30}, {0, 30}, {0, 0}, {40, 0}}, true},
        {"short by half a pixel", {{0, 30}, {39.5f, 30}, {39.5f, 0}, {0, 0}}, false},
        {"a pixel low", {{0, 31}, {40, 31}, {40, 1}, {0, 1}}, false},
        {"turned, large", {{-10, 42}, {48, 46}, {50, -8}, {-8, -12}}, true},
        {"turned, corner out", {{0.4f, 30.5f}, {40.3f, 29.6f}, {39.6f, -0.3f}, {-0.3f, 0.6f}}, false},
    };
    const SDL_Rect rect{0, 0, 40, 30};
    Surface picture = MakePicture(16, 16, 5, false, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is checked on its own first, then against the pixels really drawn, so a wrong
        // expectation in the table would show as well.
        EXPECT_EQ(QuadCovers(rect, c.corners), c.covers);
        Surface target = MakeSurface(40, 30);
        SDL_FillRect(target.get(), nullptr, 0);  // a colour the opaque picture never leaves
        BlitQuad(target.get(), rect, picture.get(), c.corners, 0, 0, 1, 1, {255, 255, 255, 255}, false, true,
                 false);
        // The opaque picture writes alpha 255, so an alpha byte still at 0 marks a pixel that was
        // never drawn.
        int untouched = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                untouched += static_cast<uint8_t*>(target->pixels)[y * target->pitch + x * 4 + 3] == 0;
        if (c.covers)
            EXPECT_EQ(untouched, 0);
        else
            EXPECT_GT(untouched, 0);
    }
}

}  // namespace
