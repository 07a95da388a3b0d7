#pragma once

#include "engine/base/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // from the other collider towards this one
    float separation = 0;
};

// One contact as one of the two objects sees it. The pointers are good for the
// callback only; keep a Ref to hold on to them.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other one
    Collider2D* otherCollider = nullptr;  // this object's own
    GameObject* gameObject = nullptr;     // the other one's object
    Rigidbody2D* rigidbody = nullptr;     // the other one's body, if it has one
    Vec2 relativeVelocity;                // the other's velocity minus ours, at the first touch
    ContactPoint2D contacts[2];
    int contactCount = 0;  // 0 on exit

    // The first contact point (the origin when there is none).
    Vec2 Point() const { return contactCount > 0 ? contacts[0].point : Vec2{}; }
    const ContactPoint2D& GetContact(int i) const { return contacts[i]; }
};

}  // namespace engine
