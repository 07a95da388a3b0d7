#pragma once

#include "engine/base/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;

// The first collider a ray met; empty when it met none.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // of the cast's length

    explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace engine
