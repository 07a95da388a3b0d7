#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace zantrope {

// The challenge list's one-time "chapter passed" animation: rays turn until the end,
// then the passed mark shows and the action runs once.
class PassedControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> light;
    engine::Ref<engine::Image> pass;
    std::function<void()> PassAction;
    bool canrote = false;

    static constexpr float RaySpeed = 10;  // degrees per second

    void Update() override;
    void CanRote();
    void AnimEnd();
};

}  // namespace zantrope
