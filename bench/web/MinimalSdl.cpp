// The least an SDL program draws in a browser: a window, a renderer, one clear per frame. The
// web benchmark sets the game's time to first frame against this one's.
#include <SDL.h>
#include <emscripten.h>

namespace {
void Frame(void* arg) {
    auto* renderer = static_cast<SDL_Renderer*>(arg);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 20, 40, 80, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}
}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    emscripten_set_main_loop_arg(Frame, renderer, 0, 1);
}
