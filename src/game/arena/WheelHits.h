#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
struct Collision2D;
class Light2D;
class Transform;
}  // namespace engine

namespace zantrope {

// What a wheel does when a bullet hits the wheel itself: the same for both families.
struct WheelHits {
    engine::Ref<engine::Light2D> light;  // flashes on a hit
    engine::TemplateRef sparkPrefab;     // shown at the contact point
    bool isDoAnim = false;               // a bounce is running

    // A bullet: it stops counting, the wheel hops, sparks and flashes, and a wheel hit
    // goes on the bus. Anything else is ignored (false).
    bool OnBullet(engine::Transform& wheel, const engine::Collision2D& hit);
    // A short hop; a second one waits until the first has landed.
    void Bounce(engine::Transform& wheel);
};

}  // namespace zantrope
