/*
 * Leaves the whole shot to the shared ShootRifle, with its own sound and a count of two.
 */
#include "game/shooting/Win94Gun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shooting/Bullet.h"

namespace zantrope {

void Win94Gun::Shoot() {
    ShootRifle("Sound/win94", 2);
}

void Win94Gun::StopShoot() {}

ZAN_REGISTER_COMPONENT(Win94Gun) {
    RegisterGunFields(type);
}

}  // namespace zantrope
