#pragma once

namespace engine {

class Prefs;

// The player's accessibility choices, read live from the preference store so a
// settings screen only has to write the key.
class Accessibility {
public:
    static constexpr const char* kReduceMotionKey = "reducemotion";  // 0 or 1, off when absent

    // No camera shakes (they keep their timing and callbacks, the view stays still)
    // and no full-screen flashes: anything that flashes the whole screen checks this.
    static bool ReduceMotion();
    static void SetReduceMotion(Prefs& prefs, bool on);
};

}  // namespace engine
