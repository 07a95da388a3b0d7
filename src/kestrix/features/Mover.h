#pragma once

#include "kestrix/tools/TimeMode.h"

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Kestrix {

// Shared by Mover and Rotator: a constant vector, optionally drawn at random when
// the scene runs.
class ForceComponent : public engine::Component {
public:
    engine::Vec3 forceVector;
    bool useRandomForceVector = false;
    engine::Vec3 minForceVector, maxForceVector;
    bool useRandomSign = false;
    bool useRandomSignX = false, useRandomSignY = false, useRandomSignZ = false;
    Space space = Space::World;
    TimeMode timeMode = TimeMode::ScaledTime;

    void Start() override;
};

// Moves its object by forceVector units per second.
class Mover : public ForceComponent {
public:
    void Update() override;
};

// Turns its object by forceVector degrees per second. Objects turn about z only, so
// only z is used.
class Rotator : public ForceComponent {
public:
    void Update() override;
};

}  // namespace Kestrix
