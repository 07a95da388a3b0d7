/*
 * Adds miss markers and a countdown to the shared HUD. Start lets the base set itself up before
 * the goal text is filled in, SetMissBottle picks a marker for MissAnim to blink, and each
 * StartTimer call shows one number.
 */
#include "game/ui/challenge/AccurateUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace zantrope {

void AccurateUI::Start() {
    BaseUI::Start();
    SetGoalText(GoalKey);
}

void AccurateUI::SetMissBottle(int item) {
    if (item != 1 && item != 2) return;
    engine::Image* marker = item == 1 ? Layout().Need(MissOne, "MissOne") : Layout().Need(MissTwo, "MissTwo");
    if (!marker) return;
    marker->sprite = MissSprite;
    MissAnim(*marker);
}

void AccurateUI::MissAnim(engine::Image& image) {
    // Ends a blink still running on this marker, so that two do not drive its alpha at once.
    engine::Tweens::Complete(&image);
    image.color.a = 1;
    // An even number of yoyo legs ends back at alpha 1, so the marker stays visible.
    engine::UiTweens::Fade(image, 0, BlinkSeconds).SetLoops(BlinkLoops, engine::LoopType::Yoyo).SetTarget(&image);
}

void AccurateUI::StartTimer() {
    // Shows the value before lowering it: starting at 3, the calls show 3, 2, 1.
    if (engine::Text* t = Layout().Need(backTime, "backTime")) t->text = std::to_string(time);
    time -= 1;
}

ZAN_REGISTER_COMPONENT(AccurateUI) {
    type.Base<BaseUI>();
    type.Field("MissOne", &AccurateUI::MissOne)
        .Field("MissTwo", &AccurateUI::MissTwo)
        .Field("backTime", &AccurateUI::backTime)
        .Field("MissSprite", &AccurateUI::MissSprite)
        .Field("desText", &AccurateUI::desText)
        .Field("time", &AccurateUI::time);
    type.Method("StartTimer", &AccurateUI::StartTimer);
}

}  // namespace zantrope
