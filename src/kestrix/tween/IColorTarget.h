#pragma once

#include "engine/base/Math.h"

namespace Kestrix {

// A component whose colour the toolkit may read and write (an image, a sprite, a
// flash). Drawing components take this on to be tweened.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual engine::Color GetColor() const = 0;
    virtual void SetColor(engine::Color color) = 0;
};

}  // namespace Kestrix
