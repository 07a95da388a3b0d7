/*
 * Registers EventDispatcherComponent with the engine's type registry, listing no fields or
 * methods.
 */
#include "game/state/EventDispatcherComponent.h"

#include "engine/core/TypeRegistry.h"

namespace zantrope {

ZAN_REGISTER_COMPONENT(EventDispatcherComponent) {}

}  // namespace zantrope
