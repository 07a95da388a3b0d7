/*
 * Hands the first screen-space text on its object to Localisation when it starts, passing over
 * world texts.
 */
#include "game/state/LocalisedUIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/state/Localisation.h"

namespace zantrope {

void LocalisedUIText::Start() {
    for (engine::TextTarget* text : gameObject().GetComponents<engine::TextTarget>())
        if (text->Space() == engine::TextSpace::Screen) {
            Localisation::SetStringToUIText(*text);
            // Only the first match is translated.
            return;
        }
}

ZAN_REGISTER_COMPONENT(LocalisedUIText) {}

}  // namespace zantrope
