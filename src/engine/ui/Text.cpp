/*
 * Draws a string through a cached layout, which is rebuilt when the string, the language, the
 * pixel size, the box or the size settings change. Layout works in output pixels with y down from
 * the rectangle's top, and Draw converts each quad back to canvas units with y up. The same block
 * is emitted several times: shadow first, then outline copies, then the text itself on top.
 */
#include "engine/ui/Text.h"

#include "engine/base/SystemLanguage.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextStyle Text::StyleAt(float size, float scale) const {
    TextStyle s;
    s.role = font;
    // Faces come in whole pixels: 40 units at scale 1.5 give 60, and tiny text still gets 1.
    s.pixels = std::max(1, static_cast<int>(std::lround(size * scale)));
    s.lineSpacing = lineSpacing;
    s.wrap = wrap;
    s.alignment = alignment;
    return s;
}

bool Text::Overflows(float slack, float inkSlack) const {
    // Nothing has been laid out yet, so there is nothing to judge.
    if (laidPixels < 0) return false;
    // The half pixel absorbs rounding: a box 200 wide with a slack of 0.1 allows 220.5.
    if (block.size.x > laidBox.x * (1 + slack) + 0.5f) return true;
    // What is seen counts, not the face's line gap: the glyphs' extent, placed as drawn.
    if (block.glyphs.empty()) return false;
    float top = block.glyphs[0].inkTop, bottom = block.glyphs[0].inkBottom;
    for (const PlacedGlyph& g : block.glyphs) {
        top = std::min(top, g.inkTop);
        bottom = std::max(bottom, g.inkBottom);
    }
    const float allowed = laidBox.y * inkSlack + 0.5f;
    return top < -allowed || bottom > laidBox.y + allowed;
}

float Text::ScaleInCanvas() const {
    float s = 1;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        // Stops before multiplying, so the canvas object's own scale stays out of the product.
        if (t->gameObject().GetComponent<Canvas>()) break;
        s *= std::abs(t->localScale.y);
    }
    return s;
}

void Text::Draw(UiPainter& painter, const UiRect& rect) {
    if (text.empty() || !painter.ctx->textures) return;
    float scale = painter.PixelScale();
    Vec2 box = rect.Size() * scale;
    // Scaled with its element (a pop that grows or shrinks), in steps so a scaling
    // tween lays out a handful of sizes, not one a frame.
    const float grown = std::round(ScaleInCanvas() * 20) / 20;
    // The floor keeps a text scaled down to nothing at a positive size.
    const float sized = scale * std::max(grown, 0.05f);
    GlyphPages& pages = painter.ctx->textures->Extend<GlyphPages>();
    std::string language(LanguageName(ShownLanguage()));
    int pixels = static_cast<int>(std::lround(fontSize * sized));
    // Best fit packs both bounds into one number, 10 and 40 becoming 10040, so changing either one
    // forces a new layout.
    if (text != laidText || language != laidLanguage || pixels != laidPixels || box.x != laidBox.x ||
        box.y != laidBox.y || laidSize != (bestFit ? minSize * 1000 + maxSize : fontSize)) {
        float size = fontSize;
        if (bestFit) {
            // The largest whole size that fits, by halving the range.
            float lo = minSize, hi = maxSize;
            // Passes no pages: measuring needs only advances, so the sizes tried put no glyphs
            // into the pages.
            auto fits = [&](float s) {
                TextBlock b = LayoutText(text, StyleAt(s, sized), box, nullptr);
                return b.size.y <= box.y + 0.5f && b.size.x <= box.x + 0.5f;
            };
            if (fits(hi)) {
                size = hi;
            } else {
                // Keeps `hi` as a size that does not fit. `lo` starts untested, so minSize is used
                // even when it is too large. From 10 to 40 the first size tried is 25.
                while (hi - lo > 1) {
                    float mid = std::floor((lo + hi) / 2);
                    (fits(mid) ? lo : hi) = mid;
                }
                size = lo;
            }
        }
        block = LayoutText(text, StyleAt(size, sized), box, &pages);
        shownSize = size;
        laidText = text;
        laidLanguage = language;
        laidPixels = pixels;
        laidBox = box;
        laidSize = bestFit ? minSize * 1000 + maxSize : fontSize;
    }
    Color c = Tint(painter);
    // Comes after the layout, so ShownSize and LastBlock are current even for a fully transparent
    // text.
    if (c.a <= 0) return;
    auto emit = [&](Vec2 offsetPx, Color col) {
        EmitText(
            block, pages, offsetPx,
            [&](float x, float y, float w, float h, float u0, float v0, float u1, float v1) {
                // At scale 2, a glyph at y 10 with height 20 covers 5 to 15 units below the
                // rectangle's top.
                UiRect r{{rect.min.x + x / scale, rect.max.y - (y + h) / scale},
                         {rect.min.x + (x + w) / scale, rect.max.y - y / scale}};
                painter.Rect(r, u0, v0, u1, v1, col);
            },
            [&](SDL_Texture* t, const SDL_Surface* picture) { painter.Flush(t, picture, true); });
    };
    // How far the tint has changed the text's own alpha: 0.25 against a color.a of 0.5 gives 0.5.
    // Shadow and outline are multiplied by it, so they fade along with the text.
    float alpha = c.a / std::max(1e-3f, color.a);
    if (shadowColor.a > 0 && (shadowOffset.x != 0 || shadowOffset.y != 0))
        emit({shadowOffset.x * sized, -shadowOffset.y * sized},
             {shadowColor.r, shadowColor.g, shadowColor.b,
              shadowColor.a * alpha * painter.alpha / std::max(1e-3f, painter.alpha)});
    if (outlineColor.a > 0 && outlineWidth > 0) {
        float d = outlineWidth * sized;
        Color oc{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * alpha};
        // Four diagonal copies: a ring of eight costs twice as much for little more.
        for (int i = 0; i < 4; ++i) {
            // Angles of 45, 135, 225 and 315 degrees: with d at 3 pixels, each copy shifts about
            // 2.1 pixels on both axes.
            float a = (45 + static_cast<float>(i) * 90) * kDegToRad;
            emit({std::cos(a) * d, std::sin(a) * d}, oc);
        }
    }
    emit({0, 0}, c);
}

ZAN_REGISTER_COMPONENT(Text) {
    RegisterGraphicFields(type);
    type.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset);
}

}  // namespace engine
