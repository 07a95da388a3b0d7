/*
 * Hands the player a gun for each number key typed, in a scene where play begins at once. Update
 * turns a typed digit into a call of Equip, which loads the gun's template and passes its GunBase
 * to the PlayController. Start has to find that controller first, as Equip refuses without one.
 */
#include "game/shooting/ShootingRange.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/PlayController.h"
#include "game/shooting/PrizeGuns.h"
#include "game/state/GameInstance.h"

#include <string>

namespace zantrope {

void ShootingRange::Start() {
    if (!controller) controller.Reset(GetComponent<PlayController>());
    if (PlayController* hand = controller.Get()) hand->Continue();
}

void ShootingRange::Update() {
    for (char c : engine::Input::InputString())
        if (c >= '1' && c <= '8') Equip(c - '0');
}

bool ShootingRange::Equip(int number) {
    PlayController* hand = controller.Get();
    if (!hand || number < 1 || number > 8) return false;
    // Key 1 is the standard gun; 2 gives PrizeGuns[0], the Shotgun, and 8 gives PrizeGuns[6], the
    // GatlingGun. The range check above keeps the index inside the list.
    std::string path = number == 1 ? GameInstance::StandardGunPath
                                   : std::string(PrizeGuns[static_cast<size_t>(number - 2)].path);
    const engine::GameObject* prototype = engine::Resources::Load(path);
    GunBase* offered = prototype ? prototype->GetComponent<GunBase>() : nullptr;
    if (!offered) {
        engine::Log::Error("range: \"{}\" holds no gun", path);
        return false;
    }
    hand->SetGun(offered);
    return true;
}

ZAN_REGISTER_COMPONENT(ShootingRange) {
    type.Field("controller", &ShootingRange::controller);
    type.Method("Equip", &ShootingRange::Equip);
}

}  // namespace zantrope
