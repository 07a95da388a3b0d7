// Sprites: the SVG read as a sprite and rasterised at a few sizes, through the same path
// as the drawing code (the checks before the rasteriser included).
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

#include "FuzzAssets.h"

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// SDL_image's SVG parser keeps a few bytes of some malformed pictures, inside the system
// library where we cannot mend it; every other leak is still reported. Full stacks on
// allocation, so the suppression sees the library's frame.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:IMG_LoadSizedSVG_RW\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MakeAssets("svg", false);
    // SDL keeps its error text in a buffer made on the first error and kept for the
    // thread's life; made now, it is not taken for a leak of the first refused picture.
    SDL_SetError("ready");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Write("Sprites/Fuzz.svg", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Sprite::ClearCache();
    const engine::Sprite* sprite = engine::Sprite::Get("Sprites/Fuzz");
    std::string error;
    auto target = engine::SoftwareTarget::Create(16, 16, error);
    if (!target) std::abort();
    for (float side : {1.0f, 37.0f, 300.0f}) (void)target->Textures().ForSprite(*sprite, side, side * 0.5f);
    return 0;
}
