/*
 * Shows the goal's picture and its count, and blinks the picture on a miss before handing control
 * back through a callback. The pictures come from bootles, and the widgets are fetched through the
 * layout checker at each use.
 */
#include "game/ui/challenge/ChoseHitUI.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace zantrope {

void ChoseHitUI::Start() {
    BaseUI::Start();
    SetGoalText(GoalKey);
}

bool ChoseHitUI::SetTagImage(int type) {
    // Kinds count from 1: with four pictures, kind 4 takes bootles[3], while 0 and 5 are refused.
    // Testing for less than 1 first keeps negative numbers away from the cast.
    if (type < 1 || static_cast<size_t>(type) > bootles.size()) {
        engine::Log::Error(
            "{}: ChoseHitUI.bootles has no picture for goal kind {} (it holds {}); "
            "the level row names a kind the HUD cannot show",
            gameObject().name, type, bootles.size());
        return false;
    }
    if (engine::Image* picture = Layout().Need(TagImage, "TagImage"))
        picture->sprite = bootles[static_cast<size_t>(type - 1)];
    return true;
}

void ChoseHitUI::SetTagText(int fin, int all) {
    if (engine::Text* t = Layout().Need(tagText, "tagText"))
        t->text = std::to_string(fin) + "/" + std::to_string(all);
}

void ChoseHitUI::MissAnim(std::function<void()> over) {
    engine::Image* picture = Layout().Need(TagImage, "TagImage");
    if (!picture) {
        // No picture to blink: the loss still ends the attempt.
        if (over) over();
        return;
    }
    // An earlier blink is finished first, and the alpha set to 1, because the yoyo returns to the
    // value it starts from. Six loops, an even number, end there.
    engine::Tweens::Complete(picture);
    picture->color.a = 1;
    engine::UiTweens::Fade(*picture, 0, BlinkSeconds)
        .SetLoops(BlinkLoops, engine::LoopType::Yoyo)
        .SetTarget(picture)
        .OnComplete(std::move(over));
}

ZAN_REGISTER_COMPONENT(ChoseHitUI) {
    type.Base<BaseUI>();
    type.Field("bootles", &ChoseHitUI::bootles)
        .Field("TagImage", &ChoseHitUI::TagImage)
        .Field("tagText", &ChoseHitUI::tagText)
        .Field("desText", &ChoseHitUI::desText);
}

}  // namespace zantrope
