/*
 * Cheat looks the HUD up at the moment of the call, so it does nothing when there is none, and
 * Awake switches the whole object off outside developer mode.
 */
#include "game/ui/challenge/ChallengeCheat.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/state/GameOption.h"
#include "game/ui/challenge/BaseUI.h"

namespace zantrope {

void ChallengeCheat::Awake() {
    if (!GameOption::Developer()) gameObject().SetActive(false);
}

void ChallengeCheat::Cheat() {
    if (BaseUI* hud = engine::FindObjectOfType<BaseUI>()) hud->ShowGameWin(false);
}

ZAN_REGISTER_COMPONENT(ChallengeCheat) {
    type.Method("Cheat", &ChallengeCheat::Cheat);
}

}  // namespace zantrope
