/*
 * The first counted bullet destroys the piece, and the break event is sent from OnDestroy rather
 * than from the hit. A piece removed after leaving the screen therefore announces itself just like
 * one that was shot.
 */
#include "game/arena/ThrowTarge.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"

namespace zantrope {

void ThrowTarge::Awake() {
    GameEvents::Subscribe<Events::GunShootEvent>(this, &ThrowTarge::ResetTag);
    listening = true;
}

void ThrowTarge::OnBullet(engine::GameObject& bullet, engine::Vec2) {
    HitOn();
    Spend(bullet);
}

void ThrowTarge::HitOn() {
    // A second hit before the removal is complete changes nothing.
    if (!gameObject().IsDestroying()) engine::Destroy(&gameObject());
}

void ThrowTarge::ResetTag(const Events::Event&) {
    isNotHitOn = true;
}

void ThrowTarge::OnDestroy() {
    // Awake sets this flag, so the listener is removed only if it was added.
    if (listening) {
        GameEvents::Unsubscribe<Events::GunShootEvent>(this, &ThrowTarge::ResetTag);
        listening = false;
    }
    GameEvents::DispatchEvent(Events::BottleBreakEvent(false));
}

ZAN_REGISTER_COMPONENT(ThrowTarge) {
    type.Field("TargetType", &ThrowTarge::TargetType)
        .Field("isGift", &ThrowTarge::isGift)
        .Field("debug", &ThrowTarge::debug)
        .Field("validInclinedAngle", &ThrowTarge::validInclinedAngle)
        .Field("secord", &ThrowTarge::secord)
        .Field("firstBreak", &ThrowTarge::firstBreak)
        .Field("Breakbottles", &ThrowTarge::Breakbottles)
        .Field("isNotHitOn", &ThrowTarge::isNotHitOn)
        .Method("HitOn", &ThrowTarge::HitOn);
}

}  // namespace zantrope
