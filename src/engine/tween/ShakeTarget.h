#pragma once

#include "engine/base/Math.h"

namespace engine {

// Anything a shake moves through an offset of its own, added to where it stands, so the
// shake never fights whatever else moves it: cameras. It must be a Component, whose life
// bounds the shake's.
class ShakeTarget {
public:
    virtual ~ShakeTarget() = default;
    virtual void SetShakeOffset(Vec3 offset) = 0;
};

}  // namespace engine
