#pragma once

#include "engine/core/Component.h"

namespace zantrope {

// Translates the world text mesh on its own object when it starts: its text is the key.
class LocalisedString : public engine::Component {
public:
    void Start() override;
};

}  // namespace zantrope
