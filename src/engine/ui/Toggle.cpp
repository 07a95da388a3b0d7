/*
 * Flips a stored state on a click and reports each change, first to the calls set in data, then to
 * the code listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    // A callback may destroy this toggle or change its listeners, so a copy is walked until the
    // reference reads empty.
    Ref<Component> self(this);
    auto code = listeners;
    InvokeAll(onValueChanged, MethodArg(isOn ? 1.0 : 0.0));
    for (auto& f : code) {
        if (!self) return;
        f(value);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Start() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (Graphic* g = graphic.Get(); g && g->enabled() != isOn) g->SetEnabled(isOn);
}

ZAN_REGISTER_COMPONENT(Toggle) {
    RegisterSelectableFields(type);
    type.Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace engine
