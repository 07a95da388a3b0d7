// The picture library's functions, forwarded to the library opened on first use
// (core/LateLibrary.h): SVG rasters and PNG screenshots.
#ifdef ZAN_LATE_ADDONS

#include "engine/core/LateLibrary.h"

#include <SDL2/SDL_image.h>
#include <SDL_rwops.h>

namespace {
engine::LateLibrary image("libSDL2_image-2.0.so.0");
}  // namespace

extern "C" {

SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height) {
    ZAN_LATE_CALL(image, IMG_LoadSizedSVG_RW, nullptr, src, width, height);
}
int IMG_SavePNG_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst) {
    static auto* const late = image.Find<decltype(IMG_SavePNG_RW)>("IMG_SavePNG_RW");
    if (late) return late(surface, dst, freedst);
    image.Missing("IMG_SavePNG_RW");
    // The stream is still ours to close when asked, as the library would have.
    if (freedst && dst) SDL_RWclose(dst);
    return -1;
}

}  // extern "C"

#endif
