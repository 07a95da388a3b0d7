#pragma once

#include "game/state/EventDispatcher.h"

#include <string_view>

namespace zantrope {

// The game's one bus, kept by the current run: its listeners end with the world.
//
//   GameEvents::AddListener(Events::MissEvent::TYPE, EventListener(this, &GameRule::OnMiss));
//   GameEvents::DispatchEvent(Events::MissEvent());
//   GameEvents::RemoveListener(Events::MissEvent::TYPE, EventListener(this, &GameRule::OnMiss));
class GameEvents {
public:
    static EventDispatcher& Dispatcher();

    static void AddListener(std::string_view type, const EventListener& listener) {
        Dispatcher().AddListener(type, listener);
    }
    static void RemoveListener(std::string_view type, const EventListener& listener) {
        Dispatcher().RemoveListener(type, listener);
    }
    static void DispatchEvent(const Events::Event& e) { Dispatcher().DispatchEvent(e); }
};

}  // namespace zantrope
