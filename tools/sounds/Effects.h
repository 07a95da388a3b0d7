#pragma once

#include "Dsp.h"

#include <functional>
#include <string>
#include <vector>

namespace sounds {

struct EffectRecipe {
    std::string name;  // file name under Sound/, without extension
    std::function<Buffer()> make;
};

// Every synthesised effect (the spoken words come from speech, not from here).
std::vector<EffectRecipe> Effects();

}  // namespace sounds
