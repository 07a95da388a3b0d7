#pragma once

#include "kestrix/tween/IColorTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Kestrix {

// Uniform colour access to an object, looked up on first use: a UI graphic first,
// then any other colour target (a sprite, a canvas group, a flash, a light). The
// engine's tweenable components count as well as the toolkit's own targets.
// Without one, reading or writing throws.
class ColorWrapper {
public:
    ColorWrapper() = default;
    explicit ColorWrapper(engine::GameObject* target_) : target(target_) {}

    engine::Ref<engine::GameObject> target;

    bool IsValid();
    engine::Color GetColor();
    void SetColor(engine::Color color);

private:
    bool Bind();
    engine::Ref<engine::Component> bound;
};

}  // namespace Kestrix
