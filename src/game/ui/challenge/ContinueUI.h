#pragma once

#include "game/ui/challenge/BaseUI.h"

#include <functional>
#include <string>

namespace zantrope {

class ContinueRule;

// The Continue HUD: the combo count over the wheel's hub, which pops on every hit and
// blinks when a miss ends the attempt.
class ContinueUI : public BaseUI {
public:
    Ref<ContinueRule> rule;  // set by the rule
    TextRef ContinueText;    // the combo number
    TextRef ContinueType;    // its label
    ObjectRef RouletteTransForm;
    ObjectRef ContinuouGroupForm;  // kept over the wheel's centre
    ObjectRef ContinuousNum;       // the pop widget, shown on every combo
    std::string desText = "Finish_with_all_combos";  // not read

    static constexpr const char* GoalKey = "Finish_with_all_combos";
    static constexpr float BlinkSeconds = 0.3f;
    static constexpr int BlinkLoops = 6;
    // The pop of the combo widget on a hit.
    static constexpr float PopScale = 1.35f;
    static constexpr float PopSeconds = 0.2f;

    ContinueUI() = default;
    ContinueUI(const ContinueUI&) = default;

    void Start() override;

    void SetContinuouText();
    void SetContinueText(int num);
    void CountinuousAnim();
    // The miss: label and number blink (1.8 s, ending visible), then `over` runs, at once
    // if a hit completes the blinking first.
    void DissContinueAnim(std::function<void()> over);
};

}  // namespace zantrope
