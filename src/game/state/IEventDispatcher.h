/*
 * Declares the abstract interface through which listeners are added and removed by type string and
 * events are raised, so callers need not know the concrete bus.
 */
#pragma once

#include "game/state/Event.h"
#include "game/state/EventListener.h"

#include <string_view>

namespace zantrope {

// What every bus offers: subscribe, unsubscribe, raise.
class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;
    virtual void AddListener(std::string_view type, const EventListener& listener) = 0;
    virtual void RemoveListener(std::string_view type, const EventListener& listener) = 0;
    virtual void DispatchEvent(const Events::Event& e) = 0;
};

}  // namespace zantrope
