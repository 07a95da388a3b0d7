#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zantrope {

class PlayController;

// The shooting range: play starts at once, and the number keys 1 to 8 hand the
// player the standard gun (1) or a prize gun (2 to 8, in the prize list's order).
class ShootingRange : public engine::Component {
public:
    engine::Ref<PlayController> controller;

    void Start() override;
    void Update() override;

    // Equips gun `number` (1 to 8); false, with the reason logged, if it cannot.
    bool Equip(int number);
};

}  // namespace zantrope
