#pragma once

#include "game/shooting/GunBase.h"

namespace zantrope {

// Three pellets fanned at 7, 0 and -7 degrees.
class Shotgun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;
};

}  // namespace zantrope
