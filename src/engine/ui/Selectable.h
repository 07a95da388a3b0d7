#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// A control that takes presses and shows it: its target graphic (the first graphic
// on its object unless set) is tinted with the normal, pressed or disabled colour.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Off: keys and controllers never move the focus onto it (a control only fingers use).
    bool navigable = true;

    // Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return pressCount > 0; }
    bool AcceptsPointer() const override { return IsActiveAndEnabled() && IsInteractable(); }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerCancel(const PointerEvent&) override;

    // The tint shown now.
    Color CurrentTint() const;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    Selectable() = default;
    Selectable(const Selectable& o)
        : Component(o),
          PointerHandler(o),
          interactable(o.interactable),
          targetGraphic(o.targetGraphic),
          normalColor(o.normalColor),
          pressedColor(o.pressedColor),
          disabledColor(o.disabledColor),
          navigable(o.navigable) {}
    Graphic* Target() const;

private:
    int pressCount = 0;  // fingers holding it
};

template <typename T>
void RegisterSelectableFields(TypeBuilder<T>& type) {
    type.template Base<Selectable>();
}

}  // namespace engine
