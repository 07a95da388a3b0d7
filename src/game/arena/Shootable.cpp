/*
 * Both kinds of touch end in Touch, which passes on bullets alone, and only while TakesBullets
 * agrees, to the subclass's OnBullet. Visibility runs separately: appearing on screen sets the
 * flag behind Seen, and leaving it calls OnLeftScreen, which subclasses may replace.
 */
#include "game/arena/Shootable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/state/Names.h"

namespace zantrope {

void Shootable::OnCollisionEnter2D(const engine::Collision2D& hit) {
    Touch(hit.gameObject, hit.Point());
}

void Shootable::OnTriggerEnter2D(engine::Collider2D& other) {
    if (TakesTriggers()) Touch(&other.gameObject(), other.transform().Position().XY());
}

void Shootable::Touch(engine::GameObject* other, engine::Vec2 point) {
    if (IsBullet(other) && TakesBullets()) OnBullet(*other, point);
}

bool Shootable::IsBullet(const engine::GameObject* other) {
    return other && other->CompareTag(Tags::Bullet);
}

void Shootable::Spend(engine::GameObject& bullet) {
    bullet.tag = Tags::Untagged;
}

void Shootable::OnBecameVisible() {
    Seen() = true;
}

void Shootable::OnBecameInvisible() {
    if (!gameObject().IsDestroying()) OnLeftScreen();
}

void Shootable::OnLeftScreen() {
    // A piece created outside the view stays until it has been shown once.
    if (Seen()) engine::Destroy(&gameObject());
}

}  // namespace zantrope
