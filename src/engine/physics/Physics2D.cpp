/*
 * Static front for game code: each call goes to the PhysicsSystem of the current world, or to that
 * system's collision matrix, and no state is kept here.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

uint32_t Physics2D::DefaultRaycastLayers() {
    return PhysicsSystem::Current().Matrix().DefaultRaycastLayers();
}

// The default mask is read at each call, so it follows the matrix in use at that moment.
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
    return Raycast(origin, direction, distance, DefaultRaycastLayers());
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    return PhysicsSystem::Current().Raycast(origin, direction, distance, layerMask);
}

Vec2 Physics2D::Gravity() {
    return PhysicsSystem::Current().Gravity();
}

void Physics2D::SetGravity(Vec2 g) {
    PhysicsSystem::Current().SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsSystem::Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    // The matrix stores who collides, the opposite of what is asked here.
    return !PhysicsSystem::Current().Matrix().Collides(a, b);
}

int LayerMask::NameToLayer(std::string_view name) {
    return PhysicsSystem::Current().Matrix().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return PhysicsSystem::Current().Matrix().LayerToName(layer);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // Names on layers 0 and 3 give 1 | 8 = 9; an unknown name yields -1, which must not reach the
    // shift.
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

}  // namespace engine
