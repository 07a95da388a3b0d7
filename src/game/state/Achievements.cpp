/*
 * Turns game events into figures and unlocks the achievements those figures reach.
 * AchievementTracker listens on the event bus and passes each figure to Feed with the list from
 * Book, which Parse has checked against kStats. Feed adds to a saved total or takes the figure as
 * a peak, then saves, reports and announces each new unlock. Saved unlocks last between runs,
 * while unlockedThisRun holds only this run's and is copied to the run report.
 */
#include "game/state/Achievements.h"

#include "engine/app/RunReport.h"
#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/challenge/ChallengeProgress.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/PlayerSaver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace zantrope {
namespace {

using Events::ProgressEvent;

constexpr std::string_view Bottles = "bottles";    // bottles broken by a bullet or a bomb
constexpr std::string_view Gifts = "gifts";        // gift bottles broken
constexpr std::string_view Chapters = "chapters";  // challenge chapters with every level passed

struct StatKind {
    std::string_view name;
    bool total;
};
// The stats an achievement may name; Parse refuses others. With `total` true, Feed adds each
// figure to a saved sum, and with false it compares the figure as it comes. Chapters is false
// because PassedChapters recounts the whole number each time, so adding would count a chapter
// again.
constexpr std::array kStats = {
    StatKind{ProgressEvent::Combo, false},
    StatKind{ProgressEvent::BoomBreaks, false},
    StatKind{ProgressEvent::Level, false},
    StatKind{ProgressEvent::DoubleGunTargets, false},
    StatKind{ProgressEvent::Score, false},
    StatKind{ProgressEvent::DailyStreak, false},
    StatKind{Chapters, false},
    StatKind{ProgressEvent::LevelsCleared, true},
    StatKind{ProgressEvent::ThrowCleared, true},
    StatKind{ProgressEvent::CrazyCleared, true},
    StatKind{ProgressEvent::ChallengeWins, true},
    StatKind{ProgressEvent::DailyRuns, true},
    StatKind{Bottles, true},
    StatKind{Gifts, true},
};

const StatKind* FindStat(std::string_view stat) {
    for (const StatKind& s : kStats)
        if (s.name == stat) return &s;
    return nullptr;
}

std::vector<std::string> unlockedThisRun;
// Null while nobody shows unlocks; Feed still saves and reports them then.
Achievements::Announcer announcer = nullptr;

void ReportRun() {
    engine::RunReport::Set("achievements", unlockedThisRun);
}

// Chapters of the catalogue whose every level is passed.
int PassedChapters() {
    GameInstance* game = GameInstance::instance;
    if (!game || !game->date) return 0;
    std::map<int, bool> chapters;
    for (const Specailmodeconfig& row : game->date->specailmodeconfigs) {
        auto [it, added] = chapters.try_emplace(row.chapter, true);
        // A chapter starts as passed and one level not passed turns it false for good: passed, not
        // passed, passed gives false, whatever the row order.
        it->second = it->second && ChallengeProgress::IsPassed(row.ID);
    }
    return static_cast<int>(
        std::count_if(chapters.begin(), chapters.end(), [](auto& c) { return c.second; }));
}

}  // namespace

namespace Achievements {

std::vector<AchievementDef> Parse(const nlohmann::json& j, const std::string& fileName) {
    // Throws, so the checks below may read a member right after testing it without a return in
    // between.
    auto fail = [&](const std::string& where, const std::string& what) -> void {
        throw engine::DataError(fileName + ": " + where + ": " + what);
    };
    if (!j.is_object() || !j.contains("achievements") || !j["achievements"].is_array())
        fail("/achievements", "expected a list of achievements");
    std::vector<AchievementDef> book;
    std::set<std::string> ids;
    const nlohmann::json& list = j["achievements"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = "/achievements/" + std::to_string(i);
        const nlohmann::json& a = list[i];
        if (!a.is_object()) fail(at, "expected an object with id, stat and atLeast");
        // A misspelt member is reported under its own name here, not passed over in silence.
        for (auto it = a.begin(); it != a.end(); ++it)
            if (it.key() != "id" && it.key() != "stat" && it.key() != "atLeast")
                fail(at + "/" + it.key(), "unknown member (id, stat, atLeast)");
        AchievementDef def;
        if (!a.contains("id") || !a["id"].is_string() || a["id"].get<std::string>().empty())
            fail(at + "/id", "expected a name");
        def.id = a["id"].get<std::string>();
        // The id becomes part of a saved key and of an analytics event name. The cast matters
        // because isalnum is undefined for a negative char.
        for (char c : def.id)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
                fail(at + "/id", "\"" + def.id + "\": only letters, digits and _");
        // Two entries with one id would share one saved unlock, so the second could not be
        // unlocked by itself.
        if (!ids.insert(def.id).second) fail(at + "/id", "\"" + def.id + "\" is listed twice");
        if (!a.contains("stat") || !a["stat"].is_string()) fail(at + "/stat", "expected a stat name");
        def.stat = a["stat"].get<std::string>();
        if (!FindStat(def.stat)) fail(at + "/stat", "unknown stat \"" + def.stat + "\"");
        // The upper limit fits an int, so the read below loses nothing, and it lies under the cap
        // of 2000000000 in Feed, so a total can reach every accepted threshold.
        if (!a.contains("atLeast") || !a["atLeast"].is_number_integer() ||
            a["atLeast"].get<long long>() < 1 || a["atLeast"].get<long long>() > 1000000000)
            fail(at + "/atLeast", "expected a whole number from 1");
        def.atLeast = a["atLeast"].get<int>();
        book.push_back(std::move(def));
    }
    return book;
}

const std::vector<AchievementDef>& Book() {
    // Built on the first call and kept, even when loading failed: an empty list then stands for
    // the rest of the program. Feed hands out pointers into its book, and this one stays in place
    // for them.
    static const std::vector<AchievementDef> book = [] {
        try {
            std::shared_ptr<const nlohmann::json> doc = engine::Resources::LoadJson(ResourcePath);
            return Parse(*doc, engine::Resources::DisplayName(engine::Resources::Resolve(ResourcePath)));
        } catch (const std::exception& e) {
            engine::Log::Error("no achievements: {}", e.what());
            return std::vector<AchievementDef>();
        }
    }();
    return book;
}

bool IsTotal(std::string_view stat) {
    const StatKind* s = FindStat(stat);
    return s && s->total;
}

std::string UnlockKey(std::string_view id) {
    return "ACH_" + std::string(id);
}

std::string TotalKey(std::string_view stat) {
    return "ACHSTAT_" + std::string(stat);
}

bool IsUnlocked(std::string_view id) {
    return PlayerSaver::GetBool(UnlockKey(id), false);
}

int Total(std::string_view stat) {
    return PlayerSaver::GetInt(TotalKey(stat));
}

std::vector<const AchievementDef*> Feed(const std::vector<AchievementDef>& book, std::string_view stat,
                                        int value) {
    // A peak is compared as given. For a total, 95 saved and 10 fed make 105, which is saved even
    // if nothing unlocks; a negative value adds 0, so a total does not fall.
    int figure = value;
    if (IsTotal(stat)) {
        // A total never runs past what an int holds, however long the player plays.
        const long long sum = static_cast<long long>(Total(stat)) + std::max(value, 0);
        figure = static_cast<int>(std::min<long long>(sum, 2000000000));
        PlayerSaver::SaveInt(TotalKey(stat), figure);
    }
    std::vector<const AchievementDef*> unlocked;
    for (const AchievementDef& def : book) {
        // One figure can unlock several entries: a combo of 12 unlocks thresholds 5 and 10
        // together. The saved unlock is what stops a second announcement, in this run or a later
        // one.
        if (def.stat != stat || figure < def.atLeast || IsUnlocked(def.id)) continue;
        // Saved before the bridge and the announcer are called, so either of them already finds it
        // unlocked.
        PlayerSaver::SaveBool(UnlockKey(def.id), true);
        unlockedThisRun.push_back(def.id);
        // The pointer refers into `book`, so the caller must keep that list alive while it uses
        // the result.
        unlocked.push_back(&def);
        engine::Log::Info("achievement {} unlocked", def.id);
        if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance)
            bridge->Analysic(PlexaCallAndroid::fun_event, "achievement_" + def.id, "0");
        if (announcer) announcer(def);
    }
    if (!unlocked.empty()) ReportRun();
    return unlocked;
}

void ClearRun() {
    // Clears this run's list only; the saved unlocks and totals stay. Reporting the empty list
    // replaces the one the report held.
    unlockedThisRun.clear();
    ReportRun();
}

void SetAnnouncer(Announcer a) {
    announcer = a;
}

}  // namespace Achievements

void AchievementTracker::Awake() {
    Listen(true);
}

void AchievementTracker::OnDestroy() {
    Listen(false);
}

void AchievementTracker::Listen(bool on) {
    // Makes repeated calls harmless, so the handlers are not subscribed twice and then fed twice
    // per event.
    if (on == listening) return;
    listening = on;
    GameEvents::Subscribe<ProgressEvent>(on, this, &AchievementTracker::OnProgress);
    GameEvents::Subscribe<Events::BottleBreakEvent>(on, this, &AchievementTracker::OnBottleBreak);
    GameEvents::Subscribe<Events::ShowGiftEvent>(on, this, &AchievementTracker::OnGift);
}

void AchievementTracker::OnProgress(const ProgressEvent& e) {
    Achievements::Feed(Achievements::Book(), e.stat, e.value);
    // A skip passes a level too, so a chapter can be finished without a win.
    if (e.stat == ProgressEvent::ChallengePassed)
        Achievements::Feed(Achievements::Book(), Chapters, PassedChapters());
}

void AchievementTracker::OnBottleBreak(const Events::BottleBreakEvent& e) {
    // Breaks without isHit are not counted as the player's.
    if (e.isHit) Achievements::Feed(Achievements::Book(), Bottles, 1);
}

void AchievementTracker::OnGift(const Events::ShowGiftEvent&) {
    Achievements::Feed(Achievements::Book(), Gifts, 1);
}

ZAN_REGISTER_COMPONENT(AchievementTracker) {}

}  // namespace zantrope
