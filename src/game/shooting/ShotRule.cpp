/*
 * Registers the abstract rule type, which has no fields of its own.
 */
#include "game/shooting/ShotRule.h"

#include "engine/core/TypeRegistry.h"

namespace zantrope {

ZAN_REGISTER_COMPONENT(ShotRule) {}

}  // namespace zantrope
