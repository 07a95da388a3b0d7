/*
 * Counts the fingers holding a control and derives its colour from that count. Pointer events
 * change only the count; LateUpdate writes the tint every frame, so a tint set elsewhere on the
 * target graphic is overwritten.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableFor(gameObject());
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    ++pressCount;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // OnDisable may have cleared the count while a finger was down, so a late release must not
    // take it below zero.
    if (pressCount > 0) --pressCount;
}

void Selectable::OnPointerCancel(const PointerEvent&) {
    if (pressCount > 0) --pressCount;
}

void Selectable::OnDisable() {
    pressCount = 0;
}

Color Selectable::CurrentTint() const {
    // Tested first, so a control held while it becomes non-interactable shows the disabled colour.
    if (!IsInteractable()) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

void Selectable::LateUpdate() {
    if (Graphic* g = Target()) g->tint = CurrentTint();
}

ZAN_REGISTER_COMPONENT(Selectable) {
    type.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("navigable", &Selectable::navigable);
}

}  // namespace engine
