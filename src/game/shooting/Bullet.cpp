/*
 * Tracks whether a bullet hit through a flag shared with its volley, and lets the volley's last
 * bullet report a miss. A gun collects AsVolleyBullet() handles and passes them to MarkVolley;
 * touching a destroyable piece clears a bullet's flag, and the last bullet, on its own collision,
 * sends a MissEvent if no flag in the volley was cleared.
 */
#include "game/shooting/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"

#include <algorithm>

namespace zantrope {

// Sharing the flag would let a hit by the copy count for the original too.
Bullet::Bullet(const Bullet& other)
    : Component(other),
      type(other.type),
      dissContinus(other.dissContinus),
      isLast(other.isLast),
      bullets(other.bullets),
      hit(std::make_shared<BulletHitFlag>(*other.hit)) {}

VolleyBullet Bullet::AsVolleyBullet() {
    return VolleyBullet{engine::Ref<Bullet>(this), hit};
}

void Bullet::MarkVolley(Bullet& last, std::vector<VolleyBullet> volley) {
    last.isLast = true;
    last.bullets = std::move(volley);
}

void Bullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsDestroying() || !collision.gameObject) return;
    const engine::GameObject& other = *collision.gameObject;
    // Must precede the volley check, because the last bullet's own flag is among those it reads.
    if (other.CompareTag(DESTROYABLE_TAG)) SetNotHit(false);
    if (isLast) {
        bool allMissed =
            std::all_of(bullets.begin(), bullets.end(), [](const VolleyBullet& b) { return b.notHit(); });
        if (allMissed) GameEvents::DispatchEvent(Events::MissEvent());
    }
    if (!other.CompareTag(TAG)) engine::Destroy(&gameObject());
}

void Bullet::OnBecameInvisible() {
    if (!IsDestroying()) engine::Destroy(&gameObject());
}

ZAN_REGISTER_COMPONENT(Bullet) {
    // "type" names the component in data files, so the kind goes by another key.
    type.Field("bulletType", &Bullet::type);
    type.Field("dissContinus", &Bullet::dissContinus);
    type.Field("isLast", &Bullet::isLast);
}

}  // namespace zantrope
