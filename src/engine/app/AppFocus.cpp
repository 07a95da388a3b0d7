/*
 * Keeps the last reported focus and a list of listeners, and passes each report on to them in the
 * order they were added. Nothing here locks, so the calls must come from one thread.
 */
#include "engine/app/AppFocus.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Entry {
    int id;
    AppFocus::Listener listener;
};

struct State {
    std::vector<Entry> listeners;
    int nextId = 1;
    bool focused = true;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

int AppFocus::Listen(Listener listener) {
    State& s = state();
    int id = s.nextId++;
    s.listeners.push_back({id, std::move(listener)});
    return id;
}

void AppFocus::Unlisten(int id) {
    auto& list = state().listeners;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }),
               list.end());
}

void AppFocus::Changed(bool focused) {
    State& s = state();
    // Stored before the calls, so a listener that asks Focused() gets the new value.
    s.focused = focused;
    // Ids, not the list: a call may add or remove listeners.
    std::vector<int> ids;
    ids.reserve(s.listeners.size());
    for (const Entry& e : s.listeners) ids.push_back(e.id);
    for (int id : ids) {
        auto it =
            std::find_if(s.listeners.begin(), s.listeners.end(), [id](const Entry& e) { return e.id == id; });
        if (it == s.listeners.end()) continue;
        // The call runs on a copy, because unlistening from inside it destroys the stored
        // function.
        Listener copy = it->listener;
        copy(focused);
    }
}

bool AppFocus::Focused() {
    return state().focused;
}

}  // namespace engine
