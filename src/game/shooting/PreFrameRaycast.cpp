/*
 * Each Update overwrites hitInfo, misses included, so readers of GetHitInfo see the latest cast
 * only; a copy starts with tr null and takes its own transform.
 */
#include "game/shooting/PreFrameRaycast.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"

namespace zantrope {

void PreFrameRaycast::Awake() {
    tr = &transform();
}

void PreFrameRaycast::Update() {
    if (!tr) tr = &transform();
    hitInfo = engine::Physics2D::Raycast(tr->Position().XY(), tr->Up());
}

ZAN_REGISTER_COMPONENT(PreFrameRaycast) {
    type.Field("groundLayer", &PreFrameRaycast::groundLayer);
}

}  // namespace zantrope
