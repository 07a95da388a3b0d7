/*
 * Draws a text as glyph quads placed in the world and estimates the area it covers. Draw turns the
 * font size into whole output pixels, lays the text out through LayoutText when the text or that
 * pixel size has changed, and keeps the block for later frames. EmitText then passes the block's
 * quads to a callback that maps block pixels through the object's transform. The outline is the
 * same block drawn again at small offsets underneath the fill.
 */
#include "engine/ui/private/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace engine {

bool TextMesh::WorldBounds(Bounds2D& out) const {
    if (text.empty()) return false;
    // A rough box: lines of about half an em a character.
    Vec3 s = transform().LossyScale();
    float em = fontSize / kSpritePixelsPerUnit * std::fabs(s.y);
    float w = em * 0.6f * static_cast<float>(text.size()), h = em * 1.5f;
    // The box reaches the full estimated width to both sides of the position, so the width holds
    // whichever side the anchor puts the text on: 10 bytes at an em of 1 give w = 6, a box 12
    // wide.
    Vec2 p = transform().Position().XY();
    out.min = {p.x - w, p.y - h};
    out.max = {p.x + w, p.y + h};
    return true;
}

void TextMesh::Draw(DrawContext& ctx) {
    if (text.empty() || !ctx.textures) return;
    Vec3 s = transform().LossyScale();
    // Output pixels per local unit of the object.
    float pxPerLocal = ctx.PixelsPerUnit() * std::fabs(s.y);
    int pixels = static_cast<int>(std::lround(fontSize / kSpritePixelsPerUnit * pxPerLocal));
    // A size under half a pixel rounds to 0, and there is nothing to lay out.
    if (pixels < 1) return;
    GlyphPages& pages = ctx.textures->Extend<GlyphPages>();
    if (text != laidText || pixels != laidPixels) {
        TextStyle style;
        style.role = font;
        style.pixels = pixels;
        style.wrap = false;
        style.alignment = anchor;
        block = LayoutText(text, style, {0, 0}, &pages);
        laidText = text;
        laidPixels = pixels;
    }
    Vec2 f = AnchorFractions(anchor);
    // Shifts the block so that its anchor point falls on the object's position: fractions of 0.5
    // with a 200 by 40 block give (-100, -20).
    Vec2 origin{-block.size.x * f.x, -block.size.y * f.y};
    Transform& t = transform();
    // Local units of the object per block pixel, along x and y.
    float ppu = ctx.PixelsPerUnit();
    // Dividing by the scale cancels the scale that TransformPoint applies again, so glyphs laid
    // out at output size are not scaled twice. The floor of 1e-6 keeps a flattened object from
    // dividing by zero.
    float perPxX = 1 / (ppu * std::max(1e-6f, std::fabs(s.x))),
          perPxY = 1 / (ppu * std::max(1e-6f, std::fabs(s.y)));
    auto emit = [&](Vec2 offset, Color col) {
        EmitText(
            block, pages, {origin.x + offset.x, origin.y + offset.y},
            [&](float x, float y, float w, float h, float u0, float v0, float u1, float v1) {
                // Block pixels (y down) to the object's local units, then the world.
                auto local = [&](float px, float py) {
                    return t.TransformPoint(Vec3{px * perPxX, -py * perPxY, 0}).XY();
                };
                Vec2 corners[4] = {local(x, y + h), local(x + w, y + h), local(x + w, y), local(x, y)};
                ctx.Quad(corners, u0, v0, u1, v1, col);
            },
            // Glyph pages are white: drawn straight, by their alpha.
            [&](SDL_Texture* tex, const SDL_Surface* picture) {
                ctx.Flush(tex, picture, false, false, true);
            });
    };
    if (outlineColor.a > 0 && outlineWidth > 0) {
        float d = outlineWidth / kSpritePixelsPerUnit * pxPerLocal;
        // Eight copies, 45 degrees apart on a circle of radius d block pixels. They must come
        // before the fill, which covers their middle.
        for (int i = 0; i < 8; ++i) {
            float a = static_cast<float>(i) * 45 * kDegToRad;
            emit({std::cos(a) * d, std::sin(a) * d}, Tinted(outlineColor));
        }
    }
    emit({0, 0}, Tinted(color));
}

ZAN_REGISTER_COMPONENT(TextMesh) {
    // The laid-out block and its keys are not registered here, since Draw works them out from
    // these fields.
    RegisterRendererFields(type);
    type.Field("text", &TextMesh::text)
        .Field("font", &TextMesh::font)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("anchor", &TextMesh::anchor)
        .Field("color", &TextMesh::color)
        .Field("outlineColor", &TextMesh::outlineColor)
        .Field("outlineWidth", &TextMesh::outlineWidth);
}

}  // namespace engine
