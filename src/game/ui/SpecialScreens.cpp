/*
 * Passes three calls from the special screens on to the LevelUI that Hud finds above them. Without
 * one the calls do nothing.
 */
#include "game/ui/SpecialScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "game/ui/LevelUI.h"

namespace zantrope {

// Searches from this object upwards, so the nearest LevelUI wins. The search runs anew on each
// call, but `reported` limits the error to one log entry per component.
LevelUI* SpecialScreens::Hud() {
    for (engine::GameObject* go = &gameObject(); go; go = go->Parent())
        if (auto* hud = go->GetComponent<LevelUI>()) return hud;
    if (!reported)
        engine::Log::Error("{}: the special screens are not inside a level HUD", gameObject().name);
    reported = true;
    return nullptr;
}

void SpecialScreens::Continue() {
    if (LevelUI* hud = Hud()) hud->Continue();
}

void SpecialScreens::LeftShoot() {
    if (LevelUI* hud = Hud()) hud->LeftShoot();
}

void SpecialScreens::RightShoot() {
    if (LevelUI* hud = Hud()) hud->RightShoot();
}

ZAN_REGISTER_COMPONENT(SpecialScreens) {
    type.Method("Continue", &SpecialScreens::Continue);
    type.Method("LeftShoot", &SpecialScreens::LeftShoot);
    type.Method("RightShoot", &SpecialScreens::RightShoot);
}

}  // namespace zantrope
