#pragma once

#include "engine/render/Sprite.h"
#include "game/arena/BaseRouttle.h"

namespace zantrope {

class SmallRouttle;

// The challenge scene's big wheel ("Roulette"); its props act on the small wheel too.
class BigRouttle : public BaseRouttle {
public:
    engine::SpriteRef normeBigRou, iceBigRou;
    engine::Ref<zantrope::SmallRouttle> SmallRouttle;
    engine::Ref<engine::SpriteRenderer> IceBgsprite;  // frost overlay, not touched

    // Both wheels twice as fast from their next phase on.
    void PropFast();
    // Both wheels slower by `Slowchang` again on every call, the small one twice over.
    void PropSlow();
    void ResetProp();

    void ShowPicture(bool frozen) override;

private:
    void SetFactors(float big, float small, bool frozen);
};

}  // namespace zantrope
