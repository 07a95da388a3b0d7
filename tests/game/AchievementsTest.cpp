/*
 * Follows achievements from their JSON list to the banner on screen. Parse turns the file into a
 * book of entries, and Feed holds a stat's figure against that book, saves what is newly reached
 * and tells the announcer. The tracker component makes such feeds out of game events, and the
 * toast is an announcer that queues banners. Preferences, host, announcer and run state are shared
 * by the whole process, so the tracker fixture sets them up afresh for each test and clears them
 * afterwards.
 */
#include "engine/app/Host.h"
#include "engine/app/private/RecordingHost.h"
#include "engine/app/RunReport.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/challenge/ChallengeProgress.h"
#include "game/state/Achievements.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/Localisation.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/AchievementToast.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace zantrope;

namespace {

// Gives the message of the DataError, or an empty string when the text is accepted, which then
// fails against the expected message. Text that is not JSON at all throws another type, which
// passes through and fails the test.
std::string ParseError(const char* text) {
    try {
        Achievements::Parse(nlohmann::json::parse(text), "DataAssets/Achievements.json");
    } catch (const engine::DataError& e) {
        return e.what();
    }
    return "";
}

TEST(AchievementFileTest, ABrokenEntryIsNamedByFileAndPlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Places in the messages are paths into the document with entries counted from 0, so a fault
    // in the second entry reads /achievements/1. Each case breaks one rule and keeps the rest of
    // the entry valid, so the message can only come from that rule.
    const Case cases[] = {
        {R"([])", "DataAssets/Achievements.json: /achievements: expected a list of achievements"},
        {R"({"achievements": [{"id": "a", "stat": "combo", "atLeast": 3}, {"id": "b", "stat": "comb", "atLeast": 1}]})",
         "DataAssets/Achievements.json: /achievements/1/stat: unknown stat \"comb\""},
        {R"({"achievements": [{"id": "a", "stat": "combo", "atLeast": 3}, {"id": "a", "stat": "combo", "atLeast": 5}]})",
         "DataAssets/Achievements.json: /achievements/1/id: \"a\" is listed twice"},
        {R"({"achievements": [{"id": "a", "stat": "combo", "atLeast": 0}]})",
         "DataAssets/Achievements.json: /achievements/0/atLeast: expected a whole number from 1"},
        {R"({"achievements": [{"id": "a", "stat": "combo", "atLeast": 2.5}]})",
         "DataAssets/Achievements.json: /achievements/0/atLeast: expected a whole number from 1"},
        {R"({"achievements": [{"id": "a b", "stat": "combo", "atLeast": 2}]})",
         "DataAssets/Achievements.json: /achievements/0/id: \"a b\": only letters, digits and _"},
        {R"({"achievements": [{"stat": "combo", "atLeast": 2}]})",
         "DataAssets/Achievements.json: /achievements/0/id: expected a name"},
        {R"({"achievements": [{"id": "a", "stat": "combo", "atLeast": 2, "points": 5}]})",
         "DataAssets/Achievements.json: /achievements/0/points: unknown member (id, stat, atLeast)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseError(c.json), c.message) << c.json;
}

// The shipped list reads, every entry has its words, and nothing it names is out of reach.
TEST(AchievementFileTest, TheShippedListReadsWithItsWords) {
    engine::Resources::SetRoot(ZAN_DEFAULT_ASSETS);
    const auto doc = engine::Resources::LoadJson(Achievements::ResourcePath);
    const std::vector<AchievementDef> book = Achievements::Parse(*doc, "Achievements.json");
    EXPECT_GE(book.size(), 15u);
    Localisation::Unload();
    for (const AchievementDef& def : book) {
        // With a start position of 0, rfind looks at the first character only, so this asks
        // whether the text begins with '^', the sign of a key that has no words.
        EXPECT_EQ(Localisation::GetString("Achievement_" + def.id).rfind('^', 0), std::string::npos)
            << def.id;
        EXPECT_EQ(Localisation::GetString("Achievement_" + def.id + "_info").rfind('^', 0), std::string::npos)
            << def.id;
    }
}

class AchievementTrackerTest : public ::testing::Test {
protected:
    // The world is a member and so already exists when this body creates an object in it. The raw
    // host pointer is taken before ownership moves to Host, and stays good until the destructor
    // replaces the current host.
    AchievementTrackerTest() {
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        auto recording = std::make_unique<engine::RecordingHost>();
        host = recording.get();
        engine::Host::SetCurrent(std::move(recording));
        engine::GameObject::Create(PlexaCallAndroid::ObjectName)->AddComponent<PlexaCallAndroid>();
        engine::RunReport::Clear();
        Achievements::ClearRun();
        Achievements::SetAnnouncer(&AchievementTrackerTest::Announced);
        announced().clear();
    }
    ~AchievementTrackerTest() override {
        Achievements::SetAnnouncer(nullptr);
        Achievements::ClearRun();
        engine::Host::SetCurrent(nullptr);
        engine::Prefs::SetCurrent(nullptr);
    }
    // Announced is static and has no fixture to write to, so the list is static as well. It
    // outlives each test, which is why the constructor empties it.
    static std::vector<std::string>& announced() {
        static std::vector<std::string> ids;
        return ids;
    }
    static void Announced(const AchievementDef& def) { announced().push_back(def.id); }
    // Picks the first argument of each "Analytics" call in the order made. That argument must be a
    // string, or std::get throws.
    std::vector<std::string> AnalyticsKeys() const {
        std::vector<std::string> keys;
        for (const auto& call : host->calls)
            if (call.method == "Analytics") keys.push_back(std::get<std::string>(call.args[0]));
        return keys;
    }

    // A small book of its own keeps these thresholds apart from the shipped file. Two entries
    // share the combo stat so that one figure can reach both.
    const std::vector<AchievementDef> book{
        {"combo10", "combo", 10}, {"combo25", "combo", 25}, {"bottles3", "bottles", 3}};
    engine::LogCapture log;
    engine::World world;
    engine::RecordingHost* host = nullptr;
};

TEST_F(AchievementTrackerTest, AnAchievementUnlocksOnceForGood) {
    // One short of the threshold unlocks nothing, while exactly 10 does: the bound is inclusive.
    // Feed returns only what this call unlocked, so later figures above the bound give an empty
    // list.
    Achievements::Feed(book, "combo", 9);
    EXPECT_FALSE(Achievements::IsUnlocked("combo10"));
    EXPECT_EQ(Achievements::Feed(book, "combo", 10).size(), 1u);
    EXPECT_TRUE(Achievements::Feed(book, "combo", 12).empty());
    EXPECT_TRUE(Achievements::Feed(book, "combo", 10).empty());
    EXPECT_TRUE(Achievements::IsUnlocked("combo10"));
    EXPECT_FALSE(Achievements::IsUnlocked("combo25"));

    // A later start of the game finds it saved and does not announce it again.
    Achievements::ClearRun();
    // ClearRun forgets the run but not the preferences, so the saved unlock alone must keep this
    // feed silent.
    EXPECT_TRUE(Achievements::Feed(book, "combo", 11).empty());
    EXPECT_EQ(announced(), std::vector<std::string>{"combo10"});
    EXPECT_EQ(AnalyticsKeys(), std::vector<std::string>{"achievement_combo10"});
    EXPECT_EQ(PlayerSaver::GetInt(Achievements::UnlockKey("combo10")), 1);
    // The report lists unlocks of the current run only, so it is empty here although combo10 stays
    // saved.
    EXPECT_EQ(engine::RunReport::Fields().at("achievements"), nlohmann::json::array());
}

TEST_F(AchievementTrackerTest, TotalsAddUpAcrossRunsAndOneFigureCanUnlockSeveral) {
    Achievements::Feed(book, "bottles", 1);
    Achievements::Feed(book, "bottles", 1);
    EXPECT_FALSE(Achievements::IsUnlocked("bottles3"));
    // The total has to survive this: 1 + 1 before and 1 after make the 3 that bottles3 asks for.
    // The unlock then falls in the new run, so the report below lists it first.
    Achievements::ClearRun();
    Achievements::Feed(book, "bottles", 1);
    EXPECT_TRUE(Achievements::IsUnlocked("bottles3"));
    EXPECT_EQ(Achievements::Total("bottles"), 3);

    // A peak is its figure, never a sum: 30 reaches both combo entries at once.
    EXPECT_EQ(Achievements::Feed(book, "combo", 30).size(), 2u);
    EXPECT_EQ(engine::RunReport::Fields().at("achievements"),
              (nlohmann::json{"bottles3", "combo10", "combo25"}));
}

// Through the bus, as play raises them: a bottle broken by a bullet counts, one that got away not.
TEST_F(AchievementTrackerTest, TheTrackerHearsTheBus) {
    engine::GameObject::Create("GameInstance")->AddComponent<AchievementTracker>();
    // The tracker works from the shipped list rather than the fixture's book, so combo10 and
    // chapter1 below are entries of that file.
    engine::Resources::SetRoot(ZAN_DEFAULT_ASSETS);
    const int before = Achievements::Total("bottles");
    GameEvents::DispatchEvent(Events::BottleBreakEvent(1, true));
    GameEvents::DispatchEvent(Events::BottleBreakEvent(1, false));
    EXPECT_EQ(Achievements::Total("bottles"), before + 1);
    GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::Combo, 10));
    EXPECT_TRUE(Achievements::IsUnlocked("combo10"));

    // A chapter counts once every one of its levels is passed, by a win or a skip.
    auto* game = engine::GameObject::Create("Game")->AddComponent<GameInstance>();
    auto tables = std::make_shared<DateManager>();
    // The chapter is the id divided by 100 in whole numbers: 101 and 102 belong to chapter 1, 201
    // to chapter 2. The level of chapter 2 is never passed, which shows that it does not hold
    // chapter 1 back.
    for (int id : {101, 102, 201}) tables->specailmodeconfigs.push_back({id, 1000 + id, 0, id / 100, false});
    game->date = tables;
    // The pass is marked before the event goes out, because the tracker judges the chapter by the
    // marks. Both events carry the same value, so only the mark on 102 makes the difference.
    ChallengeProgress::MarkPassed(101);
    GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::ChallengePassed, 1));
    EXPECT_FALSE(Achievements::IsUnlocked("chapter1")) << "chapter 1 still has 102 to pass";
    ChallengeProgress::MarkPassed(102);
    GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::ChallengePassed, 1));
    EXPECT_TRUE(Achievements::IsUnlocked("chapter1"));
}

// Unlocks that come together show one after another, on real time: a frozen pop-up
// (time scale 0) does not hold a banner on screen.
TEST_F(AchievementTrackerTest, TheBannerQueuesAndRunsOnRealTime) {
    engine::Resources::SetRoot(ZAN_DEFAULT_ASSETS);
    // Takes the place of the fixture's recorder, so unlocks now raise the real banner, and
    // announced() gets nothing in this test.
    Achievements::SetAnnouncer(&AchievementToast::Announce);
    const float timeScale = engine::Time::timeScale;
    // Time scale is global, so the old value is kept and put back after the loop.
    engine::Time::timeScale = 0;
    Achievements::Feed(book, "combo", 30);  // combo10 and combo25 at once
    AchievementToast* toast = AchievementToast::instance;
    ASSERT_NE(toast, nullptr);
    auto shown = [&] { return toast->box->activeSelf() ? toast->nameText->text : std::string(); };
    std::vector<std::string> names;
    // 960 steps of 1/120 second are 8 seconds, enough for both banners to come and go.
    for (int frame = 0; frame < 120 * 8; ++frame) {
        world.Step(1.0f / 120);
        const std::string now = shown();
        // A banner stays up for many frames, so a name is added only when it differs from the last
        // one. Two banners in a row with the same name would count as one.
        if (!now.empty() && (names.empty() || names.back() != now)) names.push_back(now);
    }
    engine::Time::timeScale = timeScale;
    EXPECT_EQ(names, (std::vector<std::string>{Localisation::GetString("Achievement_combo10"),
                                               Localisation::GetString("Achievement_combo25")}));
    EXPECT_EQ(shown(), "") << "both have gone";
    // The toast lives in the persistent scene, not in the one that was current when the unlock
    // came.
    EXPECT_EQ(toast->gameObject().GetScene(), &world.PersistentScene());
}

}  // namespace
