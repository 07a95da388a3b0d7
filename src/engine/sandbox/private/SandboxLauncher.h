#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/LineRenderer.h"

namespace engine {

// The sandbox's cannon: a tap fires a ball from its muzzle towards the tapped
// point; a dotted aim line follows the pointer.
class SandboxLauncher : public Component {
public:
    TemplateRef ball;
    float speed = 14;       // world units per second at launch
    float scrollSpeed = 2;  // the aim line's dots, copies per second
    Ref<LineRenderer> aim;  // optional
    Vec2 muzzle{0, 0.9f};   // local point the balls leave from
    int fired = 0;

    void Update() override;

private:
    Vec2 aimAt{0, 1};
};

}  // namespace engine
