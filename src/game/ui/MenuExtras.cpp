/*
 * Runs two things beside the menu's buttons: the daily run's entry line and a paged list of
 * achievements. The list keeps its place in `page`; the paging methods change that number and then
 * call FillPage, which brings it into range and rebuilds the rows from the template. Starting the
 * daily run prepares the game instance and then hands over to the nearest MainUI above this
 * object. A language change is polled once a frame and redraws what is on show.
 */
#include "game/ui/MenuExtras.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/Achievements.h"
#include "game/state/DailyChallenge.h"
#include "game/state/GameInstance.h"
#include "game/state/Localisation.h"
#include "game/ui/MainUI.h"

#include <algorithm>

namespace zantrope {
namespace {

// An unset reference counts as hidden. Only the object's own switch is read, not those of its
// parents.
bool IsShown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

// Rounds up: 20 entries at 10 a page give (20 + 9) / 10 = 2, and 21 give 3. An empty book still
// has one page, so the modulo and the clamp built on this count stay valid; the inner max keeps a
// page size of 0 from dividing by zero.
int PageCount(int entries, int pageSize) {
    return std::max(1, (entries + pageSize - 1) / std::max(pageSize, 1));
}

}  // namespace

void MenuExtras::Start() {
    ShowDailyLine();
    SetShown(achievementsPanel, false);
}

void MenuExtras::Update() {
    if (!words.Changed()) return;
    ShowDailyLine();
    // A closed panel can wait, since ShowAchievements fills the page before showing it.
    if (IsShown(achievementsPanel)) FillPage();
}

void MenuExtras::ShowDailyLine() {
    if (engine::Text* line = dailyLine.Get()) line->SetText(DailyChallenge::Line(DailyChallenge::Current()));
}

void MenuExtras::StartDaily() {
    // The tap is reported before the game instance is looked up, so it counts even when no run can
    // start.
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance)
        bridge->Analysic(PlexaCallAndroid::fun_event, std::string(PlexaCallAndroid::click) + "_daily", "0");
    GameInstance* game = GameInstance::instance;
    if (!game) return;
    DailyChallenge::BeginRun(*game);
    // The run's allowance and the scene are the classic run's own.
    for (engine::GameObject* go = &gameObject(); go; go = go->Parent())
        if (MainUI* menu = go->GetComponent<MainUI>()) {
            // The walk begins at this object and stops at the first menu found, so the run is
            // started once.
            menu->GameStart();
            return;
        }
}

void MenuExtras::ShowAchievements() {
    page = 0;
    FillPage();
    SetShown(achievementsPanel, true);
}

void MenuExtras::CloseAchievements() {
    SetShown(achievementsPanel, false);
}

void MenuExtras::NextPage() {
    // Wraps past the end: on page 1 of 2, (1 + 1) % 2 gives 0.
    page = (page + 1) % PageCount(static_cast<int>(Achievements::Book().size()), pageSize);
    FillPage();
}

void MenuExtras::PreviousPage() {
    const int pages = PageCount(static_cast<int>(Achievements::Book().size()), pageSize);
    // Adding `pages` first keeps the left side from going negative, where % would give a negative
    // page: from page 0 of 2, (0 + 2 - 1) % 2 is 1.
    page = (page + pages - 1) % pages;
    FillPage();
}

bool MenuExtras::Back() {
    if (!IsShown(achievementsPanel)) return false;
    CloseAchievements();
    return true;
}

void MenuExtras::FillPage() {
    const std::vector<AchievementDef>& book = Achievements::Book();
    // Counted over the whole book, not just the page on show.
    const int unlocked = static_cast<int>(std::count_if(
        book.begin(), book.end(), [](const AchievementDef& a) { return Achievements::IsUnlocked(a.id); }));
    if (engine::Text* count = achievementCount.Get())
        count->SetText(std::to_string(unlocked) + " / " + std::to_string(book.size()));
    const int pages = PageCount(static_cast<int>(book.size()), pageSize);
    // `page` can be out of range if the page size or the book changed since it was set; it is
    // corrected here before it is shown or used as an offset.
    page = std::clamp(page, 0, pages - 1);
    if (engine::Text* p = pageText.Get())
        p->SetText(std::to_string(page + 1) + " / " + std::to_string(pages));

    engine::GameObject* list = achievementList.Get();
    engine::GameObject* row = achievementRow.Get();
    if (!list || !row) return;
    // Clears the copies of the previous fill but spares the template, which the loop below still
    // copies from.
    for (auto& child : list->Children())
        if (child.get() != row && !child->IsDestroying()) engine::Destroy(child.get());
    row->SetActive(false);
    const size_t first = static_cast<size_t>(page * pageSize);
    // With 14 entries and 10 a page, page 1 covers entries 10 to 13: the book's end cuts the last
    // page short.
    for (size_t i = first; i < book.size() && i < first + static_cast<size_t>(pageSize); ++i) {
        const AchievementDef& def = book[i];
        const bool done = Achievements::IsUnlocked(def.id);
        engine::GameObject* copy = engine::Instantiate(row, list);
        copy->name = "Achievement_" + def.id;
        // Row layout: medal image, then the name and what to do.
        auto texts = copy->GetComponentsInChildren<engine::Text>(true);
        // The order of the texts in the row matters: first the name, then the description. A row
        // with fewer than two keeps the template's words.
        if (texts.size() >= 2) {
            texts[0]->SetText(Localisation::GetString("Achievement_" + def.id));
            texts[1]->SetText(Localisation::GetString("Achievement_" + def.id + "_info"));
        }
        for (engine::Image* image : copy->GetComponentsInChildren<engine::Image>(true))
            if (image->gameObject().name == "Medal") image->color = done ? unlockedColor : lockedColor;
        copy->SetActive(true);
    }
}

ZAN_REGISTER_COMPONENT(MenuExtras) {
    type.Field("dailyLine", &MenuExtras::dailyLine)
        .Field("achievementsPanel", &MenuExtras::achievementsPanel)
        .Field("achievementList", &MenuExtras::achievementList)
        .Field("achievementRow", &MenuExtras::achievementRow)
        .Field("achievementCount", &MenuExtras::achievementCount)
        .Field("pageText", &MenuExtras::pageText)
        .Field("unlockedColor", &MenuExtras::unlockedColor)
        .Field("lockedColor", &MenuExtras::lockedColor)
        .Field("pageSize", &MenuExtras::pageSize);
    type.Method("StartDaily", &MenuExtras::StartDaily)
        .Method("ShowAchievements", &MenuExtras::ShowAchievements)
        .Method("CloseAchievements", &MenuExtras::CloseAchievements)
        .Method("NextPage", &MenuExtras::NextPage)
        .Method("PreviousPage", &MenuExtras::PreviousPage);
}

}  // namespace zantrope
