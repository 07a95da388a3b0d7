/*
 * Keeps the combo display over the wheel and animates it. A hit goes through SetContinueText,
 * which places the group, writes the number and then plays the pop; a miss goes through
 * DissContinueAnim, which blinks the texts and then calls back. Both animations work on the same
 * texts, so the pop first completes what is still running.
 */
#include "game/ui/challenge/ContinueUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/challenge/ContinueRule.h"
#include "game/state/Names.h"

namespace zantrope {

void ContinueUI::Start() {
    BaseUI::Start();
    SetGoalText(GoalKey);
    SetContinuouText();
}

void ContinueUI::SetContinuouText() {
    // The wheel is looked up on each call, and the reference already held is kept when the search
    // finds nothing.
    if (engine::GameObject* wheel = engine::GameObject::Find(ObjectNames::Roulette)) RouletteTransForm = wheel;
    engine::GameObject* group = Layout().Need(ContinuouGroupForm, "ContinuouGroupForm");
    if (group && RouletteTransForm) PlaceOverWorldPoint(*group, RouletteTransForm->transform().Position());
}

void ContinueUI::SetContinueText(int num) {
    SetContinuouText();
    if (engine::Text* t = Layout().Need(ContinueText, "ContinueText")) t->text = std::to_string(num);
    CountinuousAnim();
}

void ContinueUI::CountinuousAnim() {
    engine::GameObject* pop = Layout().Need(ContinuousNum, "ContinuousNum");
    engine::Text* label = Layout().Need(ContinueType, "ContinueType");
    engine::Text* number = Layout().Need(ContinueText, "ContinueText");
    // Whatever was running ends now, its completion included: a blinking miss shows its
    // panel at once.
    if (pop) engine::Tweens::Complete(pop->transform());
    if (label) engine::Tweens::Complete(label);
    if (number) engine::Tweens::Complete(number);
    if (pop) {
        pop->SetActive(true);
        // The widget jumps to 1.35 times its size and shrinks back to 1 in 0.2 s.
        pop->transform().localScale = {PopScale, PopScale, 1};
        engine::Tweens::Scale(pop->transform(), 1.0f, PopSeconds);
    }
    // Full alpha is restored so that the number of a new hit can be read whatever the blink did.
    if (label) label->color.a = 1;
    if (number) number->color.a = 1;
}

void ContinueUI::DissContinueAnim(std::function<void()> over) {
    engine::Text* label = Layout().Need(ContinueType, "ContinueType");
    engine::Text* number = Layout().Need(ContinueText, "ContinueText");
    // The label's blink carries no callback. Only the number's does, so `over` runs once and not
    // once per text.
    if (label)
        engine::UiTweens::Fade(*label, 0, BlinkSeconds).SetLoops(BlinkLoops, engine::LoopType::Yoyo).SetTarget(label);
    if (!number) {
        // Nothing to blink: the loss still ends the attempt.
        if (over) over();
        return;
    }
    engine::UiTweens::Fade(*number, 0, BlinkSeconds)
        .SetLoops(BlinkLoops, engine::LoopType::Yoyo)
        .SetTarget(number)
        .OnComplete(std::move(over));
}

ZAN_REGISTER_COMPONENT(ContinueUI) {
    type.Base<BaseUI>();
    type.Field("rule", &ContinueUI::rule)
        .Field("ContinueText", &ContinueUI::ContinueText)
        .Field("ContinueType", &ContinueUI::ContinueType)
        .Field("RouletteTransForm", &ContinueUI::RouletteTransForm)
        .Field("ContinuouGroupForm", &ContinueUI::ContinuouGroupForm)
        .Field("ContinuousNum", &ContinueUI::ContinuousNum)
        .Field("desText", &ContinueUI::desText);
}

}  // namespace zantrope
