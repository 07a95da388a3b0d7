/*
 * Lowers both spellings of the combo flag on the animator whenever the state carrying this
 * behaviour is entered.
 */
#include "game/classic/NormalBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"

namespace zantrope {

void NormalBehaviour::OnStateEnter(engine::Animator& animator, const std::string&) {
    animator.SetBool("isContinuou", false);
    animator.SetBool("isContinuous", false);
}

ZAN_REGISTER_COMPONENT(NormalBehaviour) {
    type.Base<engine::StateBehaviour>();
}

}  // namespace zantrope
