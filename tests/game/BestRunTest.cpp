/*
 * Records a classic run that beats the best score, plays it back and checks that the real saves
 * come through untouched. StartRun loads the play scene, the tests push touches and step frames of
 * chosen lengths, and a score event makes the keeper decide whether to keep the run. Watch swaps
 * the current Prefs for a copy at once and asks for the play scene, which loads at the end of the
 * next frame. From then on the recording supplies frame lengths, touches and random state until
 * the replay ends and the real Prefs return. The last test covers the recording's text form by
 * itself.
 */
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/BestRun.h"
#include "game/state/Boot.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/Pause.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zantrope;

namespace {

// The play scene booted as the app boots it; frames stepped by hand at uneven lengths, as a
// window's clock gives them.
class BestRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        // The world owns the system; this pointer is only for pushing touches.
        input = static_cast<engine::InputSystem*>(&world.AddSystem(std::make_unique<engine::InputSystem>()));
        ASSERT_TRUE(Boot()) << log.Text();
        keeper = BestRun::instance;
        ASSERT_NE(keeper, nullptr);
        game = GameInstance::instance;
    }
    void TearDown() override {
        // The pause flag, the time scale and the current Prefs outlive the fixture, so they are
        // reset for the tests that follow.
        Pause::isPause = false;
        engine::Time::timeScale = 1;
        engine::Prefs::SetCurrent(nullptr);
    }
    // A fresh run's scene, as the menu's play button loads it.
    void StartRun() {
        // Both flags must be off, since a continued or daily run is not recorded.
        game->resumedRun = false;
        game->isDaily = false;
        engine::SceneManager::LoadScene(BestRun::PlayScene);
        world.Step(1.0f / 120);  // the menu's last frame; the load comes at its end
    }
    // Sends the score event the keeper listens for. No scene change or panel is involved.
    void GameOver(int score) {
        GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::Score, score));
    }

    engine::LogCapture log;
    engine::World world;
    engine::InputSystem* input = nullptr;
    BestRun* keeper = nullptr;
    GameInstance* game = nullptr;
};

TEST_F(BestRunTest, ANewBestKeepsTheRunsFramesAndInputAndWatchingPlaysThemBackOnACopyOfTheSaves) {
    // Kept by reference so that later checks can tell the real Prefs from the replay's copy by
    // address.
    engine::Prefs& real = engine::Prefs::Current();
    // With 40 stored, the score of 30 below must be ignored and 55 must be kept.
    real.SetInt(PlayerSaver::BESTSCORD, 40);
    real.SetInt(GameOption::DeveloperKey, 1);
    StartRun();
    // Taken after the play scene has loaded and before its first frame, the point from which a
    // replay has to draw the same random numbers.
    const engine::Random::Snapshot atStart = engine::Random::CurrentState();
    // Uneven lengths, so a replay running at a fixed rate or on the caller's clock would not
    // match.
    const std::vector<float> lengths = {1.0f / 60, 1.0f / 144, 0.02f, 1.0f / 60, 0.013f};
    for (size_t i = 0; i < lengths.size(); ++i) {
        if (i == 1) input->Push({engine::InputEventType::Down, 0, {540, 900}, {}});
        if (i == 3) input->Push({engine::InputEventType::Up, 0, {540, 900}, {}});
        world.Step(lengths[i]);
    }
    GameOver(30);  // not past the best: nothing kept
    EXPECT_FALSE(keeper->Kept());
    GameOver(55);
    ASSERT_TRUE(keeper->Kept());
    const RunRecording& kept = *keeper->Kept();
    EXPECT_EQ(kept.score, 55);
    EXPECT_EQ(kept.frameSeconds, lengths);
    EXPECT_EQ(kept.random, atStart);
    // A line holds the frame counted from 1, the action, the finger and its position. The touch
    // pushed before the second step is "2 down", the lift before the fourth "4 up".
    EXPECT_EQ(kept.input, (std::vector<std::string>{"2 down 0 540 900", "4 up 0 540 900"}));
    // The default of -1 makes a missing entry fail the comparison.
    EXPECT_EQ(kept.stored.value(PlayerSaver::BOOMNUM, -1), PlayerSaver::GetInt(PlayerSaver::BOOMNUM));

    // Settings that change what a tap meets are the run's own, not today's.
    real.SetInt(GameOption::DeveloperKey, 0);
    std::string error;
    ASSERT_TRUE(keeper->Watch(error)) << error;
    world.Step(1.0f / 120);  // the menu's frame; the play scene loads at its end
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), BestRun::PlayScene);
    EXPECT_NE(&engine::Prefs::Current(), &real);
    EXPECT_EQ(engine::Random::CurrentState(), atStart);
    // The copy has the value from when the run was played, although the real Prefs now say 0.
    EXPECT_EQ(engine::Prefs::Current().GetInt(GameOption::DeveloperKey), 1);
    ASSERT_NE(PlexaCallAndroid::instance, nullptr);
    EXPECT_TRUE(PlexaCallAndroid::instance->replaying);
    std::vector<float> played;
    std::vector<bool> held;
    for (size_t i = 0; i < lengths.size(); ++i) {
        world.Step(0.05f);  // the window's own clock, stood in for
        played.push_back(engine::Time::unscaledDeltaTime);
        held.push_back(!input->Touches().empty());
    }
    EXPECT_EQ(played, lengths);
    // The finger goes down in frame 2 and lifts in frame 4. A lifted touch is still listed during
    // its own frame, so the list is empty again only in frame 5.
    EXPECT_EQ(held, (std::vector<bool>{false, true, true, true, false}));

    // What the replay saves stays in its copy; a tap ends it and the menu comes back.
    PlayerSaver::SaveInt(PlayerSaver::BESTSCORD, 9999);
    PlayerSaver::SaveBool(PlayerSaver::CANLOADGAME, true);
    input->Push({engine::InputEventType::Down, 0, {100, 100}, {}});
    world.Step(1.0f / 120);
    world.Step(1.0f / 120);
    EXPECT_FALSE(keeper->Watching());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), BestRun::MenuScene);
    EXPECT_EQ(&engine::Prefs::Current(), &real);
    EXPECT_EQ(real.GetInt(PlayerSaver::BESTSCORD), 40);
    EXPECT_FALSE(real.HasKey(PlayerSaver::CANLOADGAME));
    EXPECT_FALSE(PlexaCallAndroid::instance->replaying);
    world.Step(0.05f);
    // With the replay over, the frame length is again the one passed to Step.
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime, 0.05f);
}

TEST_F(BestRunTest, AnotherSceneLoadedBeforeTheReplayPutsTheRealSavesBack) {
    engine::Prefs& real = engine::Prefs::Current();
    StartRun();
    world.Step(1.0f / 120);
    // No best score is stored here, so 5 is enough for the run to be kept.
    GameOver(5);
    std::string error;
    ASSERT_TRUE(keeper->Watch(error)) << error;
    // The saves are swapped as soon as Watch succeeds, before the play scene has loaded. That is
    // why loading another scene in between has to undo the swap.
    EXPECT_NE(&engine::Prefs::Current(), &real);
    ASSERT_TRUE(world.LoadSceneNow(BestRun::MenuScene));
    EXPECT_EQ(&engine::Prefs::Current(), &real);
    EXPECT_FALSE(keeper->Watching());
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime, 0.05f);
    EXPECT_TRUE(log.Contains("loaded before the replay could start")) << log.Text();
}

TEST_F(BestRunTest, QuittingWhileWatchingLeavesTheRealSavesInPlace) {
    engine::Prefs& real = engine::Prefs::Current();
    StartRun();
    world.Step(1.0f / 120);
    GameOver(5);
    std::string error;
    ASSERT_TRUE(keeper->Watch(error)) << error;
    engine::HeadlessBackend headless;
    // The copy is already current when the app starts running. No tap is given, yet the real saves
    // must be back when Run returns.
    engine::App::Run(world, headless, 30);
    EXPECT_EQ(&engine::Prefs::Current(), &real);
    EXPECT_FALSE(keeper->Watching());
}

TEST_F(BestRunTest, AFingerHeldFromTheMenuIsNotTheRunsSoTheRecordingPlays) {
    // Finger 1 goes down before the run, so the run never sees it land. If its move and lift were
    // recorded, the text would hold a lift with no finger down, which Parse refuses.
    input->Push({engine::InputEventType::Down, 1, {200, 200}, {}});
    StartRun();  // the finger is still down as the run begins
    input->Push({engine::InputEventType::Move, 1, {210, 200}, {}});
    world.Step(1.0f / 120);
    input->Push({engine::InputEventType::Up, 1, {210, 200}, {}});
    input->Push({engine::InputEventType::Down, 0, {540, 900}, {}});
    world.Step(1.0f / 120);
    GameOver(5);
    ASSERT_TRUE(keeper->Kept());
    // The second frame has both the lift of finger 1 and the press of finger 0, and just the press
    // may be kept.
    EXPECT_EQ(keeper->Kept()->input, (std::vector<std::string>{"2 down 0 540 900"}));
    std::string error;
    // Reading the text back shows that the kept lines form a recording Parse accepts.
    EXPECT_TRUE(RunRecording::Parse(keeper->Kept()->Text(), "bestrun.json", error)) << error;
}

TEST_F(BestRunTest, OnlyAFreshClassicRunIsRecorded) {
    struct Case {
        const char* what;
        bool resumed, daily;
    };
    for (const Case c : {Case{"continued from the menu", true, false}, Case{"the daily run", false, true}}) {
        SCOPED_TRACE(c.what);
        // Goes through the menu, so each case enters the play scene afresh.
        engine::SceneManager::LoadScene(BestRun::MenuScene);
        world.Step(1.0f / 120);
        // Set after the menu has loaded and before the play scene does, so the run begins with
        // them.
        game->resumedRun = c.resumed;
        game->isDaily = c.daily;
        engine::SceneManager::LoadScene(BestRun::PlayScene);
        world.Step(1.0f / 120);
        world.Step(1.0f / 120);
        GameOver(500);
        EXPECT_FALSE(keeper->Kept());
    }
    game->isDaily = false;
    std::string error;
    EXPECT_FALSE(keeper->Watch(error));
    EXPECT_EQ(error, "no best run is kept yet");
}

TEST(RunRecordingTest, ADamagedRecordingIsRefusedByItsPlace) {
    RunRecording good;
    good.score = 12;
    good.random = {1, 2, 3, 4};
    good.frameSeconds = {1.0f / 120, 1.0f / 120, 0.02f};
    good.input = {"2 down 0 540 900", "3 up 0 540 900"};
    good.game = {{"Level", 0}, {"gunPath", "Prefab/gun/handgun"}};
    std::string error;
    // The undamaged recording must read back first. Otherwise the refusals below could come from a
    // mistake in the sample itself.
    auto back = RunRecording::Parse(good.Text(), "bestrun.json", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->frameSeconds, good.frameSeconds);
    EXPECT_EQ(back->input, good.input);
    EXPECT_EQ(back->score, 12);

    struct Case {
        const char* what;
        const char* field;
        nlohmann::json value;
        const char* message;
    };
    // Each case replaces one field and expects the message to name it. The gun path starts with
    // the right folder and then climbs out of it, so comparing the beginning alone would not be
    // enough to refuse it.
    const Case cases[] = {
        {"another file", "format", "zantrope-saves", "bestrun.json: not a recorded run"},
        {"a newer version", "version", 2, "bestrun.json: \"version\": should be a whole number from 1 to 1"},
        {"a dead generator", "random", {0, 0, 0, 0}, "bestrun.json: \"random\": cannot all be 0"},
        {"a frame of an hour",
         "frames",
         {{3600, 1}},
         "bestrun.json: \"frames\" / 0: should be a number from 0 to 1"},
        {"a gun from elsewhere",
         "game",
         {{"gunPath", "Prefab/gun/../../../etc/passwd"}},
         "bestrun.json: \"game\" / \"gunPath\": should be a gun under Prefab/gun/"},
        {"a broken input line", "input", {"2 down 0 540"}, "bestrun.json \"input\" line:1: missing y"},
        {"a lift with no finger down", "input", {"2 up 3 540 900"}, "bestrun.json \"input\" line:1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed anew for each case, so the damage of one does not carry over to the next.
        nlohmann::json doc = nlohmann::json::parse(good.Text());
        doc[c.field] = c.value;
        EXPECT_FALSE(RunRecording::Parse(doc.dump(), "bestrun.json", error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Forty characters end in the middle of the JSON, so the error gives a byte position instead
    // of a field.
    EXPECT_FALSE(RunRecording::Parse(good.Text().substr(0, 40), "bestrun.json", error));
    EXPECT_NE(error.find("bestrun.json: byte "), std::string::npos) << error;
}

}  // namespace
