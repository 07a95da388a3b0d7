#pragma once

#include "engine/core/Object.h"
#include "game/state/Event.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace zantrope {

// A handler on the event bus: one object and one of its methods. Two listeners are
// equal when they name the same object and the same method, so a freshly made one
// finds the registration to remove. The object is watched through its life token:
// once it is destroyed the listener calls nothing, so a registration its owner never
// removed cannot reach freed memory.
//
//   EventListener(this, &GameRule::OnBottleBreak)   // void OnBottleBreak(const Events::BottleBreakEvent&)
//
// A method may take the base Event or one event class; an event of another class
// reaching it is a wiring fault and throws std::logic_error.
class EventListener {
public:
    template <typename T, typename E>
    EventListener(T* owner, void (T::*method)(const E&));

    // Calls the method, unless the owner has died.
    void operator()(const Events::Event& e) const;
    bool IsAlive() const { return life && life->alive; }

    bool operator==(const EventListener& other) const {
        return life == other.life && binding->SameMethod(*other.binding);
    }

private:
    struct Binding {
        virtual ~Binding() = default;
        virtual void Call(engine::Object& owner, const Events::Event& e) const = 0;
        virtual bool SameMethod(const Binding& other) const = 0;
    };
    template <typename T, typename E>
    struct MethodBinding;

    engine::Object* owner = nullptr;
    // The owner's token stays allocated while a listener holds it, so no later object
    // can share it: it is the owner's identity as well as its liveness.
    std::shared_ptr<engine::LifeToken> life;
    std::shared_ptr<const Binding> binding;
};

template <typename T, typename E>
struct EventListener::MethodBinding final : EventListener::Binding {
    explicit MethodBinding(void (T::*m)(const E&)) : method(m) {}

    void Call(engine::Object& target, const Events::Event& e) const override {
        T& self = static_cast<T&>(target);
        if constexpr (std::is_same_v<E, Events::Event>) {
            (self.*method)(e);
        } else {
            const E* typed = dynamic_cast<const E*>(&e);
            if (!typed)
                throw std::logic_error("an event of type \"" + std::string(e.Type) +
                                       "\" reached a listener of another event class");
            (self.*method)(*typed);
        }
    }
    bool SameMethod(const Binding& other) const override {
        auto* same = dynamic_cast<const MethodBinding*>(&other);
        return same && same->method == method;
    }

    void (T::*method)(const E&);
};

template <typename T, typename E>
EventListener::EventListener(T* o, void (T::*method)(const E&))
    : owner(o), life(o ? o->Token() : nullptr), binding(std::make_shared<MethodBinding<T, E>>(method)) {
    static_assert(std::is_base_of_v<engine::Object, T>, "a listener's owner is an engine object");
    static_assert(std::is_base_of_v<Events::Event, E>, "a listener takes an event");
}

inline void EventListener::operator()(const Events::Event& e) const {
    if (IsAlive()) binding->Call(*owner, e);
}

}  // namespace zantrope
