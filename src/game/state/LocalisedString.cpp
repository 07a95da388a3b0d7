/*
 * Hands the first world-space text on the object to an InPlaceWords, which translates it at the
 * start and again after a language change.
 */
#include "game/state/LocalisedString.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/state/Localisation.h"

namespace zantrope {

engine::TextTarget* LocalisedString::Target() {
    for (engine::TextTarget* text : gameObject().GetComponents<engine::TextTarget>())
        if (text->Space() == engine::TextSpace::World) return text;
    return nullptr;
}

void LocalisedString::Start() {
    if (engine::TextTarget* text = Target()) words.Start(*text);
}

void LocalisedString::OnEnable() {
    // Shows new words at once on enabling; before Start this does nothing.
    Update();
}

void LocalisedString::Update() {
    if (!words.Stale()) return;
    if (engine::TextTarget* text = Target()) words.Update(*text);
}

ZAN_REGISTER_COMPONENT(LocalisedString) {}

}  // namespace zantrope
