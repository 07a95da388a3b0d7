// The least an SDL game draws in a browser: a window, a renderer, and each frame a clear and one
// textured quad (so its shaders are compiled too). The web benchmark sets the game's time to
// first frame against this one's.
#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <vector>

namespace {
struct Minimal {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

void Frame(void* arg) {
    auto* m = static_cast<Minimal*>(arg);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(m->renderer, 20, 40, 80, 255);
    SDL_RenderClear(m->renderer);
    SDL_Rect quad{170, 380, 200, 200};
    SDL_RenderCopy(m->renderer, m->texture, nullptr, &quad);
    SDL_RenderPresent(m->renderer);
}
}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    static Minimal m;
    SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, 540, 960, 0);
    m.renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!m.renderer) return 1;
    std::vector<uint32_t> pixels(64 * 64);
    for (int i = 0; i < 64 * 64; ++i) pixels[i] = ((i / 64 + i % 64) / 8 % 2) ? 0xFFF5B83Du : 0xFF1A1A1Au;
    m.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    SDL_UpdateTexture(m.texture, nullptr, pixels.data(), 64 * 4);
    emscripten_set_main_loop_arg(Frame, &m, 0, 1);
}
