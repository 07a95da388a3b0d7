#pragma once

#include "Dsp.h"

#include <string>
#include <vector>

namespace sounds {

struct Stereo {
    Buffer left, right;
};

struct MusicRecipe {
    std::string name;
    Stereo (*make)();
};

// The background tunes; each is a whole number of bars and loops seamlessly.
std::vector<MusicRecipe> Music();

}  // namespace sounds
