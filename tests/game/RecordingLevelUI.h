/*
 * Each override turns one HUD request into a text line in `calls`, a value in a plain field, or
 * both, so a test can play the rule and then ask what reached the HUD. `Add` writes the lines that
 * carry a number, and the two counting methods search them. Information flows back to the rule in
 * two places: `giftOpen`, which a test sets beforehand, and the `onScore` callback.
 */
#pragma once
// A level HUD that only writes down what the rule asked of it, for the rule's tests.

#include "game/classic/ILevelUI.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace rule_test {

class RecordingLevelUI : public zantrope::ILevelUI {
public:
    // Kept in call order. An entry is the method name, or the name, one space and the value.
    std::vector<std::string> calls;  // "SetBullText 15", "ShowGameOverUI"
    bool giftOpen = false;
    int bullets = 0, score = 0, combo = 0, specialShots = 0;

    // The whole entry must match, value included: "SetBullText 15" is not counted by
    // Count("SetBullText").
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // Calls whose text starts with `name`.
    int CountStarting(const std::string& name) const {
        // rfind with position 0 tests the start only, so "SetBullText" takes in "SetBullText 15"
        // and "SetBullText 0" alike.
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string& c) { return c.rfind(name, 0) == 0; }));
    }
    // Only the log is emptied; score, combo, giftOpen and the other fields keep their values.
    void Clear() { calls.clear(); }

    void SetSecord(int s) override { score = s, Add("SetSecord", s); }
    void SetBullText(int b) override { bullets = b, Add("SetBullText", b); }
    // Leaves no line in `calls`, so a test has to read specialShots.
    void SetSpecialBullNum(int s) override { specialShots = s; }
    void SetContinuouNum(int c) override { combo = c, Add("SetContinuouNum", c); }
    void SetSpecicalContinuouNum(int c) override { Add("SetSpecicalContinuouNum", c); }
    void SetCrazyScord(int s) override { Add("SetCrazyScord", s); }
    void SetDoubleGunScord(int s) override { Add("SetDoubleGunScord", s); }
    void SetBoomNum() override {}
    void SetInfiniteBullNum() override {}
    void SetLaserNum() override {}
    void BullAnim() override { calls.push_back("BullAnim"); }
    // The bool becomes an int on its way into Add and is logged as 1 or 0, unlike SetAnimatorBool,
    // which writes true or false.
    void ShowBullSlider(bool shown) override { Add("ShowBullSlider", shown); }
    void SetAnimatorBool(std::string_view name, bool value) override {
        calls.push_back("SetAnimatorBool " + std::string(name) + (value ? " true" : " false"));
    }
    void ShowMainLeveUi() override {}
    void NextLevelAnim(int b) override { Add("NextLevelAnim", b); }
    void ShowGameOverUI() override { calls.push_back("ShowGameOverUI"); }
    void GameComplete() override { calls.push_back("GameComplete"); }
    void UnlockChallenge() override { calls.push_back("UnlockChallenge"); }
    void GunExpiredPop() override { calls.push_back("GunExpiredPop"); }
    bool IsGiftOpen() const override { return giftOpen; }
    void ShowSpecialAnim(int kind) override { Add("ShowSpecialAnim", kind); }
    void ShowScoreAnim() override {
        calls.push_back("ShowScoreAnim");
        // Calling an empty std::function throws, hence the check. The log line is already in place
        // when the callback runs.
        if (onScore) onScore();
    }
    // Runs as the score panel opens: what the rule has counted by then is what it shows.
    std::function<void()> onScore;
    void HappyLevelMissBottle(int n) override { Add("HappyLevelMissBottle", n); }
    // Stays -1 until the slider is first set; that call is not logged either.
    float lifeFill = -1;
    void DoubleGunLifeSlider(float fill) override { lifeFill = fill; }
    void SetHitLife(float) override {}
    void ShowDoubleGunButtons() override { calls.push_back("ShowDoubleGunButtons"); }
    void StartTime() override { calls.push_back("StartTime"); }
    void CreatCrazy() override { calls.push_back("CreatCrazy"); }
    void CreatFreeze() override { calls.push_back("CreatFreeze"); }
    void ResetProp() override { calls.push_back("ResetProp"); }
    void ShowBombUI() override { calls.push_back("ShowBombUI"); }
    void ShowLaserUI() override { calls.push_back("ShowLaserUI"); }
    void ShowUnUseButtle() override { calls.push_back("ShowUnUseButtle"); }
    void ShowChallenge() override { calls.push_back("ShowChallenge"); }
    void GunType(int index) override { Add("GunType", index); }

private:
    void Add(const char* name, int value) {
        calls.push_back(std::string(name) + " " + std::to_string(value));
    }
};

}  // namespace rule_test
