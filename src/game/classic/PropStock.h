#pragma once

#include <array>

namespace zantrope {

// Props in hand: bullets, bombs and lasers. Using one takes it only if one is left;
// `used` tallies every prop put to use, counted or not.
struct PropStock {
    enum Kind { Bull = 0, Boom = 1, Laser = 2 };

    std::array<int, 3> count{};
    int used = 0;

    // The count after adding one.
    int Add(Kind kind) { return ++count[kind]; }
    // False, and nothing taken, when none is left.
    bool Use(Kind kind) {
        if (count[kind] <= 0) return false;
        --count[kind];
        ++used;
        return true;
    }
    // A prop whose supply is kept elsewhere (the classic run's saved counts) was used.
    void Used() { ++used; }
};

}  // namespace zantrope
