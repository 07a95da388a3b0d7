/*
 * Draws a light as a glow texture stretched over a square around the object and added to what is
 * already there. WorldBounds both sizes that square and decides whether there is anything to draw,
 * so Draw starts from it.
 */
#include "engine/render/Light2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace engine {

bool Light2D::WorldBounds(Bounds2D& out) const {
    if (radius <= 0 || intensity <= 0) return false;
    Vec2 c = gameObject().transform().Position().XY();
    out = {c - Vec2{radius, radius}, c + Vec2{radius, radius}};
    return true;
}

void Light2D::Draw(DrawContext& ctx) {
    Bounds2D b;
    if (!WorldBounds(b)) return;
    Vec2 corners[4] = {b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}};
    if (SortingLayerIndex() < 0) {
        ctx.SolidQuad(corners, kPlaceholderColor);
        return;
    }
    SDL_Texture* glow = ctx.textures->Glow();
    if (!glow) return;
    Color tint = Tinted(color);
    // Added black is no light: the wheel's lamp between flashes.
    if (tint.r <= 0 && tint.g <= 0 && tint.b <= 0) return;
    // Added light cannot exceed full brightness per pass: brighter lights add
    // more passes.
    float left = intensity * tint.a;
    // Each pass adds at most the full tint: a strength of 2.5 gives passes of 1, 1 and 0.5. What
    // is left after eight passes is dropped, so a strength above 8 looks no brighter.
    for (int pass = 0; left > 0.002f && pass < 8; ++pass) {
        float k = std::min(left, 1.0f);
        ctx.Quad(corners, 0, 0, 1, 1, Color{tint.r * k, tint.g * k, tint.b * k, 1});
        left -= k;
    }
    ctx.Flush(glow, true);
}

ZAN_REGISTER_COMPONENT(Light2D) {
    RegisterRendererFields(type);
    type.Field("color", &Light2D::color);
    type.Field("intensity", &Light2D::intensity);
    type.Field("radius", &Light2D::radius);
}

}  // namespace engine
