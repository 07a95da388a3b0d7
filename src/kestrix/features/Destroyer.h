#pragma once

#include "kestrix/tools/TimeMode.h"

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Kestrix {

// Removes its object after a time, or once it has gone too far from where it was.
class Destroyer : public engine::Component {
public:
    bool useTimer = false;
    float timer = 0;
    bool useDistance = false;
    float distance = 0;
    bool useStartPosition = true;
    engine::Vec3 position;
    Space space = Space::World;

    void Start() override;
    void Update() override;
};

// Deactivates its object after `delay` seconds of game time, then removes itself.
class Deactivator : public engine::Component {
public:
    float delay = 1;

    void Update() override;

private:
    float elapsed = 0;
};

}  // namespace Kestrix
