/*
 * Builds a Box2D polygon for a rectangle from its size, offset and the frame's scale and rotation,
 * and refuses sizes too small or not finite.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace engine {

void BoxCollider2D::ShapeKey(std::vector<float>& out) const {
    out.insert(out.end(), {size.x, size.y, offset.x, offset.y});
}

const b2Shape* BoxCollider2D::BuildShape(const ShapeFrame& frame, ShapeStore& store,
                                         std::string& error) const {
    // SetAsBox takes half sizes; a mirrored axis gives the same box.
    float hx = 0.5f * size.x * std::fabs(frame.scale.x);
    float hy = 0.5f * size.y * std::fabs(frame.scale.y);
    // Box2D needs some area to give the box a mass and a centre.
    constexpr float kMinHalf = 0.001f;
    // Written as a negated test so that NaN fails too. Size 1 at scale 0.001 gives a half of
    // 0.0005 and is refused.
    if (!(hx >= kMinHalf && hy >= kMinHalf) || !std::isfinite(hx) || !std::isfinite(hy)) {
        error = "size (" + std::to_string(size.x) + ", " + std::to_string(size.y) +
                ") at this scale is too small";
        return nullptr;
    }
    Vec2 centre = frame.Apply(offset);
    store.polygon.SetAsBox(hx, hy, {centre.x, centre.y}, frame.rotation * kDegToRad);
    return &store.polygon;
}

ZAN_REGISTER_COMPONENT(BoxCollider2D) {
    type.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}

}  // namespace engine
