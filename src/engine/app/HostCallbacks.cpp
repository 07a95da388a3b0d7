/*
 * Carries messages from the host, posted on whatever thread, to scene objects on the main thread.
 * Post checks the name against the allowed set and queues the message under a lock; a world system
 * calls Deliver at the start of the frame, which takes the whole queue and sends each message to
 * its object. Refusals and overflow are noted in Post and logged in Deliver. Names must go through
 * Allow before the first Post, since a refused message is not kept.
 */
#include "engine/app/HostCallbacks.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <exception>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<HostCallback> waiting;
    std::set<std::string, std::less<>> allowed;  // "object.method"
    std::set<std::string, std::less<>> refused;  // names already logged, or waiting to be
    std::vector<std::string> refusedNew;
    size_t overflow = 0;  // dropped for a full queue since the last delivery
};

// Names kept for the once-only messages; a flood of made-up names stops adding to them.
constexpr size_t kMaxRefusedNames = 64;

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

class HostCallbackSystem : public WorldSystem {
public:
    int Order() const override { return SystemOrder::HostMessages; }
    void BeginFrame() override { HostCallbacks::Deliver(); }
};

void DeliverOne(const HostCallback& message) {
    GameObject* target = GameObject::Find(message.object);
    if (!target) {
        Log::Warning("host message {}.{} dropped: there is no active object \"{}\"", message.object,
                     message.method, message.object);
        return;
    }
    if (!target->SendMessage(message.method, message.text))
        Log::Warning("host message {}.{} dropped: no component of \"{}\" takes \"{}\"", message.object,
                     message.method, message.object, message.method);
}

}  // namespace

void HostCallbacks::Allow(const std::string& object, const std::string& method) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.allowed.insert(object + "." + method);
}

void HostCallbacks::Post(std::string object, std::string method, std::string text) {
    Queue& queue = TheQueue();
    std::string name = object + "." + method;
    std::lock_guard lock(queue.mutex);
    if (!queue.allowed.contains(name)) {
        // The size test comes first, so once 64 names are held the set stops growing and further
        // names are dropped without a log line. insert reports whether the name is new, which
        // keeps a repeated one out of refusedNew.
        if (queue.refused.size() < kMaxRefusedNames && queue.refused.insert(name).second)
            queue.refusedNew.push_back(std::move(name));
        return;
    }
    // The newest message loses: of 300 allowed ones posted between two deliveries, 256 wait and
    // overflow becomes 44.
    if (queue.waiting.size() >= kMaxPending) {
        ++queue.overflow;
        return;
    }
    queue.waiting.push_back({std::move(object), std::move(method), std::move(text)});
}

void HostCallbacks::Deliver() {
    // Without a world the messages stay queued for a later call.
    if (!World::HasCurrent()) return;
    std::vector<HostCallback> batch;
    std::vector<std::string> refused;
    size_t overflow = 0;
    {
        Queue& queue = TheQueue();
        // Swapping keeps the lock short and lets callbacks run with it released; a callback that
        // posts would otherwise lock the same mutex twice.
        std::lock_guard lock(queue.mutex);
        batch.swap(queue.waiting);
        refused.swap(queue.refusedNew);
        std::swap(overflow, queue.overflow);
    }
    for (const std::string& name : refused)
        Log::Warning("host message {} refused: the host may call only the game's callbacks", name);
    if (overflow > 0)
        Log::Warning("{} host messages dropped: more than {} arrived between two frames", overflow,
                     kMaxPending);
    // What a callback posts meanwhile waits for the next frame, so one frame cannot spin.
    for (const HostCallback& message : batch) {
        // Caught per message, so one that throws does not cost the rest of the batch.
        try {
            DeliverOne(message);
        } catch (const std::exception& e) {
            Log::Error("host message {}.{} threw: {}", message.object, message.method, e.what());
        }
    }
}

void HostCallbacks::Install(World& world) {
    if (!world.GetSystem<HostCallbackSystem>()) world.AddSystem(std::make_unique<HostCallbackSystem>());
}

void HostCallbacks::Clear() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.waiting.clear();
    queue.refused.clear();
    queue.refusedNew.clear();
    queue.overflow = 0;
}

size_t HostCallbacks::Pending() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.waiting.size();
}

}  // namespace engine
