/*
 * Opens fonts and packs their glyphs into shared pages. FontCache is a single instance made on
 * first use: Chain turns a role and pixel size into the fonts to try, in order, for the language
 * shown. GlyphPages draws each glyph once into a surface page, and Picture and Texture keep a
 * software copy and an SDL texture of that page up to date, redoing only what changed since their
 * last call. Failures are cached too, so a missing font or list is reported once and not retried
 * at every use.
 */
#include "engine/ui/FontCache.h"

#include "engine/base/Log.h"
#include "engine/base/SystemLanguage.h"
#include "engine/data/DataError.h"
#include "engine/render/SoftwareBlit.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {
constexpr int kPageSize = 1024;
std::unique_ptr<FontCache>& Instance() {
    static std::unique_ptr<FontCache> cache;
    return cache;
}
}  // namespace

FontCache::FontCache() {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("fonts cannot be used: {}", TTF_GetError());
}

FontCache::~FontCache() {
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
}

FontCache& FontCache::Get() {
    if (!Instance()) Instance().reset(new FontCache());
    return *Instance();
}

void FontCache::Clear() {
    // Closes every font, so pointers got from Chain or Open before this are dead. GlyphPages keys
    // its glyphs by those pointers. The next Get starts with an empty cache.
    Instance().reset();
}

const FontList* FontCache::List() {
    if (!listTried) {
        // Set before loading, so a list that fails to load is not tried again until Clear; until
        // then each new chain comes out empty.
        listTried = true;
        try {
            list = std::make_unique<FontList>(FontList::Load());
        } catch (const DataError& e) {
            Log::Error("{}", e.what());
        }
    }
    return list.get();
}

TTF_Font* FontCache::Open(const FontFace& face, int pixels) {
    auto key = std::make_tuple(face.file.string(), face.index, pixels);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixels, face.index);
    // Reported once per face name, though each pixel size makes its own attempt.
    if (!font && std::find(badFaces.begin(), badFaces.end(), face.name) == badFaces.end()) {
        badFaces.push_back(face.name);
        Log::Error("font \"{}\" ({}) cannot be opened: {}{}", face.name, face.file.string(), TTF_GetError(),
                   face.package.empty() ? "" : "; it comes with the package " + face.package);
    }
    // A null is stored as well, which stops further attempts for this file, index and size.
    fonts[key] = font;
    return font;
}

const std::vector<TTF_Font*>& FontCache::Chain(std::string_view role, int pixels) {
    std::string language(LanguageName(ShownLanguage()));
    // The language is part of the key, so a change of language picks another chain without
    // clearing anything.
    auto key = std::make_tuple(std::string(role), language, pixels);
    if (auto it = chains.find(key); it != chains.end()) return it->second;
    std::vector<TTF_Font*> chain;
    if (const FontList* l = List()) {
        const auto& faces = l->Role(role, language);
        // The prefix keeps role names apart from face names, which share this list.
        if (faces.empty() && !std::count(badFaces.begin(), badFaces.end(), "role:" + std::string(role))) {
            badFaces.push_back("role:" + std::string(role));
            Log::Error("Fonts/fonts.json has no font role \"{}\"", role);
        }
        // The list's order is the order of preference; faces that cannot be opened are left out.
        for (auto& face : faces)
            if (TTF_Font* f = Open(face, pixels)) chain.push_back(f);
    }
    return chains[key] = std::move(chain);
}

void FontCache::ReportMissing(char32_t cp, std::string_view role) {
    // Once per character, whichever role or size asked for it first.
    if (std::find(missing.begin(), missing.end(), cp) != missing.end()) return;
    missing.push_back(cp);
    Log::Warning("no font of \"{}\" has U+{:04X}; a box stands for it", role, static_cast<unsigned>(cp));
}

GlyphPages::~GlyphPages() {
    for (auto& p : pages) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        if (p.surface) SDL_FreeSurface(p.surface);
        if (p.picture) SDL_FreeSurface(p.picture);
    }
}

const Glyph& GlyphPages::Find(TTF_Font* font, char32_t cp) {
    auto key = std::make_pair(font, cp);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    Glyph g;
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = advance;
        // Metrics count up from the baseline, while ink rows count down from the top of the line:
        // with ascent 20, maxy 15 and miny -4 the ink runs from 5 to 24.
        g.inkTop = TTF_FontAscent(font) - maxy;
        g.inkBottom = TTF_FontAscent(font) - miny;
    }
    // A space needs only its advance, so nothing is drawn or packed for it.
    SDL_Surface* s =
        cp == U' ' ? nullptr : TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), {255, 255, 255, 255});
    if (s) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = rgba;
    }
    // A glyph as wide or as high as a page is not packed; it keeps its metrics but gets no page.
    if (s && s->w > 0 && s->h > 0 && s->w < kPageSize && s->h < kPageSize) {
        // Must wrap just as the placing code below does. At x = 1000 a glyph 30 wide does not fit
        // in 1024, so its height is tested on the next row. Only the last page is tried; room left
        // on earlier ones stays unused.
        auto fits = [&](const Page& p) {
            int y = p.x + s->w + 1 > kPageSize ? p.y + p.rowHeight + 1 : p.y;
            return y + s->h <= kPageSize;
        };
        if (pages.empty() || !fits(pages.back())) {
            Page p;
            p.surface = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888);
            if (p.surface) SDL_FillRect(p.surface, nullptr, 0);
            pages.push_back(p);
        }
        Page& page = pages.back();
        if (page.x + s->w + 1 > kPageSize) {
            page.x = 0;
            page.y += page.rowHeight + 1;
            page.rowHeight = 0;
        }
        if (page.surface) {
            SDL_Rect dst{page.x, page.y, s->w, s->h};
            // Copies alpha as it is. Blending onto the clear page would multiply the colour by
            // alpha and darken soft edges.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, page.surface, &dst);
            g.page = static_cast<int>(pages.size()) - 1;
            g.rect = dst;
            // The spare pixel here and under each row keeps a neighbour's edge from showing when
            // the page is sampled with filtering.
            page.x += s->w + 1;
            page.rowHeight = std::max(page.rowHeight, s->h);
            // Two separate records, because texture and picture are refreshed by different calls,
            // and clearing one must not lose changes for the other.
            SDL_UnionRect(&page.textureDirty, &dst, &page.textureDirty);
            SDL_UnionRect(&page.pictureDirty, &dst, &page.pictureDirty);
        }
    }
    if (s) SDL_FreeSurface(s);
    return glyphs[key] = g;
}

const SDL_Surface* GlyphPages::Picture(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) return nullptr;
    Page& p = pages[static_cast<size_t>(index)];
    if (!p.surface) return nullptr;
    if (!p.picture) {
        p.picture = SDL_ConvertSurfaceFormat(p.surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (p.picture) Premultiply(p.picture);
        p.pictureDirty = {0, 0, 0, 0};
    } else if (!SDL_RectEmpty(&p.pictureDirty)) {
        const SDL_Rect& r = p.pictureDirty;
        // Four bytes a pixel: with a pitch of 4096, x = 10 and y = 2 start at byte 8232.
        auto* from = static_cast<const Uint8*>(p.surface->pixels) + r.y * p.surface->pitch + r.x * 4;
        auto* to = static_cast<Uint8*>(p.picture->pixels) + r.y * p.picture->pitch + r.x * 4;
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, from, p.surface->pitch, SDL_PIXELFORMAT_RGBA32,
                          to, p.picture->pitch);
        // Only the freshly converted part; multiplying the rest again would darken it.
        Premultiply(p.picture, r);
        p.pictureDirty = {0, 0, 0, 0};
    }
    return p.picture;
}

SDL_Texture* GlyphPages::Texture(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) return nullptr;
    Page& p = pages[static_cast<size_t>(index)];
    if (!p.surface) return nullptr;
    if (!p.texture) {
        p.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize,
                                      kPageSize);
        if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        // The rows glyphs have reached so far (and the clear row under them), not the whole page:
        // a new page holds a few lines of text, and later glyphs are sent as they are added.
        p.textureDirty = {0, 0, kPageSize, std::min(kPageSize, p.y + p.rowHeight + 1)};
    }
    // Serves both a new texture's first upload and later additions. If the texture could not be
    // made, the next call tries again.
    if (p.texture && !SDL_RectEmpty(&p.textureDirty)) {
        const SDL_Rect& r = p.textureDirty;
        SDL_UpdateTexture(p.texture, &r,
                          static_cast<const Uint8*>(p.surface->pixels) + r.y * p.surface->pitch + r.x * 4,
                          p.surface->pitch);
        p.textureDirty = {0, 0, 0, 0};
    }
    return p.texture;
}

}  // namespace engine
