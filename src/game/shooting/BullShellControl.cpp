/*
 * Ends a shell's life once it is out of view, with a sound if a GameSound exists.
 */
#include "game/shooting/BullShellControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/state/GameSound.h"

namespace zantrope {

void BullShellControl::OnBecameInvisible() {
    // A shell already being destroyed must not clink again.
    if (IsDestroying()) return;
    if (GameSound::Instance) GameSound::Instance->PlayOneShot(DOWN_SOUND);
    engine::Destroy(&gameObject());
}

ZAN_REGISTER_COMPONENT(BullShellControl) {}

}  // namespace zantrope
