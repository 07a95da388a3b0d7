#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class World;

// A message from the host to a scene object: call `method` of the object named `object`.
struct HostCallback {
    std::string object;
    std::string method;
    std::string text;
};

// The host's messages to the game. The host may post from any thread (on Android they come
// from the Java thread); they wait here and are delivered on the main thread between frames,
// so they never run alongside game code.
class HostCallbacks {
public:
    // Only the callbacks the game names are delivered: any code in the process may post, and
    // an object's other methods (buttons, rules) are not the host's to call.
    static void Allow(const std::string& object, const std::string& method);
    // At most this many messages wait between two frames; more are dropped.
    static constexpr size_t kMaxPending = 256;

    // Any thread. A message that is not allowed, or that finds the queue full, is dropped
    // (and logged on the main thread, once per name).
    static void Post(std::string object, std::string method, std::string text = {});

    // Main thread: delivers what has been posted so far to the current world. Each message goes
    // to the registered `method` of the components of the active object named `object`, with
    // `text` as its argument (a method without one ignores it). A message to an object that
    // does not exist, or that has no such method, is logged and dropped.
    static void Deliver();

    // Makes `world` deliver at the start of each frame (once per world).
    static void Install(World& world);

    // Drops everything waiting, and what was refused so far (tests); the allowed names stay.
    static void Clear();
    static size_t Pending();
};

}  // namespace engine
