/*
 * Tints a graphic after the pointer enters or leaves the object. pointerType serves as the pending
 * request: the hover poll or the registered pointer methods set it, and each Update moves the
 * colour on until the tween reports completion. Leaving during the enter tint swaps the goal,
 * speed and curve at once, starting from the colour reached so far.
 */
#include "kestrix/ui/fx/UIFX_MouseColor.h"

#include "kestrix/tween/Tween.h"

#include "engine/core/TypeRegistry.h"

namespace Kestrix {

void UIFX_MouseColor::Start() {
    graphic = ColorWrapper(&gameObject());
}

void UIFX_MouseColor::Update() {
    hover.Track(gameObject(), pointerType);
    if (pointerType != PointerType::Enter && pointerType != PointerType::Exit) return;
    if (!graphic.IsValid()) return;
    bool entering = pointerType == PointerType::Enter;
    // The goal is a whole colour, so its alpha replaces the graphic's alpha as well.
    engine::Color goal = entering ? enterColor : exitColor;
    if (Tween::Color(graphic, goal, entering ? enterIntensity : exitIntensity,
                     entering ? enterLerpType : exitLerpType, TimeMode::ScaledTime)) {
        // Lands on the exact goal before None ends the tint; without the reset the tween would run
        // again every frame.
        graphic.SetColor(goal);
        pointerType = PointerType::None;
    }
}

}  // namespace Kestrix

using Kestrix::UIFX_MouseColor;
ZAN_REGISTER_COMPONENT(UIFX_MouseColor) {
    type.Field("enterColor", &UIFX_MouseColor::enterColor);
    type.Field("enterIntensity", &UIFX_MouseColor::enterIntensity);
    type.Field("enterLerpType", &UIFX_MouseColor::enterLerpType);
    type.Field("exitColor", &UIFX_MouseColor::exitColor);
    type.Field("exitIntensity", &UIFX_MouseColor::exitIntensity);
    type.Field("exitLerpType", &UIFX_MouseColor::exitLerpType);
    type.Field("pointerType", &UIFX_MouseColor::pointerType);
    type.Method("OnPointerEnter", &UIFX_MouseColor::OnPointerEnter);
    type.Method("OnPointerExit", &UIFX_MouseColor::OnPointerExit);
}
