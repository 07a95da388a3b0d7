/*
 * Fires a press as a three-bullet ShootRifle volley in a single call, leaving StopShoot nothing to
 * end.
 */
#include "game/shooting/Kar98Gun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shooting/Bullet.h"

namespace zantrope {

void Kar98Gun::Shoot() {
    ShootRifle("Sound/Kar98", 3);
}

void Kar98Gun::StopShoot() {}

ZAN_REGISTER_COMPONENT(Kar98Gun) {
    RegisterGunFields(type);
}

}  // namespace zantrope
