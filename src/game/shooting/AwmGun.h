#pragma once

#include "game/shooting/GunBase.h"

namespace zantrope {

// The heaviest rifle: four heavy bullets at once.
class AwmGun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;
};

}  // namespace zantrope
