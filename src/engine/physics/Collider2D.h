#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <string>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

// Where a collider's own points go in its body's frame: position and rotation
// (degrees) relative to the body, and the collider's world scale.
struct ShapeFrame {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};

    Vec2 Apply(Vec2 local) const {
        return position + Vec2{local.x * scale.x, local.y * scale.y}.Rotated(rotation);
    }
    bool operator==(const ShapeFrame&) const = default;
};

// Room for the shape a collider builds.
struct ShapeStore {
    b2CircleShape circle;
    b2PolygonShape polygon;
};

// A shape of the physics world. It belongs to the nearest Rigidbody2D on its
// object or a parent; without one it has a body of its own that follows its
// transform before every step.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset;
    bool isTrigger = false;
    float density = 1;
    float friction = 0.4f;
    float bounciness = 0;

    // The body this collider is a shape of now, if any.
    Rigidbody2D* attachedRigidbody() const { return rigidbody; }
    // Whether the world point lies inside (after the last sync).
    bool OverlapPoint(Vec2 worldPoint) const;

    void Awake() override;
    void OnEnable() override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other);

    // Appends the numbers that define the shape, to see when it must be rebuilt.
    virtual void ShapeKey(std::vector<float>& out) const = 0;
    // Builds the shape in body space into `store`. Returns null, with `error` set,
    // when it cannot be built.
    virtual const b2Shape* BuildShape(const ShapeFrame& frame, ShapeStore& store,
                                      std::string& error) const = 0;

private:
    friend class PhysicsSystem;

    PhysicsSystem* system = nullptr;
    uint32_t id = 0;
    b2Fixture* fixture = nullptr;
    b2Body* ownBody = nullptr;  // when no Rigidbody2D carries it
    Rigidbody2D* rigidbody = nullptr;
    std::vector<float> builtKey;
    ShapeFrame builtFrame;
    bool builtTrigger = false;
    bool shapeFailed = false;  // the error is logged once, until the shape changes
    int layer = 0;             // the object's layer, as the contact filter reads it
    bool badPoseReported = false;
};

}  // namespace engine
