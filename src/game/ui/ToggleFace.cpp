/*
 * Gives a toggle's icon and its optional switch the sprites for one state.
 */
#include "game/ui/ToggleFace.h"

#include "engine/core/GameObject.h"

namespace zantrope {

void ShowToggle(engine::Image* icon, const engine::SpriteRef& on, const engine::SpriteRef& off, bool isOn) {
    if (!icon) return;
    icon->sprite = isOn ? on : off;
    // A missing parent, child or image ends the lookup quietly, after the icon has already been
    // set.
    engine::Transform* button = icon->transform().Parent();
    engine::Transform* mark = button ? button->Find("Switch") : nullptr;
    if (auto* image = mark ? mark->gameObject().GetComponent<engine::Image>() : nullptr)
        image->sprite.path = isOn ? "Sprites/UI/switch_on" : "Sprites/UI/switch_off";
}

}  // namespace zantrope
