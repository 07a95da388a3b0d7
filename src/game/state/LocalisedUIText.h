#pragma once

#include "engine/core/Component.h"

namespace zantrope {

// Translates the UI text on its own object when it starts: the layout's text is the key.
class LocalisedUIText : public engine::Component {
public:
    void Start() override;
};

}  // namespace zantrope
