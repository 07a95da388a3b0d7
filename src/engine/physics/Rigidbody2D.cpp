/*
 * Puts a component's face on a Box2D body that PhysicsSystem makes and tracks. Setters and pushes
 * turn away values that are not finite, then go through Body(), which has the system apply pending
 * settings and hand moves first. Getters read the body as it stands and fall back to the starting
 * values or the transform while there is none. Angles are degrees out here and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"

#include "engine/base/Log.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <initializer_list>

namespace engine {

// The system, the body and the applied state are left at their defaults, so a copy never shares
// the original's b2Body. A new setting must be added to this list by hand or copies lose it.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      bodyType(other.bodyType),
      mass(other.mass),
      useAutoMass(other.useAutoMass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      gravityScale(other.gravityScale),
      freezeRotation(other.freezeRotation),
      collisionDetection(other.collisionDetection),
      sleepMode(other.sleepMode),
      initialVelocity(other.initialVelocity),
      initialAngularVelocity(other.initialAngularVelocity) {}

Rigidbody2D::~Rigidbody2D() {
    if (system) system->OnComponentDestroyed(*this);
}

void Rigidbody2D::Awake() {
    PhysicsSystem::Current().Add(*this);
}

// Add runs here as well as in Awake, so it must accept a body it already has.
void Rigidbody2D::OnEnable() {
    PhysicsSystem::Current().Add(*this);
    // Made at once, so forces and velocities set right after adding it take hold.
    Body();
}

namespace {

// A push that is not a number would make the body's pose one, and Box2D asserts on that.
bool Usable(const Rigidbody2D& rb, const char* what, std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) {
            Log::Error("{} on \"{}\": not a number; ignored", what, rb.gameObject().name);
            return false;
        }
    return true;
}

}  // namespace

b2Body* Rigidbody2D::Body() {
    // While inactive or being destroyed, the body is handed back as it is, possibly null, and
    // nothing is refreshed.
    if (!system || IsDestroying() || !IsActiveAndEnabled()) return body;
    // Settings changed since the last step (mass, type...) hold for this push too.
    system->Refresh(*this);
    // Read only after Refresh, which may have just made the body.
    return body;
}

Vec2 Rigidbody2D::velocity() const {
    if (!body) return initialVelocity;
    b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

// Without a body the value becomes the starting velocity, so it isn't lost; forces in the same
// state are dropped.
void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Usable(*this, "SetVelocity", {v.x, v.y})) return;
    if (b2Body* b = Body())
        b->SetLinearVelocity({v.x, v.y});
    else
        initialVelocity = v;
}

float Rigidbody2D::angularVelocity() const {
    return body ? body->GetAngularVelocity() * kRadToDeg : initialAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Usable(*this, "SetAngularVelocity", {degreesPerSecond})) return;
    if (b2Body* b = Body())
        b->SetAngularVelocity(degreesPerSecond * kDegToRad);
    else
        initialAngularVelocity = degreesPerSecond;
}

// Nothing is refreshed here, so a transform moved by hand doesn't show until the system next syncs
// the body.
Vec2 Rigidbody2D::position() const {
    if (!body) return transform().Position().XY();
    b2Vec2 p = body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body ? body->GetAngle() * kRadToDeg : transform().Rotation();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = Usable(*this, "AddForce", {force.x, force.y}) ? Body() : nullptr;
    if (!b) return;
    // An impulse of 10 on a mass of 2 adds 5 to the velocity at once; a force of 10 acts over the
    // next step, adding 0.1 if that lasts 0.02 seconds. The true wakes a sleeping body, which
    // would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        b->ApplyForceToCenter({force.x, force.y}, true);
}

// Off the centre of mass this also turns the body: (0, 10) applied 2 to the right of it gives a
// torque of 20.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    bool usable = Usable(*this, "AddForceAtPosition", {force.x, force.y, worldPoint.x, worldPoint.y});
    b2Body* b = usable ? Body() : nullptr;
    if (!b) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulse({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
    else
        b->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = Usable(*this, "AddTorque", {torque}) ? Body() : nullptr;
    if (!b) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyAngularImpulse(torque, true);
    else
        b->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsSleeping() const {
    return body ? !body->IsAwake() : sleepMode == RigidbodySleepMode2D::StartAsleep;
}

void Rigidbody2D::Sleep() {
    // Box2D also clears the body's velocities and pending forces when it is put to sleep.
    if (b2Body* b = Body()) b->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = Body()) b->SetAwake(true);
}

// Without a body this is the mass setting, even with useAutoMass on.
float Rigidbody2D::CurrentMass() const {
    return body ? body->GetMass() : mass;
}

// The velocity names are bound to the starting values, not to the live body's motion.
ZAN_REGISTER_COMPONENT(Rigidbody2D) {
    type.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("useAutoMass", &Rigidbody2D::useAutoMass)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation)
        .Field("collisionDetection", &Rigidbody2D::collisionDetection)
        .Field("sleepMode", &Rigidbody2D::sleepMode)
        .Field("velocity", &Rigidbody2D::initialVelocity)
        .Field("angularVelocity", &Rigidbody2D::initialAngularVelocity)
        .Method("WakeUp", &Rigidbody2D::WakeUp)
        .Method("Sleep", &Rigidbody2D::Sleep);
}

}  // namespace engine
