#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

#include <functional>
#include <vector>

namespace engine {

// A switch: each click flips `isOn`; its graphic (a check mark) shows only when on.
// Bindings without an argument get the new state as 1 or 0.
class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<Graphic> graphic;
    std::vector<UiCall> onValueChanged;
    std::vector<std::function<void(bool)>> listeners;

    void SetIsOn(bool value);
    void OnPointerClick(const PointerEvent&) override;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace engine
