#pragma once

#include "kestrix/tween/IColorTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Kestrix {

// Uniform colour access to an object: the first colour target found on it, looked
// up on first use. Without one, reading or writing throws.
class ColorWrapper {
public:
    ColorWrapper() = default;
    explicit ColorWrapper(engine::GameObject* target_) : target(target_) {}

    engine::Ref<engine::GameObject> target;

    bool IsValid();
    engine::Color GetColor();
    void SetColor(engine::Color color);

private:
    IColorTarget* Bind();
    engine::Ref<engine::Component> bound;
};

}  // namespace Kestrix
