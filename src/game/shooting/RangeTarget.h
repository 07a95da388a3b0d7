#pragma once

#include "engine/core/Component.h"

namespace zantrope {

// A target of the shooting range: it never breaks, it jumps when a bullet hits it,
// so each gun's pattern shows on the wall.
class RangeTarget : public engine::Component {
public:
    float punch = 1.2f;  // scale at the top of the jump
    int hits = 0;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace zantrope
