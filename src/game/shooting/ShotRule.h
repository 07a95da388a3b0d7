#pragma once

#include "engine/core/Component.h"

namespace zantrope {

// What the classic player controller and the classic wheel need of the rule that
// referees the shots: the classic rule implements it (registered with Base<ShotRule>()),
// so the scene's "gameRule" references name the rule's object.
class ShotRule : public engine::Component {
public:
    // Counts one shot.
    virtual void Shoot() = 0;
    // This shot has hit a piece.
    virtual void isShootOnBottle() = 0;
    // The end check: true when the level was cleared or lost.
    virtual bool CheckIsGameOver() = 0;
    // Scores one hit report (its hit code).
    virtual void AddSecord(int score) = 0;
    // A level is in play (the wheel's double-gun targets wait for it).
    virtual bool IsGameing() const = 0;
    // A double-gun level begins: the second gun and the life bar.
    virtual void InitDoubleGun() = 0;

protected:
    ShotRule() = default;
    ShotRule(const ShotRule&) = default;
};

}  // namespace zantrope
