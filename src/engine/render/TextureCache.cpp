/*
 * Turns SVG text into SDL textures at the size they are drawn, and keeps the results both in
 * memory and, when a raster folder is set, on disk. ForSprite picks a size and asks Raster for a
 * surface, which comes from a kept file or from the rasteriser; FromSurface then makes the texture
 * and frees the surface. With keepPictures on, it also stores a premultiplied copy and the facts
 * BlitQuad wants, found again by texture. Disc and Glow are computed instead of loaded but take
 * the same last step.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/SoftwareBlit.h"
#include "engine/render/Sprite.h"

#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Shared by all TextureCache objects. An empty path turns reading and writing of rasters off.
fs::path& Folder() {
    static fs::path folder;
    return folder;
}

// The result is part of both file name and header, so changing the arithmetic orphans every raster
// already kept. Reading bytes as unsigned keeps the hash the same whether char is signed or not.
uint64_t Fnv1a(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A kept raster: this header, then RGBA32 rows. The header repeats the key so a file
// renamed, cut short or left by another picture is never taken for this one.
struct RasterHeader {
    // The fields leave no padding (8 + 8 + 8 + 4 + 4 = 32 bytes) and are written as they lie in
    // memory, in the machine's own byte order.
    char magic[8];
    uint64_t textHash;
    uint64_t textSize;
    int32_t width;
    int32_t height;
};
// A change to the header or the pixel layout needs a new value here, or files in the old layout
// could be taken for the new one.
constexpr char kRasterMagic[8] = {'Z', 'R', 'A', 'S', 'T', 'E', 'R', '1'};

fs::path RasterPath(std::string_view svg, int w, int h) {
    return Folder() / fmt::format("{:016x}-{}x{}.rgba", Fnv1a(svg), w, h);
}

// The caller owns the surface. Null means there is no usable file, whether it is absent, cut short
// or made for another picture, and the caller then rasterises.
SDL_Surface* ReadRaster(std::string_view svg, int w, int h) {
    if (Folder().empty()) return nullptr;
    std::ifstream in(RasterPath(svg, w, h), std::ios::binary);
    RasterHeader header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return nullptr;
    if (std::memcmp(header.magic, kRasterMagic, sizeof kRasterMagic) != 0 || header.textHash != Fnv1a(svg) ||
        header.textSize != svg.size() || header.width != w || header.height != h)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Rows are read one by one because the surface's pitch may be wider than the w * 4 bytes
    // stored per row.
    for (int y = 0; y < h; ++y)
        if (!in.read(static_cast<char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch, w * 4)) {
            SDL_FreeSurface(s);
            return nullptr;
        }
    // Bytes left over after the last row mean the file is not the one the header describes.
    if (in.peek() != std::char_traits<char>::eof()) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// Best effort: a raster that cannot be kept is made again next time.
void WriteRaster(std::string_view svg, SDL_Surface* surface) {
    if (Folder().empty()) return;
    // Converting makes a copy, so the caller's surface stays untouched and remains the caller's to
    // free.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    fs::path file = RasterPath(svg, rgba->w, rgba->h);
    fs::path part = file;
    part += ".part";
    // The inner block closes the stream before the rename. A folder that could not be made shows
    // up here too: the open fails and `ok` stays false.
    bool ok = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        RasterHeader header{};
        std::memcpy(header.magic, kRasterMagic, sizeof kRasterMagic);
        header.textHash = Fnv1a(svg);
        header.textSize = svg.size();
        header.width = rgba->w;
        header.height = rgba->h;
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        for (int y = 0; y < rgba->h; ++y)
            out.write(static_cast<const char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                      rgba->w * 4);
        ok = static_cast<bool>(out.flush());
    }
    SDL_FreeSurface(rgba);
    // Whole or not at all: a run that stops half-way leaves only the part file.
    if (ok) fs::rename(part, file, ec);
    if (!ok || ec) fs::remove(part, ec);
}

}  // namespace

void TextureCache::SetRasterFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

const std::filesystem::path& TextureCache::RasterFolder() {
    return Folder();
}

// The caller owns the result, or gets null when rasterising fails. SDL reads `svg` in place
// without copying it, so the text must stay alive until the stream is closed.
SDL_Surface* TextureCache::Raster(std::string_view svg, int width, int height) {
    if (SDL_Surface* kept = ReadRaster(svg, width, height)) return kept;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (surface) WriteRaster(svg, surface);
    return surface;
}

// Takes over `surface` and frees it even when no texture could be made.
SDL_Texture* TextureCache::FromSurface(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture && keepPictures) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba) {
            // These facts must be taken before Premultiply: white at alpha 128 becomes grey 128
            // afterwards and would no longer count as white. The engine:: prefix is needed because
            // the members of the same name hide the free functions.
            Kept kept{rgba, engine::IsOpaque(rgba), engine::IsWhite(rgba), ShownSpans(rgba)};
            Premultiply(rgba);
            pictures[texture] = std::move(kept);
        }
    }
    SDL_FreeSurface(surface);
    return texture;
}

// Null when the texture was made without keepPictures or its copy failed. The cache keeps
// ownership of the surface.
const SDL_Surface* TextureCache::Picture(SDL_Texture* texture) const {
    auto it = pictures.find(texture);
    return it == pictures.end() ? nullptr : it->second.picture;
}

bool TextureCache::IsWhite(SDL_Texture* texture) const {
    auto it = pictures.find(texture);
    return it != pictures.end() && it->second.white;
}

// Points into the cache's own list, one span per row, so it must not outlive the cache.
const ShownSpan* TextureCache::Shown(SDL_Texture* texture) const {
    auto it = pictures.find(texture);
    return it == pictures.end() ? nullptr : it->second.shown.data();
}

bool TextureCache::IsOpaque(SDL_Texture* texture) const {
    auto it = pictures.find(texture);
    return it != pictures.end() && it->second.opaque;
}

// Must run while the renderer still exists, because SDL destroys a renderer's textures along with
// it. Sizes that failed are stored as null and skipped.
TextureCache::~TextureCache() {
    for (auto& [texture, kept] : pictures) SDL_FreeSurface(kept.picture);
    for (auto& [key, texture] : sprites)
        if (texture) SDL_DestroyTexture(texture);
    if (disc) SDL_DestroyTexture(disc);
    if (glow) SDL_DestroyTexture(glow);
}

// Rounding up to a few fixed sizes lets a slowly zooming picture reuse its textures, at most about
// 9% larger than needed before whole pixels. For 100 px, log2(12.5) * 8 is 29.15, so step 30,
// which gives 107.6 and then 108.
int TextureCache::RoundUpSize(float pixels) {
    pixels = std::min(pixels, 4096.0f);  // also keeps infinity out of the casts
    // Up to 8 px each whole size is its own step: 5.2 gives 6. Negated so that NaN lands here too
    // and gives 1.
    if (!(pixels > 8)) return std::clamp(static_cast<int>(std::ceil(pixels > 1 ? pixels : 1)), 1, 8);
    // 8 steps per doubling above 8 px.
    float steps = std::ceil(std::log2(pixels / 8.0f) * 8.0f - 1e-4f);
    int size = static_cast<int>(std::ceil(8.0f * std::exp2(steps / 8.0f) - 1e-3f));
    return std::clamp(size, 1, 4096);
}

SDL_Texture* TextureCache::ForSprite(const Sprite& sprite, float width, float height) {
    // Ok comes before the lookup, so a sprite marked broken gives null even for sizes that worked
    // earlier.
    if (!sprite.Ok() || !std::isfinite(width) || !std::isfinite(height)) return nullptr;
    // Rasterise by the longer side; the other follows the picture's own shape, within
    // the same bound (a thin picture drawn wide would otherwise ask for gigabytes).
    constexpr float kMaxSide = 4096;
    float aspect = sprite.Width() / sprite.Height();
    auto side = [&](float pixels) {
        return static_cast<int>(std::lround(std::clamp(pixels, 1.0f, kMaxSide)));
    };
    int w, h;
    // The side that needs the larger raster leads, so below the size limit the raster covers the
    // drawn area both ways. A 200 by 100 picture drawn at 100 by 40 gets w = 108 and h = 54; drawn
    // at 100 by 60 it gets h = 64 and w = 128.
    if (width >= height * aspect) {
        w = RoundUpSize(width);
        h = side(w / aspect);
        // When the following side hits the limit, the leading one shrinks to keep the shape:
        // aspect 0.1 at w = 1024 would need h = 10240, so h becomes 4096 and w 410.
        if (w / aspect > kMaxSide) w = side(h * aspect);
    } else {
        h = RoundUpSize(height);
        w = side(h * aspect);
        if (h * aspect > kMaxSide) h = side(w / aspect);
    }
    // The key uses the sprite's address, not its path, so a sprite must stay where it is while
    // this cache is in use.
    auto key = std::make_tuple(&sprite, w, h);
    if (auto it = sprites.find(key); it != sprites.end()) return it->second;
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = Raster(sprite.Svg(), w, h);
    if (!surface) {
        sprite.MarkBroken(IMG_GetError());
    } else {
        texture = FromSurface(surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            // Rasterised at about the size drawn (and smoothed by the rasteriser), a sprite is
            // sampled nearest, as the off-screen drawing does: the window shows the same picture,
            // and filtering every texel cost a CPU-rasterised window a quarter of its frame.
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        }
    }
    // Null is stored as well, so a size that failed is not rasterised again on the next frame.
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
            // Measured at texel centres, from -0.992 to 0.992, which keeps the picture symmetric.
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            Uint8* p = pixels + y * s->pitch + x * 4;
            if (isGlow) {
                // Added light falls off smoothly and reaches nothing at the rim.
                float k = std::clamp(1 - d, 0.0f, 1.0f);
                // Colour stays white even where alpha is 0, so linear filtering does not darken
                // the rim. Halfway out, alpha is 255 * 0.25, rounded to 64.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<Uint8>(std::lround(255 * k * k));
            } else {
                // Solid up to 0.875 of the radius, then fading to nothing over the last 8 texels.
                float a = std::clamp((1 - d) * 8, 0.0f, 1.0f);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<Uint8>(std::lround(255 * a));
            }
        }
    }
    SDL_Texture* t = FromSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, isGlow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        // One fixed size is stretched to whatever is drawn, so it is filtered, unlike the sprites.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

SDL_Texture* TextureCache::Disc() {
    // Made on first use. After a failure the pointer stays null and the next call tries again.
    if (!disc) disc = MakeRadial(false);
    return disc;
}

SDL_Texture* TextureCache::Glow() {
    if (!glow) glow = MakeRadial(true);
    return glow;
}

}  // namespace engine
