#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {
class GameObject;
}

namespace zantrope {

class GunBase;

// What the classic and the challenge controllers share: guns placed under a holder, and
// the first touch turned into a press or a release of the trigger.
namespace GunHand {

// The template at `path` if it carries a gun; null, with the path in the log, if not.
const engine::GameObject* LoadGunTemplate(const std::string& path);
// A copy of `original` under `holder` at `local`; its gun.
GunBase* PlaceGun(engine::GameObject& holder, const engine::GameObject& original, engine::Vec3 local);
void DestroyHeldGuns(engine::GameObject& holder);

enum class Trigger { None, Press, Release };
// This frame's first touch, unless it is over a control.
Trigger ReadTrigger();

}  // namespace GunHand

}  // namespace zantrope
