/*
 * Runs the burst as a coroutine, so Shoot returns without waiting for it, and StopShoot does
 * nothing to cut it short.
 */
#include "game/shooting/ThomsonSubmachineGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shooting/Bullet.h"

namespace zantrope {

void ThomsonSubmachineGun::Shoot() {
    StartCoroutine("Shooting", Burst("Sound/Thomsonsubmachinegun", 2));
}

void ThomsonSubmachineGun::StopShoot() {}

ZAN_REGISTER_COMPONENT(ThomsonSubmachineGun) {
    RegisterGunFields(type);
}

}  // namespace zantrope
