/*
 * Puts the mode's goal text on the banner after the base HUD has started.
 */
#include "game/ui/challenge/ChaosUI.h"

namespace zantrope {

void ChaosUI::Start() {
    BaseUI::Start();
    SetGoalText(GoalKey);
}

ZAN_REGISTER_COMPONENT(ChaosUI) {
    type.Base<BaseUI>();
    type.Field("desText", &ChaosUI::desText);
}

}  // namespace zantrope
