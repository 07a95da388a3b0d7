#pragma once

#include "game/state/EventDispatcher.h"

#include <string_view>
#include <type_traits>

namespace zantrope {

// The game's one bus, kept by the current run: its listeners end with the world.
//
//   GameEvents::Subscribe<Events::MissEvent>(this, &GameRule::OnMiss);
//   GameEvents::DispatchEvent(Events::MissEvent());
//   GameEvents::Unsubscribe<Events::MissEvent>(this, &GameRule::OnMiss);
//
// A subscription names its event class once: the key is the class's own, and a method
// that cannot take that class (it takes another event, not the class or a base of it)
// does not compile.
template <typename E, typename Owner, typename T, typename Taken>
concept Subscribable =
    std::is_base_of_v<Events::Event, E> && std::is_base_of_v<Taken, E> && std::is_base_of_v<T, Owner>;

class GameEvents {
public:
    template <typename E, typename Owner, typename T, typename Taken>
    requires Subscribable<E, Owner, T, Taken>
    static void Subscribe(Owner* owner, void (T::*method)(const Taken&)) {
        AddListener(E::TYPE, Listener<E>(owner, method));
    }
    template <typename E, typename Owner, typename T, typename Taken>
    requires Subscribable<E, Owner, T, Taken>
    static void Unsubscribe(Owner* owner, void (T::*method)(const Taken&)) {
        RemoveListener(E::TYPE, Listener<E>(owner, method));
    }
    // Subscribe when `on`, unsubscribe otherwise: one line per event in a Listen(bool on).
    template <typename E, typename Owner, typename T, typename Taken>
    requires Subscribable<E, Owner, T, Taken>
    static void Subscribe(bool on, Owner* owner, void (T::*method)(const Taken&)) {
        if (on)
            Subscribe<E>(owner, method);
        else
            Unsubscribe<E>(owner, method);
    }

    // The untyped forms, for a key chosen at run time.

    static EventDispatcher& Dispatcher();

    static void AddListener(std::string_view type, const EventListener& listener) {
        Dispatcher().AddListener(type, listener);
    }
    static void RemoveListener(std::string_view type, const EventListener& listener) {
        Dispatcher().RemoveListener(type, listener);
    }
    static void DispatchEvent(const Events::Event& e) { Dispatcher().DispatchEvent(e); }

private:
    template <typename E, typename Owner, typename T, typename Taken>
    static EventListener Listener(Owner* owner, void (T::*method)(const Taken&)) {
        return EventListener(static_cast<T*>(owner), method);
    }
};

}  // namespace zantrope
