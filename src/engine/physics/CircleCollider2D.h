/*
 * A round collider, half a unit in radius by default, that stays round under uneven scale.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    void ShapeKey(std::vector<float>& out) const override;
    const b2Shape* BuildShape(const ShapeFrame& frame, ShapeStore& store, std::string& error) const override;
};

}  // namespace engine
