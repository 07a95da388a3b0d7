#pragma once

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

// A convex outline of 3 to 8 points (the hull of the points given).
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};

protected:
    void ShapeKey(std::vector<float>& out) const override;
    const b2Shape* BuildShape(const ShapeFrame& frame, ShapeStore& store, std::string& error) const override;
};

}  // namespace engine
