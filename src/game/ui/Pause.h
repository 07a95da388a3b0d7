#pragma once

namespace zantrope {

// The pause flag that play code consults; the pause screen sets and clears it.
class Pause {
public:
    static inline bool isPause = false;
};

}  // namespace zantrope
