/*
 * Turns saved progress and the screen on show into one small step per call: name a button, swipe a
 * page, or press back. Nothing remembers where the route has got to; each call works it out afresh
 * from the active scene and its panels, so an interrupted step is simply chosen again. Button
 * names are left for the bot to press, while swipes and back presses go to it directly. Progress
 * counting runs alongside on its own frame countdown.
 */
#include "game/bot/AutoplayGoal.h"

#include "engine/app/RunReport.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/bot/AutoplayBot.h"
#include "game/challenge/ChallengeProgress.h"
#include "game/state/DateManager.h"
#include "game/state/Names.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/PageView.h"
#include "game/ui/Pause.h"
#include "game/ui/challenge/ChallengeUI.h"
#include "game/ui/challenge/CreateChallenge.h"
#include "game/ui/challenge/WinControl.h"

#include <nlohmann/json.hpp>

namespace zantrope {
namespace {

// Real seconds between two back presses, and between two swipes (a glide takes 0.25 s).
constexpr float kBackGap = 2;
constexpr float kSwipeGap = 0.8f;
// Frames between two looks at the saved progress.
constexpr int kCountEvery = 60;

const char* ModeName(int stageID) {
    switch (DateManager::ModeOf(stageID)) {
        case ChallengeMode::ChoseHit:
            return "choseHit";
        case ChallengeMode::Accurate:
            return "accurate";
        case ChallengeMode::Continue:
            return "continue";
        case ChallengeMode::Chaos:
            return "chaos";
        case ChallengeMode::Fort:
            return "fort";
        default:
            return "none";
    }
}

}  // namespace

std::optional<AutoplayGoal::Kind> AutoplayGoal::Parse(std::string_view name) {
    if (name == "classic") return Kind::Classic;
    if (name == "challenge") return Kind::Challenge;
    return std::nullopt;
}

const char* AutoplayGoal::Name(Kind kind) {
    return kind == Kind::Challenge ? "challenge" : "classic";
}

// Also -1 when the data cannot be loaded, so callers see no difference between that and a finished
// catalogue.
int AutoplayGoal::NextLevelIndex() {
    auto data = DateManager::Load();
    if (!data) return -1;
    const auto& rows = data->specailmodeconfigs;
    for (size_t i = 0; i < rows.size(); ++i)
        if (ChallengeProgress::IsUnlocked(rows[i].ID) && !ChallengeProgress::IsPassed(rows[i].ID))
            return static_cast<int>(i);
    return -1;
}

bool AutoplayGoal::Steer(AutoplayBot& bot) {
    clock += engine::Time::unscaledDeltaTime;
    // A wish lasts for one call only; a name left over from an earlier screen would still be asked
    // for here.
    wanted.clear();
    if (kind != Kind::Challenge) return false;
    // Counted before the unlock test and in whatever scene is active. The countdown starts at 0,
    // so the first call counts at once.
    if (--framesToCount <= 0) CountPassed();
    if (!PlayerSaver::GetBool(PlayerSaver::CAN_CHALLENGE, false)) return false;

    const std::string scene = engine::SceneManager::ActiveSceneName();
    if (scene == Scenes::Main) return SteerMenu(bot);
    if (scene == Scenes::Challenge) {
        // A win whose panel offers no next level (the fort's) goes home: the list starts the next.
        for (WinControl* panel : engine::FindObjectsOfType<WinControl>())
            if (panel->isWin && !(panel->Continue && panel->Continue->gameObject().activeInHierarchy()))
                wanted = {"Return"};
        return false;
    }
    if (scene == Scenes::Menu) {
        // The classic run has done its part: back to the menu through the pause panel.
        if (Pause::isPause) {
            wanted = {"Menu"};
            return false;
        }
        // backAt starts far in the past, so the first press goes out immediately; later ones leave
        // the pause panel time to show.
        if (clock - backAt >= kBackGap) {
            backAt = clock;
            bot.Back();
            return true;
        }
    }
    return false;
}

bool AutoplayGoal::SteerMenu(AutoplayBot& bot) {
    ChallengeUI* ui = engine::FindObjectOfType<ChallengeUI>();
    if (!ui || !ui->Challenge) return false;
    if (!ui->Challenge->activeInHierarchy()) {
        wanted = {"ChallengeButton"};
        return false;
    }
    const int next = NextLevelIndex();
    CreateChallenge* list = ui->challenge.Get();
    PageView* pages = list ? list->page.Get() : nullptr;
    // The index comes from DateManager's rows but is used on the list's own configs, so both must
    // keep the same order; this tests only the range.
    if (next < 0 || !list || !pages || pages->PageCount() == 0 || static_cast<size_t>(next) >= list->configs.size())
        return false;
    if (ui->PopupShown()) {
        wanted = {"StartButton"};
        return false;
    }
    // The page of its chapter.
    const auto& row = list->configs[static_cast<size_t>(next)];
    // A chapter missing from typeConfig leaves page 0.
    int page = 0;
    for (size_t i = 0; i < list->typeConfig.size(); ++i)
        if (list->typeConfig[i].first == row.chapter) page = static_cast<int>(i);
    // While pages still glide nothing is asked for, even on the right page: the item is wanted
    // only once they stop.
    if (pages->currentPageIndex == page || !pages->stopMove) {
        if (pages->stopMove) wanted = {"Item" + std::to_string(row.ID)};
        return false;
    }
    if (clock - swipeAt < kSwipeGap) return false;
    swipeAt = clock;
    // Across the pages' middle, leftwards to go on, rightwards to go back.
    const bool on = page > pages->currentPageIndex;
    const engine::Vec2 middle{540, 1000};
    // Going on runs from x 800 to 280, going back from 280 to 800, both at height 1000.
    const engine::Vec2 from = middle + engine::Vec2{on ? 260.0f : -260.0f, 0};
    const engine::Vec2 to = middle + engine::Vec2{on ? -260.0f : 260.0f, 0};
    bot.Swipe(from, to, 16);
    return true;
}

void AutoplayGoal::CountPassed() {
    framesToCount = kCountEvery;
    auto data = DateManager::Load();
    if (!data) return;
    bool changed = false;
    for (const auto& row : data->specailmodeconfigs) {
        const bool passed = ChallengeProgress::IsPassed(row.ID);
        // The first look at a row only sets its baseline, so levels passed before this run add
        // nothing. A row seen as false, then true, adds 1; at the next look it is already true and
        // adds nothing.
        auto [it, first] = passedSeen.try_emplace(row.ID, passed);
        if (!first && passed && !it->second) {
            passedByMode[ModeName(row.stageID)] += 1;
            changed = true;
        }
        it->second = passed;
    }
    // Until a first pass is counted, each look writes a total of 0, so the report has the entry
    // even when nothing was passed.
    if (changed || passedByMode.empty()) {
        int total = 0;
        for (const auto& [mode, n] : passedByMode) total += n;
        engine::RunReport::Set("challengesPassed", total);
        engine::RunReport::Set("challengesPassedByMode", passedByMode);
    }
}

}  // namespace zantrope
