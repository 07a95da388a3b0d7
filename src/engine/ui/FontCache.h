#pragma once

#include "engine/render/TextureCache.h"
#include "engine/ui/FontList.h"

#include <SDL2/SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

// The fonts of the font list, opened per pixel size and kept. A face that cannot
// be opened is logged once and left out of its chains.
class FontCache {
public:
    static FontCache& Get();
    // Closes every font (tests that change the assets root).
    static void Clear();

    // The role's faces at `pixels`, in fallback order, for the shown language.
    const std::vector<TTF_Font*>& Chain(std::string_view role, int pixels);
    // Logs a code point no face has, once per code point.
    void ReportMissing(char32_t codePoint, std::string_view role);

    ~FontCache();

private:
    FontCache();
    const FontList* List();
    TTF_Font* Open(const FontFace& face, int pixels);

    std::unique_ptr<FontList> list;
    bool listTried = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
    std::map<std::tuple<std::string, std::string, int>, std::vector<TTF_Font*>> chains;
    std::vector<std::string> badFaces;
    std::vector<char32_t> missing;
};

// One glyph's picture in a page, and how far it moves the pen.
struct Glyph {
    int page = -1;  // -1: nothing to draw (a space)
    SDL_Rect rect{};
    int advance = 0;
    // Where the ink lies, in pixels from the picture's top.
    int inkTop = 0, inkBottom = 0;
};

// Glyph pictures of one renderer, packed into pages of 1024 x 1024.
class GlyphPages : public TextureCache::Extension {
public:
    explicit GlyphPages(SDL_Renderer* renderer) : renderer(renderer) {}
    ~GlyphPages() override;

    // The glyph of `font` (pixels tall) for `codePoint`; made on first use.
    const Glyph& Find(TTF_Font* font, char32_t codePoint);
    // The page's texture, brought up to date.
    SDL_Texture* Texture(int page);
    // The page's pixels, premultiplied RGBA32 (for drawing straight into a surface).
    const SDL_Surface* Picture(int page);
    size_t Count() const { return glyphs.size(); }

private:
    struct Page {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
        SDL_Surface* picture = nullptr;
        int x = 0, y = 0, rowHeight = 0;
        // What changed since the texture and the picture were last brought up to
        // date: a new glyph redoes its own rectangle, not the whole page.
        SDL_Rect textureDirty{0, 0, 0, 0};
        SDL_Rect pictureDirty{0, 0, 0, 0};
    };
    SDL_Renderer* renderer;
    std::vector<Page> pages;
    std::map<std::pair<TTF_Font*, char32_t>, Glyph> glyphs;
};

}  // namespace engine
