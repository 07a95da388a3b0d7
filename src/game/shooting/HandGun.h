#pragma once

#include "game/shooting/GunBase.h"

namespace zantrope {

// The standard pistol: one bullet a press.
class HandGun : public GunBase {
public:
    int BullForce = -5;  // sideways push of its shells

    void Shoot() override;
    void StopShoot() override;
};

}  // namespace zantrope
