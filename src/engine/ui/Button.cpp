/*
 * Turns a pointer click or a direct call into the click sound, then the onClick bindings, then the
 * code listeners, provided the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/RunState.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
struct SoundHookSlot : RunSlot {
    std::function<void(const std::string&)> hook;
};

std::function<void(const std::string&)>& SoundHook() {
    return RunState::Current().Slot<SoundHookSlot>().hook;
}
}  // namespace

void Button::SetClickSoundHook(std::function<void(const std::string&)> hook) {
    SoundHook() = std::move(hook);
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (!clickSound.empty() && SoundHook()) SoundHook()(clickSound);
    Ref<Component> self(this);
    // The copy keeps the loop valid if a binding or listener changes the list or destroys the
    // button; self is checked before each call.
    auto code = listeners;
    InvokeAll(onClick);
    for (auto& f : code) {
        if (!self) return;
        f();
    }
}

ZAN_REGISTER_COMPONENT(Button) {
    RegisterSelectableFields(type);
    type.Field("onClick", &Button::onClick)
        .Field("clickSound", &Button::clickSound)
        .Method("Click", &Button::Click);
}

}  // namespace engine
