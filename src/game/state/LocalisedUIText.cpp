/*
 * Gives the first screen-space text on the object to an InPlaceWords, which swaps its key for
 * words at the start and after each language change.
 */
#include "game/state/LocalisedUIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/state/Localisation.h"

namespace zantrope {

engine::TextTarget* LocalisedUIText::Target() {
    for (engine::TextTarget* text : gameObject().GetComponents<engine::TextTarget>())
        if (text->Space() == engine::TextSpace::Screen) return text;
    return nullptr;
}

void LocalisedUIText::Start() {
    if (engine::TextTarget* text = Target()) words.Start(*text);
}

void LocalisedUIText::OnEnable() {
    // Before Start nothing is stale, so this returns early.
    Update();
}

void LocalisedUIText::Update() {
    if (!words.Stale()) return;
    if (engine::TextTarget* text = Target()) words.Update(*text);
}

ZAN_REGISTER_COMPONENT(LocalisedUIText) {}

}  // namespace zantrope
