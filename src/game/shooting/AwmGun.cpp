/*
 * Fires a press as a four-bullet ShootRifle volley within one call, so the release has nothing to
 * stop.
 */
#include "game/shooting/AwmGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shooting/Bullet.h"

namespace zantrope {

void AwmGun::Shoot() {
    ShootRifle("Sound/Awm", 4);
}

void AwmGun::StopShoot() {}

ZAN_REGISTER_COMPONENT(AwmGun) {
    RegisterGunFields(type);
}

}  // namespace zantrope
