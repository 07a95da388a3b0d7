/*
 * A rectangular collider, one unit a side by default, whose size is scaled by its object's
 * transform.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

protected:
    void ShapeKey(std::vector<float>& out) const override;
    const b2Shape* BuildShape(const ShapeFrame& frame, ShapeStore& store, std::string& error) const override;
};

}  // namespace engine
