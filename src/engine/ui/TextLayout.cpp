/*
 * Turns UTF-8 text into positioned glyphs and then into textured quads. LayoutText decodes the
 * string, finds a face for each character, breaks lines by summed advances and places the lines by
 * alignment, in pixels with y down. It can run without glyph pages to measure only. EmitText later
 * walks the finished block page by page, so it needs the same pages the block was laid out with.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow; a stray continuation byte gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the string is refused here, before the loop below could
        // read past it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For C3 A9: C3 & 1F is 3, then 3 << 6 | 29 gives E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Only one byte is skipped, so a valid character right after a broken lead byte survives:
        // C3 41 gives the replacement character, then "A".
        if (!ok || cp > 0x10FFFF) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

namespace {

// Hangul syllables lie outside these ranges, so Korean text wraps at its spaces.
bool BreaksAnywhere(char32_t cp) {
    // CJK scripts and their punctuation break between any two characters.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

struct Item {
    char32_t cp;
    TTF_Font* font;  // null: no face has it
    int advance;
};

}  // namespace

TextBlock LayoutText(std::string_view text, const TextStyle& style, Vec2 box, GlyphPages* pages) {
    TextBlock block;
    const auto& chain = FontCache::Get().Chain(style.role, std::max(1, style.pixels));
    // Without any face there are no metrics to work with, and the result is an empty block.
    if (chain.empty()) return block;
    TTF_Font* primary = chain.front();
    int ascent = TTF_FontAscent(primary);
    float lineHeight = static_cast<float>(TTF_FontLineSkip(primary)) * style.lineSpacing;
    int boxWidth = std::max(1, style.pixels * 6 / 10);

    // The first face in chain order that has the character wins. Tabs become single spaces of the
    // primary face.
    auto resolve = [&](char32_t cp) -> Item {
        if (cp == U' ' || cp == U'\t') {
            int minx, maxx, miny, maxy, adv = 0;
            TTF_GlyphMetrics32(primary, U' ', &minx, &maxx, &miny, &maxy, &adv);
            return {U' ', primary, adv};
        }
        for (TTF_Font* f : chain)
            if (TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) {
                int minx, maxx, miny, maxy, adv = 0;
                TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv);
                return {cp, f, adv};
            }
        FontCache::Get().ReportMissing(cp, style.role);
        // Room for a placeholder box plus a gap: at 40 pixels, 24 + 4 = 28.
        return {cp, nullptr, boxWidth + style.pixels / 10};
    };

    std::vector<std::vector<Item>> lines;
    std::vector<Item> cur;
    int curWidth = 0;
    // Index in `cur` of the first item that would move to the next line.
    size_t breakAt = 0;  // 0: no break point on this line yet
    float maxWidth = style.wrap ? box.x : 0;
    auto width = [](const std::vector<Item>& items) {
        int w = 0;
        for (auto& i : items) w += i.advance;
        return w;
    };
    auto trim = [](std::vector<Item>& items) {
        while (!items.empty() && items.back().cp == U' ') items.pop_back();
    };
    for (char32_t cp : DecodeUtf8(text)) {
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            trim(cur);
            lines.push_back(std::move(cur));
            cur.clear();
            curWidth = 0;
            breakAt = 0;
            continue;
        }
        Item item = resolve(cp);
        // An empty line takes its first item whatever its width, so a narrow box never produces
        // blank lines.
        if (maxWidth > 0 && !cur.empty() && static_cast<float>(curWidth + item.advance) > maxWidth) {
            // The space that overflows ends the line and is dropped, so the next line does not
            // begin with it.
            if (item.cp == U' ') {
                trim(cur);
                lines.push_back(std::move(cur));
                cur.clear();
                curWidth = 0;
                breakAt = 0;
                continue;
            }
            // Such a character may itself start the new line, so the break goes right before it.
            if (BreaksAnywhere(cp)) breakAt = cur.size();
            // A word is never cut: one wider than the box overflows it (best fit shrinks it instead).
            if (breakAt > 0 && breakAt <= cur.size()) {
                // The word begun so far moves down. If "l" overflows after "hello wor", the line
                // becomes "hello" and "wor" starts the next one. breakAt was the latest break, so
                // the remainder holds none.
                std::vector<Item> rest(cur.begin() + static_cast<long>(breakAt), cur.end());
                cur.resize(breakAt);
                trim(cur);
                lines.push_back(std::move(cur));
                cur = std::move(rest);
                curWidth = width(cur);
                breakAt = 0;
            }
        }
        cur.push_back(item);
        curWidth += item.advance;
        if (item.cp == U' ' || BreaksAnywhere(item.cp)) breakAt = cur.size();
    }
    trim(cur);
    // Pushed even when empty: empty text counts as one line, and a trailing newline adds a blank
    // one.
    lines.push_back(std::move(cur));

    block.lines = static_cast<int>(lines.size());
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, static_cast<float>(width(l)));
    // Line skips lie between lines only; the last line adds the face's height. Three lines with a
    // skip of 48 and a height of 46 make 142.
    float height = lineHeight * static_cast<float>(std::max(0, block.lines - 1)) +
                   static_cast<float>(TTF_FontHeight(primary));
    block.size = {widest, height};
    Vec2 f = AnchorFractions(style.alignment);
    // Negative for middle or lower alignment when the text is too tall: height 140 in a box of
    // 100, centred, starts at -20 and spills evenly.
    float top = (box.y - height) * f.y;
    for (size_t li = 0; li < lines.size(); ++li) {
        // Aligning within the wider of box and text keeps the pen from starting left of the box. A
        // line of 120 centred in 200 starts at 40.
        float pen = (std::max(box.x, widest) - static_cast<float>(width(lines[li]))) * f.x;
        float y = top + lineHeight * static_cast<float>(li);
        for (auto& it : lines[li]) {
            if (!it.font) {
                // A placeholder box stands on the baseline, and is placed even when only
                // measuring.
                PlacedGlyph g;
                g.box = true;
                g.x = pen + static_cast<float>(style.pixels) / 20;
                g.w = static_cast<float>(boxWidth);
                g.h = static_cast<float>(style.pixels) * 0.7f;
                g.y = y + static_cast<float>(ascent) - g.h;
                g.inkTop = g.y;
                g.inkBottom = g.y + g.h;
                block.glyphs.push_back(g);
                ++block.missing;
            } else if (pages && it.cp != U' ') {
                const Glyph& gl = pages->Find(it.font, it.cp);
                if (gl.page >= 0) {
                    PlacedGlyph g;
                    g.page = gl.page;
                    g.source = gl.rect;
                    g.x = pen;
                    // Fallback faces sit on the primary face's baseline.
                    g.y = y + static_cast<float>(ascent - TTF_FontAscent(it.font));
                    g.w = static_cast<float>(gl.rect.w);
                    g.h = static_cast<float>(gl.rect.h);
                    g.inkTop = g.y + static_cast<float>(gl.inkTop);
                    g.inkBottom = g.y + static_cast<float>(gl.inkBottom);
                    block.glyphs.push_back(g);
                }
            }
            // Advances for spaces and for glyphs without a page too, so the spacing matches the
            // measured width.
            pen += static_cast<float>(it.advance);
        }
    }
    return block;
}

// Quads are grouped by page because each flush draws with one texture.
void EmitText(const TextBlock& block, GlyphPages& pages, Vec2 offset,
              const std::function<void(float, float, float, float, float, float, float, float)>& quad,
              const std::function<void(SDL_Texture*, const SDL_Surface*)>& flush) {
    // Turns pixel positions on a page into texture coordinates, so it has to equal the side length
    // of a page.
    constexpr float kPage = 1024;
    std::vector<int> used;
    for (auto& g : block.glyphs)
        if (g.page >= 0 && std::find(used.begin(), used.end(), g.page) == used.end()) used.push_back(g.page);
    for (int page : used) {
        SDL_Texture* tex = pages.Texture(page);
        const SDL_Surface* picture = pages.Picture(page);
        for (auto& g : block.glyphs) {
            if (g.page != page) continue;
            quad(g.x + offset.x, g.y + offset.y, g.w, g.h, static_cast<float>(g.source.x) / kPage,
                 static_cast<float>(g.source.y) / kPage, static_cast<float>(g.source.x + g.source.w) / kPage,
                 static_cast<float>(g.source.y + g.source.h) / kPage);
        }
        flush(tex, picture);
    }
    bool anyBox = false;
    for (auto& g : block.glyphs) {
        if (!g.box) continue;
        anyBox = true;
        // Missing characters are outlined with four thin bars, top, bottom, left and right: a box
        // 28 high gets bars about 2.3 thick.
        float t = std::max(1.0f, g.h / 12);
        float x = g.x + offset.x, y = g.y + offset.y;
        quad(x, y, g.w, t, 0, 0, 1, 1);
        quad(x, y + g.h - t, g.w, t, 0, 0, 1, 1);
        quad(x, y, t, g.h, 0, 0, 1, 1);
        quad(x + g.w - t, y, t, g.h, 0, 0, 1, 1);
    }
    // The bars need no picture, so they share one flush without a texture.
    if (anyBox) flush(nullptr, nullptr);
}

}  // namespace engine
