#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// A sandbox ball: sparks where it touches, a flash of the lamp, a pop and a
// camera shake when it hits a piece tagged "Bottle"; gone once off screen.
class SandboxBall : public Component {
public:
    TemplateRef spark;
    std::string lamp = "Lamp";  // the object whose light flashes

    void OnCollisionEnter2D(const Collision2D& hit) override;
    void OnBecameInvisible() override;
};

}  // namespace engine
