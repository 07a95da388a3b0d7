/*
 * Passes button presses on the special screens to the level HUD found by climbing the parents from
 * this object. The climb is repeated for each press, and without a HUD the press does nothing more
 * than log.
 */
#include "game/ui/BonusScreens.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/ui/LevelUI.h"

namespace zantrope {

LevelUI* BonusScreens::Hud() {
    for (engine::GameObject* go = &gameObject(); go; go = go->Parent())
        if (auto* hud = go->GetComponent<LevelUI>()) return hud;
    // The flag belongs to this object, so each misplaced screen gets its own single log line.
    if (!reported)
        engine::Log::Error("{}: the special screens are not inside a level HUD", gameObject().name);
    reported = true;
    return nullptr;
}

void BonusScreens::Continue() {
    if (LevelUI* hud = Hud()) hud->Continue();
}

void BonusScreens::LeftShoot() {
    if (LevelUI* hud = Hud()) hud->LeftShoot();
}

void BonusScreens::RightShoot() {
    if (LevelUI* hud = Hud()) hud->RightShoot();
}

ZAN_REGISTER_COMPONENT(BonusScreens) {
    type.Method("Continue", &BonusScreens::Continue);
    type.Method("LeftShoot", &BonusScreens::LeftShoot);
    type.Method("RightShoot", &BonusScreens::RightShoot);
}

}  // namespace zantrope
