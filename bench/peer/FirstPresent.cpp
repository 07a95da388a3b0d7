// Preloaded into a window program by bench/window-probe.sh: at the first SDL_RenderPresent it
// writes the wall clock (ns since the epoch, as `date +%s%N` gives it) to the file named by
// ZAN_FIRST_PRESENT_FILE, so the script can time a start up to the first picture shown.
#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool shown = false;
    if (real) real(renderer);
    if (shown) return;
    shown = true;
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    if (const char* file = std::getenv("ZAN_FIRST_PRESENT_FILE"))
        if (std::FILE* out = std::fopen(file, "w")) {
            std::fprintf(out, "%lld\n", now);
            std::fclose(out);
        }
}
