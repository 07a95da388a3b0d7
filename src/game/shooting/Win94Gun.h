#pragma once

#include "game/shooting/GunBase.h"

namespace zantrope {

// Lever-action rifle: two heavy bullets at once, straight along the gun.
class Win94Gun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;
};

}  // namespace zantrope
