#pragma once

#include "game/shooting/GunBase.h"

namespace zantrope {

// Bolt-action rifle: three heavy bullets at once.
class Kar98Gun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;
};

}  // namespace zantrope
