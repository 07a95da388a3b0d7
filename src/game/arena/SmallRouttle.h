#pragma once

#include "engine/render/Sprite.h"
#include "game/arena/BaseRouttle.h"

namespace zantrope {

// The challenge scene's small wheel ("RouletteSmall"), in front of the big one at the
// same centre; the big wheel's props drive it.
class SmallRouttle : public BaseRouttle {
public:
    engine::SpriteRef normeRou, iceRou;

    void ShowPicture(bool frozen) override;
};

}  // namespace zantrope
