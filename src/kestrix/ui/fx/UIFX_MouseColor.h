#pragma once

#include "kestrix/tools/TimeMode.h"
#include "kestrix/tween/ColorWrapper.h"
#include "kestrix/ui/fx/PointerHover.h"
#include "kestrix/ui/fx/PointerType.h"

#include "engine/core/Component.h"

namespace Kestrix {

// Tints a control's graphic towards one colour while the pointer is on it and
// towards another once it leaves.
class UIFX_MouseColor : public engine::Component {
public:
    engine::Color enterColor{1, 1, 1, 1};
    float enterIntensity = 7;
    LerpType enterLerpType = LerpType::Simple;
    engine::Color exitColor{1, 1, 1, 1};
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
