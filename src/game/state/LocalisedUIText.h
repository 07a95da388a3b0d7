#pragma once

#include "engine/core/Component.h"
#include "game/state/Localisation.h"

namespace zantrope {

// Translates the UI text on its own object when it starts (the layout's text is the key),
// and again when the player picks another language.
class LocalisedUIText : public engine::Component {
public:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::TextTarget* Target();
    InPlaceWords words;
};

}  // namespace zantrope
