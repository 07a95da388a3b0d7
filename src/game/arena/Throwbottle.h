#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace zantrope {

namespace Events {
class Event;
}

// Keeps throwing simple pieces across the screen: one when the scene runs, one
// more for every piece that is gone.
class Throwbottle : public engine::Component {
public:
    static constexpr const char* PiecePath = "Prefab/Bottle/Bottle_center 1";
    static constexpr float FromX = 7;

    float upPower = 10;
    float leftpower = 10;

    void Start() override;
    void OnDestroy() override;

    void ThrowBottle();
    void isBreakOneBottle(const Events::Event& e);

private:
    bool listening = false;
};

}  // namespace zantrope
