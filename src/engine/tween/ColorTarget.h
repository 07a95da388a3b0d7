#pragma once

#include "engine/base/Math.h"

namespace engine {

// Anything whose colour and alpha tweens may change: sprites and lights now,
// UI graphics when they implement it too.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetTweenColor() const = 0;
    virtual void SetTweenColor(Color c) = 0;
};

}  // namespace engine
