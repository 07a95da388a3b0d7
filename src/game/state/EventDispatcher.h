#pragma once

#include "game/state/IEventDispatcher.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zantrope {

// A synchronous bus: listeners per type text, called in registration order.
// A dispatch calls a snapshot of the list, so listeners added or removed meanwhile
// count from the next dispatch on. A listener that throws ends the dispatch and the
// exception reaches the raiser.
class EventDispatcher : public IEventDispatcher {
public:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ListenerMap =
        std::unordered_map<std::string, std::vector<EventListener>, TextHash, std::equal_to<>>;

    // No duplicate check: a listener added twice is called twice.
    void AddListener(std::string_view type, const EventListener& listener) override;
    // Removes the first equal entry, if any.
    void RemoveListener(std::string_view type, const EventListener& listener) override;
    void DispatchEvent(const Events::Event& e) override;

    // Every type any operation has named, each with its listeners in order.
    const ListenerMap& TypeToListeners() const { return _typeToListeners; }

protected:
    // The type's list, created empty on first access.
    std::vector<EventListener>& ListenersOf(std::string_view type);

    ListenerMap _typeToListeners;
};

}  // namespace zantrope
