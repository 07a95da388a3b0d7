#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class b2Body;

namespace engine {

class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
// Continuous keeps fast bodies (bullets) from passing through thin ones.
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::array<std::pair<std::string_view, RigidbodyType2D>, 3> values{{
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static},
    }};
};
template <>
struct EnumNames<CollisionDetectionMode2D> {
    static constexpr std::array<std::pair<std::string_view, CollisionDetectionMode2D>, 2> values{{
        {"Discrete", CollisionDetectionMode2D::Discrete},
        {"Continuous", CollisionDetectionMode2D::Continuous},
    }};
};
template <>
struct EnumNames<RigidbodySleepMode2D> {
    static constexpr std::array<std::pair<std::string_view, RigidbodySleepMode2D>, 3> values{{
        {"NeverSleep", RigidbodySleepMode2D::NeverSleep},
        {"StartAwake", RigidbodySleepMode2D::StartAwake},
        {"StartAsleep", RigidbodySleepMode2D::StartAsleep},
    }};
};

// A body moved by the physics world. Colliders on its object and on children
// without a body of their own are its shapes. Its transform is written after
// every step; moving the transform by hand teleports it.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    // Settings, read again before every step.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    bool useAutoMass = false;  // mass from the colliders' density instead
    float drag = 0;            // linear damping
    float angularDrag = 0.05f;
    float gravityScale = 1;
    bool freezeRotation = false;
    CollisionDetectionMode2D collisionDetection = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
    // What the body starts with when it is made (data files set these).
    Vec2 initialVelocity;
    float initialAngularVelocity = 0;  // degrees per second

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    Vec2 position() const;
    float rotation() const;  // degrees

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();
    // The mass the world uses now (the colliders' when useAutoMass).
    float CurrentMass() const;

    void Awake() override;
    void OnEnable() override;

private:
    friend class PhysicsSystem;
    // Ensures the body exists; null when the world cannot give one.
    b2Body* Body();

    PhysicsSystem* system = nullptr;
    b2Body* body = nullptr;
    // What the body was made with or last set to, to see changes to the settings.
    RigidbodyType2D appliedType = RigidbodyType2D::Dynamic;
    float appliedMass = -1;
    bool appliedAutoMass = false;
    bool massDirty = true;
    bool badPoseReported = false;
    // The pose last written to the transform; a different one means it was moved by hand.
    Vec2 writtenPosition;
    float writtenRotation = 0;
};

}  // namespace engine
