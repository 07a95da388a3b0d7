#pragma once

#include <optional>
#include <vector>

namespace engine {

class Prefs;

// Where the window was and how big, kept in the preference store between runs. The size and
// position are the windowed ones, also while full screen, so leaving full screen restores them.
struct WindowPlacement {
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };

    Rect window;
    bool fullscreen = false;

    // Null when nothing (or nothing usable) was stored.
    static std::optional<WindowPlacement> Load(const Prefs& prefs);
    void Save(Prefs& prefs) const;

    // Moved and shrunk so that the whole window lies on one of `displays` (their usable areas):
    // the one it overlaps most, else the first. A window at least `minimum` wide and high.
    WindowPlacement ClampedTo(const std::vector<Rect>& displays, int minimum = 160) const;
};

}  // namespace engine
