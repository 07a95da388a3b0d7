/*
 * Answers collisions from objects tagged as bullets by counting the hit and playing a short scale
 * jump; other contacts are ignored.
 */
#include "game/shooting/RangeTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tweens.h"
#include "game/shooting/Bullet.h"

namespace zantrope {

void RangeTarget::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(Bullet::TAG)) return;
    ++hits;
    engine::Transform& t = transform();
    // A new hit restarts the jump from the rest size.
    engine::Tweens::Kill(t, true);
    // Two yoyo loops of 0.06 s each: up to punch, then back to the starting scale, 0.12 s in all.
    engine::Tweens::Scale(t, punch, 0.06f).SetEase(engine::Ease::OutQuad).SetLoops(2, engine::LoopType::Yoyo);
}

ZAN_REGISTER_COMPONENT(RangeTarget) {
    type.Field("punch", &RangeTarget::punch);
}

}  // namespace zantrope
