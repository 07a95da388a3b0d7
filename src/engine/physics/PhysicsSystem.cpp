// Box2D behind one world system. In this file, in order:
//   shapes            collider poses and Box2D shapes from the components
//   membership        bodies and colliders joining and leaving
//   keeping Box2D in line with the objects   settings and poses before each step
//   stepping and callbacks   the step, contacts recorded and delivered in order
//   queries           ray casts
#include "engine/physics/PhysicsSystem.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Stands in for an endless ray, as Box2D needs a finite end point. Longer requests are cut to it
// as well.
constexpr float kMaxRayLength = 1e5f;

// SyncCollider stores the collider's address in the fixture's user data; this reads it back, and
// gives null for a fixture that carries none.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// z is left out because it is not handed to Box2D.
bool Finite(Vec3 p, float r) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(r);
}

// Box2D asserts on a pose that is not a number: such a pose is refused, once a message.
bool PoseUsable(const GameObject& o, Vec3 p, float r, bool& reported) {
    if (Finite(p, r)) {
        // A good pose arms the message again, so an object that goes bad a second time is reported
        // a second time.
        reported = false;
        return true;
    }
    if (!reported)
        Log::Error("\"{}\" has a position or rotation that is not a number; its body stays put", o.name);
    reported = true;
    return false;
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// The collider object's origin and rotation in the frame of `bodyObject`, an
// ancestor, from local values only: a turning body does not change them.
void RelativePose(const GameObject& o, const GameObject& bodyObject, Vec2& position, float& rotation) {
    // Recurses up to the body's object, then adds each level's local position on the way back,
    // scaled by the parent's world scale and turned by the rotation gathered so far. With a body
    // of scale 2, a child at (1, 0) turned by 180 degrees and its own child at (0.5, 0), the child
    // lies at (2, 0) and the grandchild at (2, 0) + (-1, 0) = (1, 0). `bodyObject` must be an
    // ancestor, as the walk ends only there.
    const GameObject* parent = o.Parent();
    const Transform& t = o.transform();
    if (parent == &bodyObject) {
        Vec3 s = bodyObject.transform().LossyScale();
        position = {t.localPosition.x * s.x, t.localPosition.y * s.y};
        rotation = t.localRotation;
        return;
    }
    Vec2 parentPosition;
    float parentRotation = 0;
    RelativePose(*parent, bodyObject, parentPosition, parentRotation);
    Vec3 s = parent->transform().LossyScale();
    position =
        parentPosition + Vec2{t.localPosition.x * s.x, t.localPosition.y * s.y}.Rotated(parentRotation);
    rotation = parentRotation + t.localRotation;
}

}  // namespace

// Box2D's hooks. They only record: our callbacks run after the step.
class PhysicsSystem::Listener : public b2ContactListener,
                                public b2ContactFilter,
                                public b2DestructionListener {
public:
    explicit Listener(PhysicsSystem& s) : system(s) {}

    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

    // Replaces Box2D's own category bits with the layer matrix. It reads the layer that
    // SyncCollider copied into the collider, so a changed object layer counts from the next sync.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        return !a || !b || system.matrix.Collides(a->layer, b->layer);
    }

    void SayGoodbye(b2Joint*) override {}
    // Box2D calls this for fixtures that go down with their body, but not for those removed by
    // DestroyFixture. Without it the collider would keep a pointer to a freed fixture.
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = ColliderOf(fixture)) c->fixture = nullptr;
    }

private:
    // Copies all that the callbacks will need while the contact is valid, because Box2D may have
    // freed it by the time the events are delivered.
    void Record(b2Contact* contact, bool begin) {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        uint64_t key = Key(*a, *b);
        // `stepping` is set only around the world's Step, which is how a contact ended by the
        // simulation is told from one ended by a sync or a removal.
        if (!system.stepping) {
            // Our own change (a shape removed, a body disabled): the contact just ends.
            if (!begin) system.EndMuted(key);
            return;
        }
        Event e{};
        e.begin = begin;
        e.a = a;
        e.b = b;
        e.key = key;
        e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        // Triggers have no contact points and an ending contact has none left, so both keep a
        // point count of 0.
        if (begin && !e.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            e.pointCount = contact->GetManifold()->pointCount;
            for (int i = 0; i < e.pointCount; ++i)
                e.points[i] = {FromB2(wm.points[i]), FromB2(wm.normal), wm.separations[i]};
            b2Body* ba = contact->GetFixtureA()->GetBody();
            b2Body* bb = contact->GetFixtureB()->GetBody();
            // Measured at the first contact point, so that spin counts too. The value is B's
            // velocity minus A's, a sign that Deliver relies on.
            b2Vec2 at = e.pointCount > 0 ? wm.points[0] : ba->GetWorldCenter();
            e.relativeVelocity =
                FromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
        }
        system.events.push_back(e);
    }

    PhysicsSystem& system;
};

PhysicsSystem::PhysicsSystem()
    : world(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener(std::make_unique<Listener>(*this)),
      matrix(CollisionMatrix::LoadDefault()) {
    // One object fills all three roles. The world keeps plain pointers to it, so it has to live
    // for as long as they are set.
    world->SetContactListener(listener.get());
    world->SetContactFilter(listener.get());
    world->SetDestructionListener(listener.get());
}

// Every registered component loses its pointers into the world before the world goes, so none can
// reach a freed body afterwards. The contact and destruction hooks are detached first, so nothing
// calls back into a system that is being taken apart.
PhysicsSystem::~PhysicsSystem() {
    for (Collider2D* c : colliders) {
        c->system = nullptr;
        c->fixture = nullptr;
        c->ownBody = nullptr;
        c->rigidbody = nullptr;
    }
    for (Rigidbody2D* rb : bodies) {
        rb->system = nullptr;
        rb->body = nullptr;
    }
    world->SetContactListener(nullptr);
    world->SetDestructionListener(nullptr);
    world.reset();
}

// Made on first use for the current world, which then owns it; later calls find the same one.
PhysicsSystem& PhysicsSystem::Current() {
    World& w = World::Current();
    if (auto* s = w.GetSystem<PhysicsSystem>()) return *s;
    return static_cast<PhysicsSystem&>(w.AddSystem(std::make_unique<PhysicsSystem>()));
}

// Box2D may name the two fixtures in either order, so the smaller id goes into the high half: ids
// 7 and 3 give (3 << 32) | 7 both ways. The ids are widened to 64 bits before the shift, which
// would lose them otherwise.
uint64_t PhysicsSystem::Key(const Collider2D& a, const Collider2D& b) {
    uint64_t lo = std::min(a.id, b.id), hi = std::max(a.id, b.id);
    return (lo << 32) | hi;
}

Vec2 PhysicsSystem::Gravity() const {
    return FromB2(world->GetGravity());
}

void PhysicsSystem::SetGravity(Vec2 g) {
    world->SetGravity(ToB2(g));
}

void PhysicsSystem::SetMatrix(const CollisionMatrix& m) {
    matrix = m;
    // Existing contacts are checked against the new matrix on the next step.
    for (Collider2D* c : colliders)
        if (c->fixture) c->fixture->Refilter();
}

// Works on a copy and goes through SetMatrix, because that also has the existing contacts checked
// again.
void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    CollisionMatrix m = matrix;
    m.SetCollides(a, b, !ignore);
    SetMatrix(m);
}

// ---- membership ----

void PhysicsSystem::Add(Collider2D& c) {
    // Adding a collider again changes nothing. Its fixture is not made here but by the next sync,
    // once the body it belongs to is known.
    if (c.system) return;
    c.system = this;
    c.id = nextColliderId++;
    colliders.push_back(&c);
}

void PhysicsSystem::Add(Rigidbody2D& rb) {
    if (rb.system) return;
    rb.system = this;
    bodies.push_back(&rb);
}

// Makes the Box2D body from the component's present fields, once; later changes to the fields
// reach it through SyncBody.
b2Body* PhysicsSystem::EnsureBody(Rigidbody2D& rb) {
    if (rb.body) return rb.body;
    Transform& t = rb.transform();
    Vec3 p = t.Position();
    float r = t.Rotation();
    // The body starts at the origin instead. That is also what gets recorded as written, so
    // SyncBody sees a difference from the transform and tries again until the pose is usable.
    if (!PoseUsable(rb.gameObject(), p, r, rb.badPoseReported)) p = {}, r = 0;
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = {p.x, p.y};
    def.angle = r * kDegToRad;
    def.linearVelocity = ToB2(rb.initialVelocity);
    def.angularVelocity = rb.initialAngularVelocity * kDegToRad;
    def.linearDamping = rb.drag;
    def.angularDamping = rb.angularDrag;
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.freezeRotation;
    def.bullet = rb.collisionDetection == CollisionDetectionMode2D::Continuous;
    def.allowSleep = rb.sleepMode != RigidbodySleepMode2D::NeverSleep;
    def.awake = rb.sleepMode != RigidbodySleepMode2D::StartAsleep;
    rb.body = world->CreateBody(&def);
    rb.appliedType = rb.bodyType;
    // Records the pose Box2D now has, so the next SyncBody does not mistake it for a move by hand.
    rb.writtenPosition = {p.x, p.y};
    rb.writtenRotation = r;
    rb.massDirty = true;
    // No shape is attached yet. Attaching one marks the mass dirty again, and the UpdateMass after
    // that counts it.
    UpdateMass(rb);
    return rb.body;
}

void PhysicsSystem::OnComponentDestroyed(Component& component) {
    if (auto* c = dynamic_cast<Collider2D*>(&component)) {
        if (c->system == this) Remove(*c);
    } else if (auto* rb = dynamic_cast<Rigidbody2D*>(&component)) {
        if (rb->system == this) Remove(*rb);
    }
}

// The fixture goes first, while c.rigidbody is still set, so that the body's mass is marked for
// recomputing. Then the pair table and the waiting events forget the collider, or a later stay or
// exit would name a dead object.
void PhysicsSystem::Remove(Collider2D& c) {
    DropFixture(c);
    DropOwnBody(c);
    std::erase_if(pairs, [&](const auto& kv) { return kv.second.a == &c || kv.second.b == &c; });
    // Voided and not erased, because DeliverEvents may be walking this list by index when a
    // callback leads here.
    for (Event& e : events)
        if (e.a == &c || e.b == &c) e.a = e.b = nullptr;
    std::erase(colliders, &c);
    c.system = nullptr;
    c.rigidbody = nullptr;
}

void PhysicsSystem::Remove(Rigidbody2D& rb) {
    if (rb.body) {
        // Its shapes go with it; their colliders find a new body on the next sync.
        world->DestroyBody(rb.body);
        rb.body = nullptr;
    }
    // The listener cleared the fixture pointers while the body was destroyed; the body pointers
    // are cleared here, as FindRigidbody and DropFixture would otherwise read a component that is
    // gone.
    for (Collider2D* c : colliders)
        if (c->rigidbody == &rb) c->rigidbody = nullptr;
    std::erase(bodies, &rb);
    rb.system = nullptr;
}

void PhysicsSystem::DropFixture(Collider2D& c) {
    if (!c.fixture) return;
    // Destroying the fixture ends its contacts at once. They arrive in Listener::Record outside a
    // step and go to EndMuted, so the pairs vanish without an exit callback.
    c.fixture->GetBody()->DestroyFixture(c.fixture);
    c.fixture = nullptr;
    if (c.rigidbody) c.rigidbody->massDirty = true;
}

void PhysicsSystem::DropOwnBody(Collider2D& c) {
    if (!c.ownBody) return;
    // The fixture goes down with the body. One that sits on a Rigidbody2D's body is left alone.
    if (c.fixture && c.fixture->GetBody() == c.ownBody) c.fixture = nullptr;
    world->DestroyBody(c.ownBody);
    c.ownBody = nullptr;
}

// Forgets a contact that ended through a change of our own; neither side gets an exit callback for
// it.
void PhysicsSystem::EndMuted(uint64_t key) {
    pairs.erase(key);
    // A begin still waiting for delivery would bring back a contact that is gone.
    for (Event& e : events)
        if (e.key == key) e.a = e.b = nullptr;
}

// ---- keeping Box2D in line with the objects ----

Rigidbody2D* PhysicsSystem::FindRigidbody(const Collider2D& c) const {
    // A body that is disabled, being destroyed or registered elsewhere is passed over, so its
    // colliders move on to a body further up or to one of their own.
    auto usable = [this](const Rigidbody2D* rb) {
        return rb && rb->system == this && rb->IsActiveAndEnabled() && !rb->IsDestroying();
    };
    // The usual case: the body sits on the collider's own object.
    if (usable(c.rigidbody) && &c.rigidbody->gameObject() == &c.gameObject()) return c.rigidbody;
    // Starts at the collider's own object and goes up, so the nearest usable body wins.
    for (const GameObject* o = &c.gameObject(); o; o = o->Parent())
        for (auto& comp : o->Components())
            if (auto* rb = ComponentCast<Rigidbody2D>(comp.get()); usable(rb)) return rb;
    return nullptr;
}

// Carries the component's fields over to Box2D. Each setter is called only on a difference,
// because several have side effects, such as recomputing the mass or placing the shapes anew.
void PhysicsSystem::SyncBody(Rigidbody2D& rb, float /*dt*/) {
    bool wanted = rb.IsActiveAndEnabled() && !rb.IsDestroying();
    if (!wanted) {
        // Disabled and not destroyed, so the body still has its velocity when it is switched on
        // again.
        if (rb.body && rb.body->IsEnabled()) rb.body->SetEnabled(false);
        return;
    }
    b2Body* body = EnsureBody(rb);
    Transform& t = rb.transform();
    Vec3 p = t.Position();
    float r = t.Rotation();
    // The written pose is the one last exchanged with Box2D. A difference therefore means that
    // something other than the simulation moved the transform, and the body is set there; an
    // untouched body keeps its own course.
    bool moved = p.x != rb.writtenPosition.x || p.y != rb.writtenPosition.y || r != rb.writtenRotation;
    if (moved && PoseUsable(rb.gameObject(), p, r, rb.badPoseReported)) {
        body->SetTransform({p.x, p.y}, r * kDegToRad);
        rb.writtenPosition = {p.x, p.y};
        rb.writtenRotation = r;
    }
    // Enabled after the pose is set, so its shapes enter the world at the new place and not at the
    // old one.
    if (!body->IsEnabled()) body->SetEnabled(true);
    if (rb.appliedType != rb.bodyType) {
        body->SetType(ToB2(rb.bodyType));
        rb.appliedType = rb.bodyType;
        // Changing the type makes Box2D recompute the mass from the shapes, which drops the mass
        // set by UpdateMass, so it has to be applied again. The same goes for fixed rotation
        // below.
        rb.massDirty = true;
    }
    if (body->GetGravityScale() != rb.gravityScale) body->SetGravityScale(rb.gravityScale);
    if (body->GetLinearDamping() != rb.drag) body->SetLinearDamping(rb.drag);
    if (body->GetAngularDamping() != rb.angularDrag) body->SetAngularDamping(rb.angularDrag);
    if (body->IsFixedRotation() != rb.freezeRotation) {
        body->SetFixedRotation(rb.freezeRotation);
        rb.massDirty = true;
    }
    bool bullet = rb.collisionDetection == CollisionDetectionMode2D::Continuous;
    if (body->IsBullet() != bullet) body->SetBullet(bullet);
    bool sleepAllowed = rb.sleepMode != RigidbodySleepMode2D::NeverSleep;
    if (body->IsSleepingAllowed() != sleepAllowed) body->SetSleepingAllowed(sleepAllowed);
    if (rb.mass != rb.appliedMass || rb.useAutoMass != rb.appliedAutoMass) rb.massDirty = true;
}

// Brings a single body up to date outside the regular sync. Its colliders are not synced, so a
// shape changed in the meantime is not counted yet.
void PhysicsSystem::Refresh(Rigidbody2D& rb) {
    SyncBody(rb, 0);
    UpdateMass(rb);
}

void PhysicsSystem::UpdateMass(Rigidbody2D& rb) {
    if (!rb.body || !rb.massDirty) return;
    // Flag and applied values are settled before the early return below, or SyncBody would find a
    // difference and mark an automatic mass dirty every time.
    rb.massDirty = false;
    rb.appliedMass = rb.mass;
    rb.appliedAutoMass = rb.useAutoMass;
    // Gives the mass that follows from the shapes' densities. With automatic mass that is the
    // result; otherwise it supplies the centre and the spread that are scaled to the wanted mass.
    rb.body->ResetMassData();
    if (rb.useAutoMass || rb.body->GetType() != b2_dynamicBody) return;
    b2MassData md;
    rb.body->GetMassData(&md);
    // Box2D would turn a mass of zero or less into 1, so a tiny positive one is used.
    float mass = rb.mass > 0 ? rb.mass : 1e-4f;
    float centreSq = b2Dot(md.center, md.center);
    float aboutCentre = md.I - md.mass * centreSq;
    // The test avoids a division by zero for a body whose shapes weigh nothing.
    float ratio = md.mass > 0 ? mass / md.mass : 1;
    md.I = aboutCentre * ratio + mass * centreSq;
    md.mass = mass;
    rb.body->SetMassData(&md);
}

// Finds the body that should carry the collider, builds or reshapes the fixture when the shape's
// numbers or frame have changed, and then updates the plain settings. Bodies must be synced before
// this and masses after it, as SyncTransforms does, since a change of shape only marks the mass
// dirty here.
void PhysicsSystem::SyncCollider(Collider2D& c) {
    bool wanted = c.IsActiveAndEnabled() && !c.IsDestroying();
    if (!wanted) {
        DropFixture(c);
        DropOwnBody(c);
        return;
    }
    Rigidbody2D* rb = FindRigidbody(c);
    Transform& t = c.transform();
    Vec3 scale = t.LossyScale();
    // Position and rotation stay zero when the body sits on the collider's own object, or is its
    // own body, because the body's pose already holds them. The scale is needed in every case, as
    // Box2D bodies have none.
    ShapeFrame frame{{}, 0, {scale.x, scale.y}};
    b2Body* target = nullptr;
    if (rb) {
        DropOwnBody(c);
        target = EnsureBody(*rb);
        if (&rb->gameObject() != &c.gameObject())
            RelativePose(c.gameObject(), rb->gameObject(), frame.position, frame.rotation);
    } else {
        Vec3 p = t.Position();
        float rotation = t.Rotation();
        // With no usable pose the collider leaves the world, and it comes back on the first sync
        // that finds numbers again.
        if (!PoseUsable(c.gameObject(), p, rotation, c.badPoseReported)) {
            DropFixture(c);
            DropOwnBody(c);
            return;
        }
        float angle = rotation * kDegToRad;
        if (!c.ownBody) {
            // Moved by its transform: kinematic, placed anew before every step.
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position = {p.x, p.y};
            def.angle = angle;
            c.ownBody = world->CreateBody(&def);
        } else {
            // The angle is computed from the rotation in the same way each time, so an exact
            // comparison holds for a collider at rest and spares it the SetTransform.
            b2Vec2 at = c.ownBody->GetPosition();
            if (at.x != p.x || at.y != p.y || c.ownBody->GetAngle() != angle)
                c.ownBody->SetTransform({p.x, p.y}, angle);
        }
        target = c.ownBody;
    }
    // The old body loses this shape's weight and the new one gains it, so both need their mass
    // worked out again.
    if (c.rigidbody != rb) {
        if (c.rigidbody) c.rigidbody->massDirty = true;
        if (rb) rb->massDirty = true;
        c.rigidbody = rb;
    }
    // A Box2D fixture cannot change bodies, so it is dropped here and a new one is made on the
    // target below.
    if (c.fixture && c.fixture->GetBody() != target) DropFixture(c);

    int layer = c.gameObject().layer;
    bool layerChanged = layer != c.layer;
    // Stored on the collider because the contact filter and the ray casts read this copy.
    c.layer = layer;

    keyScratch.clear();
    c.ShapeKey(keyScratch);
    bool sameShape = keyScratch == c.builtKey && frame == c.builtFrame;
    if (!c.fixture || !sameShape) {
        // A shape that failed stays silent and is not built again until its numbers or its frame
        // change.
        if (!c.fixture && c.shapeFailed && sameShape) return;  // already reported
        std::string error;
        const b2Shape* shape = c.BuildShape(frame, shapeStore, error);
        // Remembered even when the build failed, as the test above needs it to see that nothing
        // has changed.
        c.builtKey = keyScratch;
        c.builtFrame = frame;
        if (!shape) {
            if (!c.shapeFailed)
                Log::Error("{} on \"{}\" has no shape: {}", c.TypeName(), c.gameObject().name, error);
            c.shapeFailed = true;
            DropFixture(c);
            return;
        }
        c.shapeFailed = false;
        if (c.fixture && c.fixture->GetType() == shape->GetType()) {
            // Reshaped in place: its contacts carry on, and see the new outline next step.
            if (shape->GetType() == b2Shape::e_circle)
                *static_cast<b2CircleShape*>(c.fixture->GetShape()) = shapeStore.circle;
            else
                *static_cast<b2PolygonShape*>(c.fixture->GetShape()) = shapeStore.polygon;
            // Setting the same pose again makes Box2D recompute the shape's bounds for its broad
            // phase; writing into the shape does not do that.
            target->SetTransform(target->GetPosition(), target->GetAngle());
            // A sleeping body would not react to its new outline.
            if (target->GetType() == b2_dynamicBody) target->SetAwake(true);
        } else {
            // Either there is no fixture yet or the kind of shape changed, and a circle cannot be
            // overwritten with a polygon.
            DropFixture(c);
            b2FixtureDef def;
            def.shape = shape;
            def.density = c.density;
            def.friction = c.friction;
            def.restitution = c.bounciness;
            def.isSensor = c.isTrigger;
            // The link that ColliderOf follows from a fixture back to this collider.
            def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
            c.fixture = target->CreateFixture(&def);
            // The new fixture meets the filter with the new layer anyway, so there is nothing to
            // filter again.
            layerChanged = false;
        }
        if (rb) rb->massDirty = true;
    }
    // Not null here: each path above that left the collider without a fixture has returned.
    b2Fixture* f = c.fixture;
    if (f->IsSensor() != c.isTrigger) f->SetSensor(c.isTrigger);
    if (f->GetFriction() != c.friction) f->SetFriction(c.friction);
    if (f->GetRestitution() != c.bounciness) f->SetRestitution(c.bounciness);
    if (f->GetDensity() != c.density) {
        // Box2D does not update the body's mass on a change of density, hence the flag.
        f->SetDensity(c.density);
        if (rb) rb->massDirty = true;
    }
    if (layerChanged) f->Refilter();
}

void PhysicsSystem::SyncTransforms() {
    // Bodies come first, because colliders attach to them. Masses come last, when all shapes are
    // in place, so a body with several changed shapes is worked out once.
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i], 0);
    for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i]);
    for (Rigidbody2D* rb : bodies) UpdateMass(*rb);
}

void PhysicsSystem::WriteBack() {
    for (Rigidbody2D* rb : bodies) {
        b2Body* body = rb->body;
        // Disabled, sleeping and static bodies were not moved by the step. Skipping them leaves
        // alone the transforms they would only rewrite.
        if (!body || !body->IsEnabled() || !body->IsAwake() || body->GetType() == b2_staticBody) continue;
        b2Vec2 p = body->GetPosition();
        float degrees = body->GetAngle() * kRadToDeg;
        Transform& t = rb->transform();
        // Without a parent the local pose is the world pose, so it is written directly and z stays
        // as it was.
        if (!t.Parent()) {
            t.localPosition.x = p.x;
            t.localPosition.y = p.y;
            t.localRotation = degrees;
            rb->writtenPosition = {p.x, p.y};
            rb->writtenRotation = degrees;
        } else {
            t.SetPosition({p.x, p.y, t.Position().z});
            t.SetRotation(degrees);
            // Read back: the parent's arithmetic may round, and that is no hand move.
            rb->writtenPosition = t.Position().XY();
            rb->writtenRotation = t.Rotation();
        }
    }
}

// ---- stepping and callbacks ----

void PhysicsSystem::FixedStep(float dt) {
    // Poses go in, the world steps, poses come out, and only then do callbacks run. They see the
    // objects where the step left them, and may change the world, which Box2D does not allow
    // during its own hooks.
    SyncTransforms();
    stepping = true;
    world->Step(dt, velocityIterations, positionIterations);
    stepping = false;
    WriteBack();
    // Counted before delivery, so a pair that begins now is stamped with this number and gets its
    // first stay in the next step.
    ++stepCount;
    DeliverEvents();
}

namespace {

// Offers one callback to the components on the collider's object. A throw is logged and the loop
// goes on, so one failing component does not cost the others their call.
template <typename F>
void CallAll(Collider2D& self, const char* what, F&& call) {
    GameObject& go = self.gameObject();
    // By index: a callback may add components (they hear of it too); removal waits for
    // the end of the frame.
    for (size_t i = 0; i < go.Components().size(); ++i) {
        // Destroyed, deactivated or switched off by an earlier callback: no more news for it.
        if (self.IsDestroying() || !self.IsActiveAndEnabled()) return;
        Component* c = go.Components()[i].get();
        if (c->IsDestroying()) continue;
        try {
            call(*c);
        } catch (const std::exception& e) {
            Log::Error("{} of {} on \"{}\" threw: {}", what, c->TypeName(), go.name, e.what());
        } catch (...) {
            Log::Error("{} of {} on \"{}\" threw", what, c->TypeName(), go.name);
        }
    }
}

}  // namespace

// Tells both sides of one contact, `a` first. Neither pointer may be null, so callers skip voided
// events beforehand.
void PhysicsSystem::Deliver(const Event& e, Phase phase) {
    Collider2D& a = *e.a;
    Collider2D& b = *e.b;
    if (e.trigger) {
        auto fn = phase == Phase::Enter  ? &Component::OnTriggerEnter2D
                  : phase == Phase::Stay ? &Component::OnTriggerStay2D
                                         : &Component::OnTriggerExit2D;
        const char* what = phase == Phase::Enter  ? "OnTriggerEnter2D"
                           : phase == Phase::Stay ? "OnTriggerStay2D"
                                                  : "OnTriggerExit2D";
        CallAll(a, what, [&](Component& c) { (c.*fn)(b); });
        // The callbacks of the first side may have destroyed the second one.
        if (!b.IsDestroying()) CallAll(b, what, [&](Component& c) { (c.*fn)(a); });
        return;
    }
    auto fn = phase == Phase::Enter  ? &Component::OnCollisionEnter2D
              : phase == Phase::Stay ? &Component::OnCollisionStay2D
                                     : &Component::OnCollisionExit2D;
    const char* what = phase == Phase::Enter  ? "OnCollisionEnter2D"
                       : phase == Phase::Stay ? "OnCollisionStay2D"
                                              : "OnCollisionExit2D";
    // Seen from each side: the other one, and normals pointing towards us.
    auto seenBy = [&](Collider2D& self, Collider2D& other, float flip) {
        // Box2D's normal points from a to b, so b takes it as it is (flip 1) and a takes it
        // reversed (flip -1). The stored velocity is b's minus a's, while each side wants the
        // other's minus its own: times -flip, a gets it unchanged and b gets it negated.
        Collision2D col;
        col.collider = &other;
        col.otherCollider = &self;
        col.gameObject = &other.gameObject();
        col.rigidbody = other.attachedRigidbody();
        col.relativeVelocity = e.relativeVelocity * -flip;
        col.contactCount = e.pointCount;
        for (int i = 0; i < e.pointCount; ++i)
            col.contacts[i] = {e.points[i].point, e.points[i].normal * flip, e.points[i].separation};
        return col;
    };
    if (!a.IsDestroying()) {
        Collision2D col = seenBy(a, b, -1);
        CallAll(a, what, [&](Component& c) { (c.*fn)(col); });
    }
    if (!b.IsDestroying()) {
        Collision2D col = seenBy(b, a, 1);
        CallAll(b, what, [&](Component& c) { (c.*fn)(col); });
    }
}

// Plays out the events recorded during the step. `pairs` holds the contacts that have begun and
// not ended; it decides whether an event is news and which pairs get a stay.
void PhysicsSystem::DeliverEvents() {
    // Enters and exits in the order Box2D saw them, then the stays.
    for (size_t i = 0; i < events.size(); ++i) {
        Event e = events[i];  // a callback may void later events or add to the list
        if (!e.a || !e.b) continue;
        if (e.begin) {
            if (pairs.count(e.key)) continue;
            // Entered before the callbacks run, so that a removal made by one of them can take the
            // pair out again.
            pairs[e.key] = Pair{e.a, e.b, e.trigger, stepCount};
            if (!e.a->IsDestroying() || !e.b->IsDestroying()) Deliver(e, Phase::Enter);
        } else {
            auto it = pairs.find(e.key);
            // An end without a known pair has no enter to match, for instance because that one was
            // voided, so nobody hears of it.
            if (it == pairs.end()) continue;
            // The exit goes out as the same kind as the enter, even if isTrigger was switched in
            // between.
            e.trigger = it->second.trigger;
            // Erased before the callbacks, which may change the table themselves and so make the
            // iterator useless.
            pairs.erase(it);
            Deliver(e, Phase::Exit);
        }
    }
    events.clear();

    // The keys are copied because a callback can remove pairs, which would break a walk over the
    // table itself. Each key is looked up again before use for the same reason.
    stayKeys.clear();
    // A pair that began in step 12 got its enter there and is left out; its first stay comes in
    // step 13.
    for (auto& [key, pair] : pairs)
        if (pair.since < stepCount) stayKeys.push_back(key);
    for (uint64_t key : stayKeys) {
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;
        Pair pair = it->second;
        // One side has lost its shape since the contact began, so there is no contact to describe.
        if (!pair.a->fixture || !pair.b->fixture) continue;
        Event e{};
        e.a = pair.a;
        e.b = pair.b;
        e.key = key;
        e.trigger = pair.trigger;
        if (!pair.trigger) {
            // The contact's present points, from the one Box2D keeps for this pair.
            b2Fixture* fa = pair.a->fixture;
            b2Fixture* fb = pair.b->fixture;
            for (b2ContactEdge* ce = fa->GetBody()->GetContactList(); ce; ce = ce->next) {
                b2Contact* contact = ce->contact;
                bool match = (contact->GetFixtureA() == fa && contact->GetFixtureB() == fb) ||
                             (contact->GetFixtureA() == fb && contact->GetFixtureB() == fa);
                if (!match || !contact->IsTouching()) continue;
                b2WorldManifold wm;
                contact->GetWorldManifold(&wm);
                // Box2D may hold the two fixtures the other way round. The flip makes the normal
                // point from pair.a to pair.b, which is what Deliver expects of an event.
                float flip = contact->GetFixtureA() == fa ? 1.0f : -1.0f;
                e.pointCount = contact->GetManifold()->pointCount;
                for (int i = 0; i < e.pointCount; ++i)
                    e.points[i] = {FromB2(wm.points[i]), FromB2(wm.normal) * flip, wm.separations[i]};
                b2Vec2 at = e.pointCount > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
                // Again b's velocity minus a's, taken in the pair's own order, so it needs no
                // flip.
                e.relativeVelocity = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                                            fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
                break;
            }
        }
        Deliver(e, Phase::Stay);
    }
}

// ---- queries ----

RaycastHit2D PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    RaycastHit2D hit;
    Vec2 dir = direction.Normalized();
    // A direction that normalizes to zero gives no ray, and the empty hit is returned.
    if (dir.x == 0 && dir.y == 0) return hit;
    // The ray meets the objects where their transforms stand now, including moves made since the
    // last step.
    SyncTransforms();
    // A distance that is zero, negative, infinite or not a number means the longest ray; 500000 is
    // cut to 100000.
    float length =
        (distance > 0 && std::isfinite(distance)) ? std::min(distance, kMaxRayLength) : kMaxRayLength;

    struct Callback : b2RayCastCallback {
        uint32_t mask;
        bool triggers;
        Collider2D* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            Collider2D* c = ColliderOf(f);
            // Returning -1 tells Box2D to ignore this fixture and go on with the ray at its
            // present length.
            if (!c || !((mask >> c->layer) & 1u) || (f->IsSensor() && !triggers)) return -1;
            best = c;
            point = p;
            normal = n;
            fraction = frac;
            // Returning the fraction cuts the ray off at this hit, so whatever is reported later
            // is nearer. After a hit at 0.6 one at 0.25 can still replace it, but one at 0.8 is
            // not reported, and so the last hit kept is the closest.
            return frac;
        }
    } cb;
    cb.mask = layerMask;
    cb.triggers = queriesHitTriggers;
    b2Vec2 p1 = ToB2(origin);
    b2Vec2 p2 = ToB2(origin + dir * length);
    // Box2D asserts on a ray of no length (or not a number).
    if (!((p2 - p1).LengthSquared() > 0)) return hit;
    world->RayCast(&cb, p1, p2);
    if (!cb.best) return hit;
    hit.collider.Reset(cb.best);
    hit.point = FromB2(cb.point);
    hit.normal = FromB2(cb.normal);
    hit.fraction = cb.fraction;
    // The fraction is a share of the ray actually cast: 0.25 of a length of 8 is a distance of 2.
    hit.distance = cb.fraction * length;
    return hit;
}

}  // namespace engine
