#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zantrope {

// A design-time slot marker: places a bottle of its kind where it stands on the wheel.
class BottleControl : public engine::Component {
public:
    enum class BottleType { Bottle1, Bottle2, Bottle3, Bottle4, Bottle5, NUll };

    engine::Ref<engine::GameObject> o;  // the bottle it placed last
    BottleType m_type = BottleType::Bottle1;

    void Start() override;
    void AddTarget(int type);
    static const char* MarkerPath(int type);
};

}  // namespace zantrope
