#pragma once

#include "kestrix/tools/Gradient.h"
#include "kestrix/tools/TimeMode.h"

#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <optional>
#include <vector>

namespace Kestrix {

// Gives its object a random colour, scale, position and rotation once when the
// scene runs, then removes itself.
class Randomizer : public engine::Component {
public:
    bool useColor = false, colorUseArray = false, useGradient = false;
    std::vector<engine::Color> colorArray;
    std::vector<Gradient> gradientArray;
    engine::Color minColor{1, 1, 1, 1}, maxColor{1, 1, 1, 1};
    Gradient gradient;

    bool useScale = false, scaleUseArray = false, useUniformSize = false;
    std::vector<engine::Vec3> scaleArray;
    std::vector<float> uniformSizeArray;
    engine::Vec3 minScale{1, 1, 1}, maxScale{1, 1, 1};
    float minSize = 1, maxSize = 1;

    bool usePosition = false, positionUseArray = false;
    std::vector<engine::Vec3> positionArray;
    engine::Vec3 minPosition, maxPosition;
    Space positionSpace = Space::World;

    bool useRotation = false, rotationUseArray = false;
    std::vector<engine::Vec3> rotationArray;  // Euler angles; objects turn about z only
    engine::Vec3 minRotation, maxRotation;
    Space rotationSpace = Space::World;

    void Start() override;
};

}  // namespace Kestrix
