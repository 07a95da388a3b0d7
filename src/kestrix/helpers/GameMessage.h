#pragma once

#include "engine/base/Time.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Kestrix {

class IGameMessage {
public:
    virtual ~IGameMessage();
    virtual int GetCount() const = 0;
    virtual void Clear() = 0;
    // Back to a new message: no listeners, no announcements.
    virtual void Reset() = 0;

protected:
    IGameMessage();
    IGameMessage(const IGameMessage&) = delete;
    IGameMessage& operator=(const IGameMessage&) = delete;
};

// A named notification stamped with its frame: listened to at once, or polled one
// frame later. Listeners are removed by the id AddListener gave.
template <typename T = void>
class GameMessage : public IGameMessage {
public:
    using Listener = std::function<void(const T&)>;

    int AddListener(Listener listener) {
        action.emplace_back(++lastId, std::move(listener));
        return lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(action, [id](auto& entry) { return entry.first == id; });
    }
    void Announce(const T& value) {
        auto listeners = action;  // a listener may remove itself
        for (auto& entry : listeners) entry.second(value);
        Clear();
        eventList.emplace_back(engine::Time::frameCount, value);
    }
    // Announcements of the previous frame.
    int GetCount() const override {
        return static_cast<int>(std::count_if(eventList.begin(), eventList.end(), [](auto& e) {
            return e.first == engine::Time::frameCount - 1;
        }));
    }
    std::vector<T> GetValues() const {
        std::vector<T> out;
        for (auto& e : eventList)
            if (e.first == engine::Time::frameCount - 1) out.push_back(e.second);
        return out;
    }
    void Clear() override {
        std::erase_if(eventList, [](auto& e) { return e.first < engine::Time::frameCount - 1; });
    }
    void Reset() override {
        action.clear();
        eventList.clear();
    }

    std::vector<std::pair<int, Listener>> action;
    std::vector<std::pair<long long, T>> eventList;

private:
    int lastId = 0;
};

template <>
class GameMessage<void> : public IGameMessage {
public:
    using Listener = std::function<void()>;

    int AddListener(Listener listener) {
        action.emplace_back(++lastId, std::move(listener));
        return lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(action, [id](auto& entry) { return entry.first == id; });
    }
    void Announce() {
        auto listeners = action;
        for (auto& entry : listeners) entry.second();
        Clear();
        eventList.push_back(engine::Time::frameCount);
    }
    int GetCount() const override {
        return static_cast<int>(std::count(eventList.begin(), eventList.end(), engine::Time::frameCount - 1));
    }
    void Clear() override {
        std::erase_if(eventList, [](long long f) { return f < engine::Time::frameCount - 1; });
    }
    void Reset() override {
        action.clear();
        eventList.clear();
    }

    std::vector<std::pair<int, Listener>> action;
    std::vector<long long> eventList;

private:
    int lastId = 0;
};

// Knows every message object, so that all of them can start afresh.
class GameMessenger {
public:
    // Every message back to new: no listeners, no announcements.
    static void Initialise();
    static const std::vector<IGameMessage*>& Messages();

private:
    friend class IGameMessage;
    static std::vector<IGameMessage*>& List();
};

}  // namespace Kestrix
