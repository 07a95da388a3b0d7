/*
 * Swaps the big wheel's picture and sets the speed factors of both challenge wheels for the props.
 * Each prop goes through SetFactors, which keeps factor and picture in step on the two wheels and
 * changes the big one alone if no small wheel is set.
 */
#include "game/arena/BigRouttle.h"

#include "engine/render/SpriteRenderer.h"
#include "game/arena/SmallRouttle.h"

namespace zantrope {

void BigRouttle::ShowPicture(bool frozen) {
    if (sprite) sprite->sprite = frozen ? iceBigRou : normeBigRou;
}

void BigRouttle::SetFactors(float big, float small, bool frozen) {
    speedchang = big;
    ShowPicture(frozen);
    // The type needs its namespace because the member of the same name hides it here.
    if (zantrope::SmallRouttle* wheel = SmallRouttle.Get()) {
        wheel->speedchang = small;
        wheel->ShowPicture(frozen);
    }
}

void BigRouttle::PropFast() {
    SetFactors(2, 2, false);
}

void BigRouttle::PropSlow() {
    // The small wheel takes the big one's new factor, not its own: it ends up slower.
    const float big = speedchang * Slowchang;
    // With `Slowchang` 0.5 and a factor of 1, the wheels get 0.5 and 0.25, then 0.25 and 0.125 on
    // a second call.
    SetFactors(big, Slowchang * big, true);
}

void BigRouttle::ResetProp() {
    SetFactors(1, 1, false);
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
