/*
 * Carries messages from other threads into the scene. Post appends to a mutex-guarded queue; once
 * Install has added the system to a world, its BeginFrame calls Deliver, which takes the whole
 * queue and sends the messages in posting order to objects found by name.
 */
#include "engine/platform/HostCallbacks.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

#include <exception>
#include <mutex>

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<HostCallback> waiting;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

class HostCallbackSystem : public WorldSystem {
public:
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

void HostCallbacks::Post(std::string object, std::string method, std::string text) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.waiting.push_back({std::move(object), std::move(method), std::move(text)});
}

void HostCallbacks::Deliver() {
    // Without a current world the messages stay queued for a later Deliver instead of being
    // dropped.
    if (!World::HasCurrent()) return;
    std::vector<HostCallback> batch;
    {
        Queue& queue = TheQueue();
        std::lock_guard lock(queue.mutex);
        // The swap empties the queue under the lock, and delivery starts after the lock is
        // released; a component that calls Post while handling a message would otherwise lock the
        // same non-recursive mutex twice.
        batch.swap(queue.waiting);
    }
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
}

size_t HostCallbacks::Pending() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.waiting.size();
}

}  // namespace engine
