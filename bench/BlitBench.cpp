#include "engine/render/SoftwareBlit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

// One 256 x 256 quad drawn into a 540 x 960 surface: range(0) the mode (0 blend,
// 1 copy, 2 tinted, 3 white, 4 added), range(1) the placement (0 at the
// picture's own size, 1 scaled up a ladder step, 2 turned by 30 degrees).
void BM_BlitQuad(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0)), placement = static_cast<int>(state.range(1));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target || !picture) {
        state.SkipWithError("cannot make the surfaces");
        return;
    }
    SDL_FillRect(target, nullptr, 0xFF402010u);
    // A disc with a soft rim: clear corners, an opaque middle, some of each between.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            auto* p = static_cast<uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
            float d = std::hypot(x - 127.5f, y - 127.5f) / 128;
            float a = d < 0.8f ? 1 : (d > 1 ? 0 : (1 - d) * 5);
            p[0] = mode == 3 ? 255 : static_cast<uint8_t>(x);
            p[1] = mode == 3 ? 255 : static_cast<uint8_t>(y);
            p[2] = 255;
            p[3] = mode == 1 ? 255 : static_cast<uint8_t>(a * 255);
        }
    engine::Premultiply(picture);
    const float size = placement == 1 ? 279 : 256, cx = 270, cy = 480;
    const float turn = placement == 2 ? 0.5235988f : 0;
    auto corner = [&](float x, float y) {
        float c = std::cos(turn), s = std::sin(turn);
        return SDL_FPoint{cx + (x * c - y * s) * size * 0.5f, cy + (x * s + y * c) * size * 0.5f};
    };
    const SDL_FPoint corners[4] = {corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1)};
    const SDL_Color mod = mode == 2 ? SDL_Color{200, 120, 60, 200} : SDL_Color{255, 255, 255, 255};
    const SDL_Rect clip{0, 0, 540, 960};
    for (auto _ : state) {
        engine::BlitQuad(target, clip, picture, corners, 0, 0, 1, 1, mod, mode == 4, mode == 1, mode == 3);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_BlitQuad)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2}})
    ->ArgNames({"mode", "placement"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
