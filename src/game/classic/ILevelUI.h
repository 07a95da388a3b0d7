#pragma once

#include <string_view>

namespace zantrope {

class GunBase;

// What the classic rule asks of the level HUD, and nothing more: the HUD shows
// counters, cards and panels; its own animations call the rule back.
class ILevelUI {
public:
    virtual ~ILevelUI() = default;

    // Counters. A negative bullet count is shown as "∞".
    virtual void SetSecord(int score) = 0;
    virtual void SetBullText(int bullets) = 0;
    virtual void SetSpecialBullNum(int shots) = 0;
    virtual void SetContinuouNum(int combo) = 0;
    virtual void SetSpecicalContinuouNum(int combo) = 0;
    virtual void SetCrazyScord(int score) = 0;
    virtual void SetDoubleGunScord(int score) = 0;
    virtual void SetBoomNum() = 0;
    virtual void SetInfiniteBullNum() = 0;
    virtual void SetLaserNum() = 0;
    virtual void BullAnim() = 0;  // low-ammunition pulse
    // The infinite-bullets timer bar.
    virtual void ShowBullSlider(bool shown) = 0;
    virtual void SetAnimatorBool(std::string_view name, bool value) = 0;

    // Level flow.
    virtual void ShowMainLeveUi() = 0;
    virtual void NextLevelAnim(int bullets) = 0;  // its end calls NextLevel()
    virtual void ShowGameOverUI() = 0;
    virtual void GameComplete() = 0;
    virtual void UnlockChallenge() = 0;
    virtual void GunExpiredPop() = 0;
    // The gift pop-up is open.
    virtual bool IsGiftOpen() const = 0;

    // Special levels.
    virtual void ShowSpecialAnim(int kind) = 0;
    virtual void ShowScoreAnim() = 0;
    virtual void HappyLevelMissBottle(int misses) = 0;
    virtual void DoubleGunLifeSlider(float fill) = 0;
    virtual void SetHitLife(float hitLife) = 0;
    virtual void ShowDoubleGunButtons() = 0;
    // Starts the countdown of a throw level's final piece.
    virtual void StartTime() = 0;

    // Props and offers.
    virtual void CreatCrazy() = 0;
    virtual void CreatFreeze() = 0;
    virtual void ResetProp() = 0;
    virtual void ShowBombUI() = 0;
    virtual void ShowLaserUI() = 0;
    virtual void ShowUnUseButtle() = 0;
    virtual void ShowChallenge() = 0;
    // Offers gun `index` of the HUD's gun list and holds play while it is open.
    virtual void GunType(int index) = 0;
};

}  // namespace zantrope
