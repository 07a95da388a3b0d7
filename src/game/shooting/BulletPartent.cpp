/*
 * Registers the marker type with no fields or methods.
 */
#include "game/shooting/BulletPartent.h"

#include "engine/core/TypeRegistry.h"

namespace zantrope {

ZAN_REGISTER_COMPONENT(BulletPartent) {}

}  // namespace zantrope
