/*
 * Ties a collider to the physics system: Awake and OnEnable add it, the destructor reports it
 * gone, and point tests go to its fixture.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"

#include <box2d/b2_fixture.h>

namespace engine {

// Copies the settings only. The system, fixture and body stay null, so two colliders never share
// one fixture.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      offset(other.offset),
      isTrigger(other.isTrigger),
      density(other.density),
      friction(other.friction),
      bounciness(other.bounciness) {}

Collider2D::~Collider2D() {
    // Normally the world has already told the system; this covers a system torn down first.
    if (system) system->OnComponentDestroyed(*this);
}

void Collider2D::Awake() {
    PhysicsSystem::Current().Add(*this);
}

void Collider2D::OnEnable() {
    // Awake makes the same call, so Add may be given a collider it already has.
    PhysicsSystem::Current().Add(*this);
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    // False while no fixture is built.
    return fixture && fixture->TestPoint({worldPoint.x, worldPoint.y});
}

ZAN_REGISTER_COMPONENT(Collider2D) {
    type.Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("density", &Collider2D::density)
        .Field("friction", &Collider2D::friction)
        .Field("bounciness", &Collider2D::bounciness);
}

}  // namespace engine
