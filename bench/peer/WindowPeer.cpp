// The least a program can do to draw a frame like the game's: a 540 x 960 window with
// SDL_Renderer, QUADS textured quads a frame (over a full-window backdrop) in one call.
// The yardstick for the game's window frame (bench/window-probe.sh).
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FRAMES QUADS\n", argv[0]);
        return 2;
    }
    const int frames = std::atoi(argv[1]), quads = std::atoi(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("peer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    // One picture with a soft round edge, as most of the game's are.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            float d = std::hypot(x - 31.5f, y - 31.5f) / 32;
            p[0] = 230, p[1] = 140, p[2] = 60, p[3] = static_cast<Uint8>(d > 1 ? 0 : 255 * (1 - d * d));
        }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        vertices.clear();
        indices.clear();
        for (int q = 0; q < quads; ++q) {
            // The first quad is the backdrop; the rest turn about the screen.
            float size = q == 0 ? 980 : 70, turn = 0.01f * static_cast<float>(frame + 37 * q);
            float cx = q == 0 ? 270 : 270 + 220 * std::cos(0.7f * q + 0.002f * frame);
            float cy = q == 0 ? 480 : 480 + 400 * std::sin(1.3f * q);
            int base = static_cast<int>(vertices.size());
            const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0}, kx[4] = {-1, 1, 1, -1},
                        ky[4] = {1, 1, -1, -1};
            for (int k = 0; k < 4; ++k) {
                float x = kx[k] * size / 2, y = ky[k] * size / 2;
                float rx = q == 0 ? x : x * std::cos(turn) - y * std::sin(turn);
                float ry = q == 0 ? y : x * std::sin(turn) + y * std::cos(turn);
                vertices.push_back({{cx + rx, cy + ry}, {255, 255, 255, 255}, {u[k], v[k]}});
            }
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        }
        SDL_SetRenderDrawColor(renderer, 40, 30, 60, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
