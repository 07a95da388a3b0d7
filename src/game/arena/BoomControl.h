#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace zantrope {

// The bomb's blast: shows itself, tells the rules to hit every bottle, shakes the camera.
class BoomControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> Particle;  // the blast effect and its sound source
    bool showOnStart = true;                   // the bomb template blasts as soon as it runs

    void Start() override;
    void ShowBoom();
    void Remove();
};

}  // namespace zantrope
