/*
 * A press starts the Burst coroutine, and the release does not cut its three shots short.
 */
#include "game/shooting/Mi6Gun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shooting/Bullet.h"

namespace zantrope {

void Mi6Gun::Shoot() {
    StartCoroutine("Shooting", Burst("Sound/M16", 3));
}

void Mi6Gun::StopShoot() {}

ZAN_REGISTER_COMPONENT(Mi6Gun) {
    RegisterGunFields(type);
}

}  // namespace zantrope
