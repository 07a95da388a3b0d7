#pragma once

#include "engine/core/Component.h"
#include "game/state/EventDispatcher.h"

namespace zantrope {

// A private bus on a scene object, for objects that want one of their own.
class EventDispatcherComponent : public engine::Component, public IEventDispatcher {
public:
    EventDispatcherComponent() = default;
    // A copy starts with an empty bus: the original's listeners belong to the original's tree.
    EventDispatcherComponent(const EventDispatcherComponent& other) : Component(other) {}

    void AddListener(std::string_view type, const EventListener& listener) override {
        dispatcher.AddListener(type, listener);
    }
    void RemoveListener(std::string_view type, const EventListener& listener) override {
        dispatcher.RemoveListener(type, listener);
    }
    void DispatchEvent(const Events::Event& e) override { dispatcher.DispatchEvent(e); }

    const EventDispatcher& Dispatcher() const { return dispatcher; }

private:
    EventDispatcher dispatcher;
};

}  // namespace zantrope
