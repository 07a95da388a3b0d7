#pragma once

#include <algorithm>

namespace zantrope {

// Consecutive scoring hits. A shot starts unhit; only a shot that has hit raises the
// combo, so a second hit report of one shot adds its points without a second step.
struct ComboCounter {
    int ContinuouNum = 0;
    int SpecialContinuou = 0;  // a special level's combo of score-2 hits
    bool isShootOn = false;    // the current shot has hit something
    int best = 0;              // the best normal combo since the counter was made
    int breaks = 0;            // combos broken by a miss

    void NewShot() { isShootOn = false; }
    void Hit() { isShootOn = true; }
    // True when the combo grew.
    bool Step() {
        if (!isShootOn) return false;
        ++ContinuouNum;
        best = std::max(best, ContinuouNum);
        return true;
    }
    bool StepSpecial() {
        if (!isShootOn) return false;
        ++SpecialContinuou;
        return true;
    }
    void Break() {
        ++breaks;
        ContinuouNum = 0;
        SpecialContinuou = 0;
    }
};

}  // namespace zantrope
