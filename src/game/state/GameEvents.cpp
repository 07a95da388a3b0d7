/*
 * Owns the one bus that the GameEvents calls forward to.
 */
#include "game/state/GameEvents.h"

namespace zantrope {

EventDispatcher& GameEvents::Dispatcher() {
    static EventDispatcher dispatcher;
    return dispatcher;
}

}  // namespace zantrope
