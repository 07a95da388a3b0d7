/*
 * Finds the game's bus by asking the current run for its slot on every call.
 */
#include "game/state/GameEvents.h"

#include "engine/core/RunState.h"

namespace zantrope {
namespace {

struct BusSlot : engine::RunSlot {
    EventDispatcher dispatcher;
};

}  // namespace

EventDispatcher& GameEvents::Dispatcher() {
    return engine::RunState::Current().Slot<BusSlot>().dispatcher;
}

}  // namespace zantrope
