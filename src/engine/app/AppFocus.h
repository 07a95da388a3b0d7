#pragma once

#include <functional>

namespace engine {

// The platform says when the application gains or loses the player's attention
// (another app in front, the screen off, the window left); whoever cares listens.
class AppFocus {
public:
    using Listener = std::function<void(bool focused)>;

    // Returns an id for Unlisten.
    static int Listen(Listener listener);
    static void Unlisten(int id);
    // Called by the platform layer. A listener may unlisten itself or others while called.
    static void Changed(bool focused);
    // The last state reported; focused until told otherwise.
    static bool Focused();
};

}  // namespace engine
