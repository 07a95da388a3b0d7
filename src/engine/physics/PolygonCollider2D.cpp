/*
 * Turns a list of corner points into the convex polygon that Box2D collides with. BuildShape
 * places the points in the frame, drops near duplicates, wraps the rest in a hull and checks
 * corner count and area before Box2D sees them; on failure it returns null with the reason in
 * error. Dents in the outline are filled in by the hull.
 */
#include "engine/physics/private/PolygonCollider2D.h"

#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull, counter-clockwise, without collinear or welded points, so that
// Box2D's own hull (which asserts on degenerate input) always succeeds.
std::vector<Vec2> Hull(std::vector<Vec2> p) {
    // Sorted by x, then y, one pass forward builds the lower side and one pass back the upper.
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // t keeps the pops out of the finished lower side. The unit square ends as (0,0), (1,0),
    // (1,1), (0,1), (0,0); the repeated start is cut off below.
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

}  // namespace

void PolygonCollider2D::ShapeKey(std::vector<float>& out) const {
    out.insert(out.end(), {offset.x, offset.y});
    for (Vec2 p : points) out.insert(out.end(), {p.x, p.y});
}

const b2Shape* PolygonCollider2D::BuildShape(const ShapeFrame& frame, ShapeStore& store,
                                             std::string& error) const {
    std::vector<Vec2> world;
    for (Vec2 p : points) {
        Vec2 q = frame.Apply(p + offset);
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
            error = "a point is not a finite number";
            return nullptr;
        }
        // Points closer than Box2D's weld distance count as one.
        constexpr float kWeld = 0.5f * b2_linearSlop;
        bool welded =
            std::any_of(world.begin(), world.end(), [&](Vec2 w) { return (w - q).Length() < kWeld; });
        if (!welded) world.push_back(q);
    }
    std::vector<Vec2> hull = world.size() >= 3 ? Hull(world) : world;
    if (hull.size() < 3) {
        error = "the points enclose no area";
        return nullptr;
    }
    if (hull.size() > b2_maxPolygonVertices) {
        error = "the outline has " + std::to_string(hull.size()) + " corners; at most " +
                std::to_string(b2_maxPolygonVertices) + " are allowed";
        return nullptr;
    }
    // The fan's cross products add up to twice the area: the unit square gives 2, and the limit
    // stands for 0.000005 square units.
    float area = 0;
    for (size_t i = 1; i + 1 < hull.size(); ++i) area += Cross(hull[0], hull[i], hull[i + 1]);
    if (area < 1e-5f) {
        error = "the points enclose almost no area";
        return nullptr;
    }
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) v[i] = {hull[i].x, hull[i].y};
    // The shape lives in the store, so the next polygon built there overwrites it.
    store.polygon.Set(v, static_cast<int32>(hull.size()));
    return &store.polygon;
}

ZAN_REGISTER_COMPONENT(PolygonCollider2D) {
    type.Base<Collider2D>().Field("points", &PolygonCollider2D::points);
}

}  // namespace engine
