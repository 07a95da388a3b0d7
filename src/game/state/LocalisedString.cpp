/*
 * Hands the first world-space text on its object to Localisation when it starts, passing over
 * screen texts.
 */
#include "game/state/LocalisedString.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/state/Localisation.h"

namespace zantrope {

void LocalisedString::Start() {
    for (engine::TextTarget* text : gameObject().GetComponents<engine::TextTarget>())
        if (text->Space() == engine::TextSpace::World) {
            Localisation::SetStringTo3DText(*text);
            // Only the first match is translated.
            return;
        }
}

ZAN_REGISTER_COMPONENT(LocalisedString) {}

}  // namespace zantrope
