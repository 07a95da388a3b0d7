#pragma once

#include "kestrix/tools/TimeMode.h"
#include "kestrix/tween/ColorWrapper.h"
#include "kestrix/ui/fx/PointerHover.h"
#include "kestrix/ui/fx/PointerType.h"

#include "engine/core/Component.h"

namespace Kestrix {

// Fades a control's graphic towards one alpha while the pointer is on it and
// towards another once it leaves.
class UIFX_MouseAlpha : public engine::Component {
public:
    float enterAlpha = 1;
    float enterIntensity = 7;
    LerpType enterLerpType = LerpType::Simple;
    float exitAlpha = 0.5f;
    float exitIntensity = 5;
    LerpType exitLerpType = LerpType::Simple;
    ColorWrapper graphic;
    PointerType pointerType = PointerType::None;

    void Start() override;
    void Update() override;
    void OnPointerEnter() { pointerType = PointerType::Enter; }
    void OnPointerExit() { pointerType = PointerType::Exit; }

private:
    PointerHover hover;
};

}  // namespace Kestrix
