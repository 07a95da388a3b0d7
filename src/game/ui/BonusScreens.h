#pragma once

#include "engine/core/Component.h"

namespace zantrope {

class LevelUI;

// The root of the special-level screens' template. Its buttons call it, and it hands
// each press to the level HUD it sits under: a template cannot reference the object
// that includes it.
class BonusScreens : public engine::Component {
public:
    void Continue();
    void LeftShoot();
    void RightShoot();

private:
    // The nearest LevelUI at or above this object; a screen outside a HUD is reported once.
    LevelUI* Hud();
    bool reported = false;
};

}  // namespace zantrope
