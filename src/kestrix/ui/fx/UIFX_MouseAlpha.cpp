/*
 * Fades a graphic's alpha after the pointer enters or leaves the object. Either the hover poll or
 * the registered OnPointerEnter and OnPointerExit methods set pointerType, and Update reads it as
 * the fade still to be done. It stays set over many frames until the tween reports completion, and
 * a change midway simply switches the goal.
 */
#include "kestrix/ui/fx/UIFX_MouseAlpha.h"

#include "kestrix/tween/Tween.h"

#include "engine/core/TypeRegistry.h"

namespace Kestrix {

void UIFX_MouseAlpha::Start() {
    graphic = ColorWrapper(&gameObject());
}

void UIFX_MouseAlpha::Update() {
    hover.Track(gameObject(), pointerType);
    if (pointerType != PointerType::Enter && pointerType != PointerType::Exit) return;
    // Returning here leaves pointerType set, so the fade is still pending on the next frame.
    if (!graphic.IsValid()) return;
    bool entering = pointerType == PointerType::Enter;
    float goal = entering ? enterAlpha : exitAlpha;
    if (Tween::Alpha(graphic, goal, entering ? enterIntensity : exitIntensity,
                     entering ? enterLerpType : exitLerpType, TimeMode::ScaledTime)) {
        // Sets the exact goal alpha and keeps the current colour, then None stops further tweening
        // until the next change.
        graphic.SetColor(Tween::WithAlpha(graphic.GetColor(), goal));
        pointerType = PointerType::None;
    }
}

}  // namespace Kestrix

using Kestrix::UIFX_MouseAlpha;
ZAN_REGISTER_COMPONENT(UIFX_MouseAlpha) {
    type.Field("enterAlpha", &UIFX_MouseAlpha::enterAlpha);
    type.Field("enterIntensity", &UIFX_MouseAlpha::enterIntensity);
    type.Field("enterLerpType", &UIFX_MouseAlpha::enterLerpType);
    type.Field("exitAlpha", &UIFX_MouseAlpha::exitAlpha);
    type.Field("exitIntensity", &UIFX_MouseAlpha::exitIntensity);
    type.Field("exitLerpType", &UIFX_MouseAlpha::exitLerpType);
    type.Field("pointerType", &UIFX_MouseAlpha::pointerType);
    type.Method("OnPointerEnter", &UIFX_MouseAlpha::OnPointerEnter);
    type.Method("OnPointerExit", &UIFX_MouseAlpha::OnPointerExit);
}
