#pragma once

#include "game/shooting/GunBase.h"

namespace zantrope {

// Assault rifle: a burst of three, 0.1 s apart.
class Mi6Gun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;
};

}  // namespace zantrope
