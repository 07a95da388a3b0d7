#include "engine/render/TextureCache.h"

#include "engine/render/SoftwareBlit.h"
#include "engine/render/Sprite.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {

SDL_Texture* TextureCache::FromSurface(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture && keepPictures) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba) {
            Kept kept{rgba, engine::IsOpaque(rgba), engine::IsWhite(rgba)};
            Premultiply(rgba);
            pictures[texture] = kept;
        }
    }
    SDL_FreeSurface(surface);
    return texture;
}

const SDL_Surface* TextureCache::Picture(SDL_Texture* texture) const {
    auto it = pictures.find(texture);
    return it == pictures.end() ? nullptr : it->second.picture;
}

bool TextureCache::IsWhite(SDL_Texture* texture) const {
    auto it = pictures.find(texture);
    return it != pictures.end() && it->second.white;
}

bool TextureCache::IsOpaque(SDL_Texture* texture) const {
    auto it = pictures.find(texture);
    return it != pictures.end() && it->second.opaque;
}

TextureCache::~TextureCache() {
    for (auto& [texture, kept] : pictures) SDL_FreeSurface(kept.picture);
    for (auto& [key, texture] : sprites)
        if (texture) SDL_DestroyTexture(texture);
    if (disc) SDL_DestroyTexture(disc);
    if (glow) SDL_DestroyTexture(glow);
}

int TextureCache::RoundUpSize(float pixels) {
    pixels = std::min(pixels, 4096.0f);  // also keeps infinity out of the casts
    if (!(pixels > 8)) return std::clamp(static_cast<int>(std::ceil(pixels > 1 ? pixels : 1)), 1, 8);
    // 8 steps per doubling above 8 px.
    float steps = std::ceil(std::log2(pixels / 8.0f) * 8.0f - 1e-4f);
    int size = static_cast<int>(std::ceil(8.0f * std::exp2(steps / 8.0f) - 1e-3f));
    return std::clamp(size, 1, 4096);
}

SDL_Texture* TextureCache::ForSprite(const Sprite& sprite, float width, float height) {
    if (!sprite.Ok() || !std::isfinite(width) || !std::isfinite(height)) return nullptr;
    // Rasterise by the longer side; the other follows the picture's own shape, within
    // the same bound (a thin picture drawn wide would otherwise ask for gigabytes).
    constexpr float kMaxSide = 4096;
    float aspect = sprite.Width() / sprite.Height();
    auto side = [&](float pixels) {
        return static_cast<int>(std::lround(std::clamp(pixels, 1.0f, kMaxSide)));
    };
    int w, h;
    if (width >= height * aspect) {
        w = RoundUpSize(width);
        h = side(w / aspect);
        if (w / aspect > kMaxSide) w = side(h * aspect);
    } else {
        h = RoundUpSize(height);
        w = side(h * aspect);
        if (h * aspect > kMaxSide) h = side(w / aspect);
    }
    auto key = std::make_tuple(&sprite, w, h);
    if (auto it = sprites.find(key); it != sprites.end()) return it->second;
    SDL_Texture* texture = nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.Svg().data(), static_cast<int>(sprite.Svg().size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        sprite.MarkBroken(IMG_GetError());
    } else {
        texture = FromSurface(surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
    }
    sprites[key] = texture;
    return texture;
}

SDL_Texture* TextureCache::MakeRadial(bool isGlow) {
    constexpr int kSize = 128;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* pixels = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            Uint8* p = pixels + y * s->pitch + x * 4;
            if (isGlow) {
                // Added light falls off smoothly and reaches nothing at the rim.
                float k = std::clamp(1 - d, 0.0f, 1.0f);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<Uint8>(std::lround(255 * k * k));
            } else {
                float a = std::clamp((1 - d) * 8, 0.0f, 1.0f);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<Uint8>(std::lround(255 * a));
            }
        }
    }
    SDL_Texture* t = FromSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, isGlow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

SDL_Texture* TextureCache::Disc() {
    if (!disc) disc = MakeRadial(false);
    return disc;
}

SDL_Texture* TextureCache::Glow() {
    if (!glow) glow = MakeRadial(true);
    return glow;
}

}  // namespace engine
