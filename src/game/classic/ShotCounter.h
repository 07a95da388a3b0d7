#pragma once

namespace zantrope {

// The shots of a level: the bullets left, a special level's shot allowance and a prize
// gun's allowance. No scene: the rules that referee shots keep one each.
struct ShotCounter {
    // Negative is unlimited: it keeps counting down past -1 and never reaches 0.
    int BullNum = -1;
    // Special-level allowance; -1 is unlimited and never changes.
    int SpecialBullnum = 120;
    // Prize-gun allowance.
    int SpeicaGunlBull = 0;
    // The last bullet has been fired: the next end check loses unless nothing is left.
    bool isGameOver = false;
    // Shots counted since the counter was made.
    int shots = 0;

    // A normal-level shot. A limited count stays at 0: a tap while the last bullet flies
    // must not turn it into "unlimited".
    void CountBullet() {
        ++shots;
        if (BullNum == 0) return;
        BullNum -= 1;
        if (BullNum == 0) isGameOver = true;
    }
    // A special-level shot. True for the shot taken while the allowance already shows 0:
    // that one ends the shooting.
    bool CountSpecial() {
        ++shots;
        if (SpecialBullnum > 0) {
            SpecialBullnum -= 1;
            return false;
        }
        return SpecialBullnum == 0;
    }
    // A shot that costs no bullet (infinite bullets, no run to count against).
    void CountFree() { ++shots; }
    // A prize-gun shot, counted with CountBullet. True when the allowance has just run out.
    bool CountPrizeShot() {
        SpeicaGunlBull -= 1;
        return SpeicaGunlBull == 0;
    }
    // A few bullets left: worth a warning.
    bool Low() const { return BullNum >= 1 && BullNum <= 5; }
};

}  // namespace zantrope
