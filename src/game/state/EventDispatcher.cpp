#include "game/state/EventDispatcher.h"

#include <algorithm>

namespace zantrope {

std::vector<EventListener>& EventDispatcher::ListenersOf(std::string_view type) {
    auto it = _typeToListeners.find(type);
    if (it == _typeToListeners.end())
        it = _typeToListeners.emplace(std::string(type), std::vector<EventListener>{}).first;
    return it->second;
}

void EventDispatcher::AddListener(std::string_view type, const EventListener& listener) {
    ListenersOf(type).push_back(listener);
}

void EventDispatcher::RemoveListener(std::string_view type, const EventListener& listener) {
    std::vector<EventListener>& list = ListenersOf(type);
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) list.erase(it);
}

void EventDispatcher::DispatchEvent(const Events::Event& e) {
    std::vector<EventListener>& list = ListenersOf(e.Type);
    // Registrations whose owner died can never be called again; dropping them keeps
    // a forgotten RemoveListener from growing the list without end.
    std::erase_if(list, [](const EventListener& l) { return !l.IsAlive(); });
    const std::vector<EventListener> snapshot = list;
    for (const EventListener& listener : snapshot) listener(e);
}

}  // namespace zantrope
