#pragma once

#include "engine/core/Component.h"
#include "game/state/Localisation.h"

namespace zantrope {

// Translates the world text mesh on its own object when it starts (its text is the key),
// and again when the player picks another language.
class LocalisedString : public engine::Component {
public:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::TextTarget* Target();
    InPlaceWords words;
};

}  // namespace zantrope
