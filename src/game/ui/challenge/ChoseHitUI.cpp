#include "game/ui/challenge/ChoseHitUI.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace zantrope {

void ChoseHitUI::Start() {
    BaseUI::Start();
    SetGoalText(GoalKey);
}

const engine::SpriteRef* ChoseHitUI::Picture(int type) {
    if (type >= 1 && static_cast<size_t>(type) <= bootles.size())
        return &bootles[static_cast<size_t>(type - 1)];
    engine::Log::Error(
        "{}: ChoseHitUI.bootles has no picture for goal kind {} (it holds {}); "
        "the level row names a kind the HUD cannot show",
        gameObject().name, type, bootles.size());
    return nullptr;
}

bool ChoseHitUI::SetTagImage(int type) {
    const engine::SpriteRef* sprite = Picture(type);
    if (!sprite) return false;
    if (engine::Image* picture = Layout().Need(TagImage, "TagImage")) picture->sprite = *sprite;
    return true;
}

bool ChoseHitUI::ShowGoals(const std::vector<Goal>& goals) {
    const size_t slots = std::min(goalImages.size(), goalTexts.size());
    if (goals.size() > slots)
        engine::Log::Error("{}: ChoseHitUI has {} goal slots for {} goal kinds; the rest are not shown",
                           gameObject().name, slots, goals.size());
    bool shown = goals.size() <= slots;
    for (size_t i = 0; i < slots; ++i) {
        engine::Image* picture = goalImages[i].Get();
        engine::Text* count = goalTexts[i].Get();
        if (!picture || !count) continue;
        engine::GameObject* pill = picture->gameObject().Parent();
        if (pill) pill->SetActive(i < goals.size());
        if (i >= goals.size()) continue;
        if (const engine::SpriteRef* sprite = Picture(goals[i].kind))
            picture->sprite = *sprite;
        else
            shown = false;
        count->text = std::to_string(goals[i].broken) + "/" + std::to_string(goals[i].required);
    }
    return shown;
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
    engine::Tweens::Complete(picture);
    picture->color.a = 1;
    engine::UiTweens::Fade(*picture, 0, BlinkSeconds)
        .SetLoops(BlinkLoops, engine::LoopType::Yoyo)
        .SetTarget(picture)
        .OnComplete(std::move(over));
}

ZAN_REGISTER_COMPONENT(ChoseHitUI) {
    type.Base<BaseUI>();
    type.Field("goalImages", &ChoseHitUI::goalImages)
        .Field("goalTexts", &ChoseHitUI::goalTexts)
        .Field("bootles", &ChoseHitUI::bootles)
        .Field("TagImage", &ChoseHitUI::TagImage)
        .Field("tagText", &ChoseHitUI::tagText)
        .Field("desText", &ChoseHitUI::desText);
}

}  // namespace zantrope
