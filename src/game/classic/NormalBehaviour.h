#pragma once

#include "engine/anim/StateBehaviour.h"

namespace zantrope {

// Attached to a HUD animator state: entering it clears the combo flags, so the
// next first hit of a chain raises them afresh. Leaving the state does nothing.
class NormalBehaviour : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const std::string& state) override;
};

}  // namespace zantrope
