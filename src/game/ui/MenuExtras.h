#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/state/Localisation.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zantrope {

struct AchievementDef;

// The menu's daily run entry and the achievements panel, kept out of the menu's own
// layout: one template beside the menu's buttons.
class MenuExtras : public engine::Component {
public:
    engine::Ref<engine::Text> dailyLine;  // today's best and the streak
    engine::Ref<engine::GameObject> achievementsPanel;
    engine::Ref<engine::GameObject> achievementList;  // one copy of achievementRow per shown entry
    engine::Ref<engine::GameObject> achievementRow;
    engine::Ref<engine::Text> achievementCount;  // "3 / 20"
    engine::Ref<engine::Text> pageText;          // "1 / 2"
    engine::Color unlockedColor{1.0f, 0.82f, 0.25f, 1};
    engine::Color lockedColor{0.69f, 0.72f, 0.76f, 1};
    int pageSize = 10;
    int page = 0;

    void Start() override;
    // A language picked in the settings: the day's line and an open page in its words.
    void Update() override;

    // Today's daily run, from its first level.
    void StartDaily();
    void ShowAchievements();
    void CloseAchievements();
    void NextPage();
    void PreviousPage();
    // The menu's back key: true when it closed a panel of ours.
    bool Back();

private:
    void FillPage();
    void ShowDailyLine();
    LanguageWatch words;
};

}  // namespace zantrope
