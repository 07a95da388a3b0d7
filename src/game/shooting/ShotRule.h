#pragma once

#include "engine/core/Component.h"

namespace zantrope {

// What the classic player controller tells the rule that referees its shots: the
// classic rule implements it (registered with Base<ShotRule>()), so the scene's
// "gameRule" reference names the rule's object.
class ShotRule : public engine::Component {
public:
    // Counts one shot.
    virtual void Shoot() = 0;
    // This shot has hit a piece.
    virtual void isShootOnBottle() = 0;
    // The end check: level cleared or lost.
    virtual void CheckIsGameOver() = 0;
    // Scores one hit report (its hit code).
    virtual void AddSecord(int score) = 0;

protected:
    ShotRule() = default;
    ShotRule(const ShotRule&) = default;
};

}  // namespace zantrope
