/*
 * Swaps the wheel's sprite between its frozen and normal pictures, and does nothing while no
 * renderer is set.
 */
#include "game/arena/SmallRouttle.h"

#include "engine/render/SpriteRenderer.h"

namespace zantrope {

void SmallRouttle::ShowPicture(bool frozen) {
    if (sprite) sprite->sprite = frozen ? iceRou : normeRou;
}

ZAN_REGISTER_COMPONENT(SmallRouttle) {
    type.Base<BaseRouttle>().Field("normeRou", &SmallRouttle::normeRou).Field("iceRou", &SmallRouttle::iceRou);
}

}  // namespace zantrope
