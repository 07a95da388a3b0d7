#pragma once

#include "engine/base/Math.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/LayoutGroup.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a text asks of its layout, in output pixels.
struct TextStyle {
    std::string role = "text";
    int pixels = 40;
    float lineSpacing = 1;
    bool wrap = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// One glyph placed in a block of text: pixels from the block's upper left, y down.
struct PlacedGlyph {
    int page = -1;
    SDL_Rect source{};
    float x = 0, y = 0, w = 0, h = 0;
    float inkTop = 0, inkBottom = 0;  // what is seen of it, y down from the block's top
    bool box = false;  // no font has it: a hollow box stands for it
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    Vec2 size;  // of the lines, before alignment
    int lines = 0;
    int missing = 0;  // characters drawn as boxes
};

// Decodes UTF-8; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Lays out `text` in a box of `box` pixels (x 0: no wrapping width), aligned in it.
// With `pages` null only the sizes are found (glyph pictures are not made).
TextBlock LayoutText(std::string_view text, const TextStyle& style, Vec2 box, GlyphPages* pages);

// Emits the block's quads through `quad(x, y, w, h, u0, v0, u1, v1)` (pixels of the
// block), one page at a time, calling `flush(texture, picture)` after each; boxes last,
// untextured (both null).
void EmitText(const TextBlock& block, GlyphPages& pages, Vec2 offset,
              const std::function<void(float, float, float, float, float, float, float, float)>& quad,
              const std::function<void(SDL_Texture*, const SDL_Surface*)>& flush);

}  // namespace engine
