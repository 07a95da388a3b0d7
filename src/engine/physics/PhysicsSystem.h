#pragma once

#include "engine/base/Math.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/RaycastHit2D.h"

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Rigidbody2D;

// The world's Box2D world. Before every step it brings bodies and shapes in line
// with the objects (new, changed, disabled, moved by hand); after it, it writes
// dynamic and kinematic poses back and delivers the step's contact callbacks.
// Nothing of ours runs inside a Box2D callback.
class PhysicsSystem : public WorldSystem {
public:
    int Order() const override { return SystemOrder::Physics; }
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The current world's physics, added to it on first use.
    static PhysicsSystem& Current();

    void FixedStep(float dt) override;
    void OnComponentDestroyed(Component& component) override;

    Vec2 Gravity() const;
    void SetGravity(Vec2 g);
    const CollisionMatrix& Matrix() const { return matrix; }
    // Takes effect for contacts from the next step on.
    void SetMatrix(const CollisionMatrix& m);
    void IgnoreLayerCollision(int a, int b, bool ignore = true);

    // Brings Box2D in line with the objects now (the steps do this themselves).
    void SyncTransforms();
    // The nearest collider on layers in `layerMask` along the ray; `distance` <= 0
    // or infinite means as far as the world goes.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);

    bool queriesHitTriggers = true;
    int velocityIterations = 8;
    int positionIterations = 3;

    b2World& Box2DWorld() { return *world; }

    // Called by the components.
    void Add(Collider2D& collider);
    void Add(Rigidbody2D& body);
    b2Body* EnsureBody(Rigidbody2D& body);
    // Applies the body's settings and hand moves now.
    void Refresh(Rigidbody2D& body);

private:
    class Listener;
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        bool begin;
        bool trigger;
        Collider2D* a;  // null: voided
        Collider2D* b;
        uint64_t key;
        Vec2 relativeVelocity;     // b's minus a's
        ContactPoint2D points[2];  // normals from a to b
        int pointCount;
    };
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        bool trigger;
        uint64_t since;  // the step it began in
    };

    static uint64_t Key(const Collider2D& a, const Collider2D& b);
    void Remove(Collider2D& collider);
    void Remove(Rigidbody2D& body);
    void SyncBody(Rigidbody2D& rb, float dt);
    void SyncCollider(Collider2D& c);
    void DropFixture(Collider2D& c);
    void DropOwnBody(Collider2D& c);
    void UpdateMass(Rigidbody2D& rb);
    void WriteBack();
    void DeliverEvents();
    void Deliver(const Event& e, Phase phase);
    void EndMuted(uint64_t key);
    Rigidbody2D* FindRigidbody(const Collider2D& c) const;

    std::unique_ptr<b2World> world;
    std::unique_ptr<Listener> listener;
    CollisionMatrix matrix;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Event> events;
    std::map<uint64_t, Pair> pairs;
    std::vector<uint64_t> stayKeys;
    std::vector<float> keyScratch;
    ShapeStore shapeStore;
    uint32_t nextColliderId = 1;
    uint64_t stepCount = 0;
    bool stepping = false;  // inside b2World::Step: contact changes are events
};

}  // namespace engine
