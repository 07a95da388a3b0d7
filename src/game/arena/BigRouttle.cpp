#include "game/arena/BigRouttle.h"

#include "engine/render/SpriteRenderer.h"
#include "game/arena/SmallRouttle.h"

namespace zantrope {

void BigRouttle::ShowPicture(bool frozen) {
    if (sprite) sprite->sprite = frozen ? iceBigRou : normeBigRou;
}

void BigRouttle::PropFast() {
    ShowPicture(false);
    speedchang = 2;
    if (zantrope::SmallRouttle* small = SmallRouttle.Get()) {
        small->ShowPicture(false);
        small->speedchang = 2;
    }
}

void BigRouttle::PropSlow() {
    speedchang = speedchang * Slowchang;
    ShowPicture(true);
    if (zantrope::SmallRouttle* small = SmallRouttle.Get()) {
        // The big wheel's factor, not the small wheel's own: the small one ends up slower.
        small->speedchang = Slowchang * speedchang;
        small->ShowPicture(true);
    }
}

void BigRouttle::ResetProp() {
    ShowPicture(false);
    speedchang = 1;
    if (zantrope::SmallRouttle* small = SmallRouttle.Get()) {
        small->ShowPicture(false);
        small->speedchang = 1;
    }
}

ZAN_REGISTER_COMPONENT(BigRouttle) {
    type.Base<BaseRouttle>()
        .Field("normeBigRou", &BigRouttle::normeBigRou)
        .Field("iceBigRou", &BigRouttle::iceBigRou)
        .Field("SmallRouttle", &BigRouttle::SmallRouttle)
        .Field("IceBgsprite", &BigRouttle::IceBgsprite)
        .Method("PropFast", &BigRouttle::PropFast)
        .Method("PropSlow", &BigRouttle::PropSlow)
        .Method("ResetProp", &BigRouttle::ResetProp);
}

}  // namespace zantrope
