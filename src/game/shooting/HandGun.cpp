/*
 * Each press launches one bullet that forms its own volley, so it alone decides whether the shot
 * missed. Flash, recoil and shell follow even when the launch fails.
 */
#include "game/shooting/HandGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shooting/Bullet.h"

namespace zantrope {

void HandGun::Shoot() {
    PlaySound("Sound/handgun");
    if (Bullet* bullet = LaunchBullet()) Bullet::MarkVolley(*bullet, {bullet->AsVolleyBullet()});
    Flash();
    Recoil(gun.Get());
    EjectShell(RandomPush(static_cast<float>(BullForce)));
}

void HandGun::StopShoot() {}

ZAN_REGISTER_COMPONENT(HandGun) {
    RegisterGunFields(type);
    type.Field("BullForce", &HandGun::BullForce);
}

}  // namespace zantrope
