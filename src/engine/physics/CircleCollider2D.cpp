/*
 * Builds a Box2D circle from a radius, an offset and the frame's scale, refusing radii that are
 * not positive and finite.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::ShapeKey(std::vector<float>& out) const {
    out.insert(out.end(), {radius, offset.x, offset.y});
}

const b2Shape* CircleCollider2D::BuildShape(const ShapeFrame& frame, ShapeStore& store,
                                            std::string& error) const {
    // A circle stays round: the larger scale wins.
    float r = radius * std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    // The negated test also catches NaN. Radius 0.5 at scale (2, -3) gives 1.5.
    if (!(r > 0) || !std::isfinite(r)) {
        error = "radius " + std::to_string(radius) + " at this scale is not positive";
        return nullptr;
    }
    // The frame's rotation matters only for the offset, as turning a circle changes nothing.
    Vec2 centre = frame.Apply(offset);
    store.circle.m_radius = r;
    store.circle.m_p = {centre.x, centre.y};
    return &store.circle;
}

ZAN_REGISTER_COMPONENT(CircleCollider2D) {
    type.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
