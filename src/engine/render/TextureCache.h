#pragma once

#include "engine/render/SoftwareBlit.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

namespace engine {

class Sprite;

// Textures of one SDL renderer: sprites rasterised at the pixel size the screen
// needs, and the few pictures the engine makes itself.
class TextureCache {
public:
    // `keepPictures`: also keep each texture's pixels, for drawing straight into a surface.
    explicit TextureCache(SDL_Renderer* renderer, bool keepPictures = false)
        : renderer(renderer), keepPictures(keepPictures) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite drawn about `width` x `height` pixels. Sizes are rounded up to a
    // ladder of steps about 9 % apart, so a tween that scales a sprite does not
    // rasterise it every frame. Null for a broken sprite (it is marked so).
    SDL_Texture* ForSprite(const Sprite& sprite, float width, float height);
    // A white disc with a soft edge (particles without a sprite).
    SDL_Texture* Disc();
    // A white glow fading to black at its rim, to be added to the picture (lights).
    SDL_Texture* Glow();

    // The pixels a texture was made from (RGBA32), when they are kept; null otherwise.
    const SDL_Surface* Picture(SDL_Texture* texture) const;
    bool IsOpaque(SDL_Texture* texture) const;
    bool IsWhite(SDL_Texture* texture) const;
    // The kept picture's ShownSpans, one per row; null when its pixels are not kept.
    const ShownSpan* Shown(SDL_Texture* texture) const;

    // Textures other parts make for this renderer (glyph pages) live in an extension,
    // made on first use and destroyed with the cache, before the renderer goes.
    struct Extension {
        virtual ~Extension() = default;
    };
    template <typename T>
    T& Extend() {
        auto& slot = extensions[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>(renderer);
        return static_cast<T&>(*slot);
    }

    // Where rasters of sprites are kept between runs, keyed by the picture's text and
    // size, so a start does not rasterise the same pictures again; empty keeps none.
    static void SetRasterFolder(std::filesystem::path folder);
    static const std::filesystem::path& RasterFolder();
    // The picture of an SVG text at `width` x `height`: the kept raster, or rasterised (and kept).
    // The caller frees it; null (SDL's error says why) for a picture that cannot be drawn.
    static SDL_Surface* Raster(std::string_view svg, int width, int height);

    // The ladder step at or above `pixels` (at least 1, at most 4096).
    static int RoundUpSize(float pixels);
    size_t SpriteTextureCount() const { return sprites.size(); }

private:
    SDL_Texture* MakeRadial(bool glow);
    // Makes the texture, keeping the pixels if asked; frees `surface` otherwise.
    SDL_Texture* FromSurface(SDL_Surface* surface);
    struct Kept {
        SDL_Surface* picture;
        bool opaque;
        bool white;
        std::vector<ShownSpan> shown;
    };
    SDL_Renderer* renderer;
    bool keepPictures;
    std::map<SDL_Texture*, Kept> pictures;
    std::map<std::tuple<const Sprite*, int, int>, SDL_Texture*> sprites;
    SDL_Texture* disc = nullptr;
    SDL_Texture* glow = nullptr;
    std::map<std::type_index, std::unique_ptr<Extension>> extensions;
};

}  // namespace engine
