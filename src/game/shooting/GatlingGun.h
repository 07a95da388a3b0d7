#pragma once

#include "game/shooting/GunBase.h"

namespace zantrope {

// Six-barrel rotary gun: a bullet every 0.1 s from press to release.
class GatlingGun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;

private:
    engine::Routine Stream();
};

}  // namespace zantrope
