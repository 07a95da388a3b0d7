/*
 * Draws a sprite as a textured quad. The picture's natural size gives a rectangle around the
 * object's origin, the transform carries its corners into the world, and both the bounds and the
 * drawing start from those corners. The texture is chosen by the quad's size on screen, with a
 * plain coloured quad when there is none.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace engine {

const Sprite* SpriteRenderer::Picture() const {
    // The path is a public field that can change without SetSprite, so it is compared on each
    // call.
    if (!cached || cachedPath != sprite.path) {
        cached = Sprite::Get(sprite.path);
        cachedPath = sprite.path;
    }
    return cached;
}

Vec2 SpriteRenderer::Size() const {
    if (sprite.Empty()) return {};
    const Sprite* s = Picture();
    return {s->Width() / kSpritePixelsPerUnit, s->Height() / kSpritePixelsPerUnit};
}

void SpriteRenderer::Corners(Vec2 out[4]) const {
    Vec2 half = Size() * 0.5f;
    const Transform& t = gameObject().transform();
    out[0] = t.TransformPoint({-half.x, -half.y, 0}).XY();
    out[1] = t.TransformPoint({half.x, -half.y, 0}).XY();
    out[2] = t.TransformPoint({half.x, half.y, 0}).XY();
    out[3] = t.TransformPoint({-half.x, half.y, 0}).XY();
}

// The upright box around the corners, larger than the picture when it is rotated: a unit square
// turned 45 degrees gives about 1.41 x 1.41. Without a sprite, out is left untouched.
bool SpriteRenderer::WorldBounds(Bounds2D& out) const {
    if (sprite.Empty()) return false;
    Vec2 c[4];
    Corners(c);
    out.min = out.max = c[0];
    for (int i = 1; i < 4; ++i) {
        out.min = {std::min(out.min.x, c[i].x), std::min(out.min.y, c[i].y)};
        out.max = {std::max(out.max.x, c[i].x), std::max(out.max.y, c[i].y)};
    }
    return true;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    // A sprite faded out (a frost overlay at rest) costs a whole blit for nothing.
    if (sprite.Empty() || Tinted(color).a <= 0) return;
    Vec2 c[4];
    Corners(c);
    const Sprite* s = Picture();
    SDL_Texture* texture = nullptr;
    if (s->Ok() && SortingLayerIndex() >= 0) {
        // Edge lengths follow scale but not rotation, so a spinning sprite keeps its texture: 2.4
        // units at 50 pixels per unit ask for 120.
        float w = (c[1] - c[0]).Length() * ctx.PixelsPerUnit();
        float h = (c[3] - c[0]).Length() * ctx.PixelsPerUnit();
        texture = ctx.textures->ForSprite(*s, w, h);
    }
    if (!texture) {
        ctx.SolidQuad(c, kPlaceholderColor);
        return;
    }
    // Flipping swaps the texture coordinates, u running from 1 to 0, and leaves the corners where
    // they are.
    float u0 = flipX ? 1.0f : 0.0f, v0 = flipY ? 1.0f : 0.0f;
    ctx.Quad(c, u0, v0, 1 - u0, 1 - v0, Tinted(color));
    ctx.Flush(texture, Additive());
}

ZAN_REGISTER_COMPONENT(SpriteRenderer) {
    RegisterRendererFields(type);
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Field("color", &SpriteRenderer::color);
    type.Field("flipX", &SpriteRenderer::flipX);
    type.Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
