#pragma once

#include "game/shooting/GunBase.h"

namespace zantrope {

// Drum-fed submachine gun: a burst of two, 0.1 s apart.
class ThomsonSubmachineGun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;
};

}  // namespace zantrope
