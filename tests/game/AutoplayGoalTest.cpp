/*
 * Lets the autoplay bot play the shipped scenes and checks which scene it reaches and how often it
 * pressed a named button. The fixture replaces saves, audio and host with in-memory or recording
 * ones, so a test starts from empty saves. A test first saves what the goal depends on, then calls
 * Start, which installs the bot, gives it its goal and boots a scene. ReachScene then steps the
 * world until the wanted scene is active or the simulated time runs out. "Main" is the scene with
 * the play button, "Menu" the one a classic run is played in.
 */
#include "engine/app/HostCallbacks.h"
#include "engine/app/private/RecordingHost.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "game/bot/AutoplayBot.h"
#include "game/bot/AutoplayGoal.h"
#include "game/challenge/ChallengeProgress.h"
#include "game/state/Boot.h"
#include "game/state/GameInstance.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/challenge/BaseUI.h"

#include <gtest/gtest.h>

#include <string>

using namespace zantrope;

namespace {

// The bot on the shipped scenes, from the scene it starts in to the one its goal leads to.
class AutoplayGoalTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        engine::Audio::UseRecording();
        engine::HostCallbacks::Clear();
        engine::Host::SetCurrent(std::make_unique<engine::RecordingHost>());
        world.AddSystem(std::make_unique<engine::InputSystem>());
    }
    void TearDown() override {
        engine::HostCallbacks::Clear();
    }
    // Returns null only if the bot could not be installed. A failed boot is recorded as a test
    // failure, with the log as its text, but the caller still gets the bot.
    AutoplayBot* Start(AutoplayGoal::Kind goal, const std::string& scene) {
        AutoplayBot* bot = AutoplayBot::Install(world, 1);
        EXPECT_NE(bot, nullptr);
        if (!bot) return nullptr;
        // The goal is set before the boot, so it is in place from the first frame.
        bot->SetGoal(std::make_unique<AutoplayGoal>(goal));
        EXPECT_TRUE(Boot(scene)) << log.Text();
        return bot;
    }
    // Plays until the scene is `name`, for at most `seconds`.
    bool ReachScene(const std::string& name, float seconds) {
        // The time is simulated: 20 seconds are at most 2400 steps. The name is checked after a
        // step, so at least one frame runs even if the scene is already active.
        for (int i = 0; i < static_cast<int>(seconds * 120); ++i) {
            world.Step(1.0f / 120);
            if (engine::SceneManager::ActiveSceneName() == name) return true;
        }
        return false;
    }

    // Declared before the world and so destroyed after it, which lets the log catch what is
    // written while the world is torn down.
    engine::LogCapture log;
    engine::World world;
};

TEST_F(AutoplayGoalTest, ChallengeGoalOpensTheListSwipesToTheFirstOpenLevelAndStartsIt) {
    PlayerSaver::SaveBool(PlayerSaver::CAN_CHALLENGE, true);
    AutoplayBot* bot = Start(AutoplayGoal::Kind::Challenge, "Main");
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(ReachScene("Challenge", 20));
    ASSERT_TRUE(GameInstance::instance->ChallengeType.has_value());
    const int first = GameInstance::instance->date->specailmodeconfigs.front().ID;
    EXPECT_EQ(GameInstance::instance->ChallengeType->ID, first);
    EXPECT_EQ(bot->Presses("ChallengeButton"), 1);
    EXPECT_EQ(bot->Presses("Item" + std::to_string(first)), 1);
    EXPECT_EQ(bot->Presses("StartButton"), 1);
    // No classic run was started on the way to the challenge.
    EXPECT_EQ(bot->Presses("PlayButton"), 0);
}

TEST_F(AutoplayGoalTest, OnceTheChallengesUnlockAClassicRunIsLeftByThePausePanel) {
    PlayerSaver::SaveBool(PlayerSaver::CAN_CHALLENGE, true);
    // Boots straight into the classic run, so the bot has to leave it before it can reach the
    // challenge list.
    AutoplayBot* bot = Start(AutoplayGoal::Kind::Challenge, "Menu");
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(ReachScene("Main", 20));
    EXPECT_EQ(bot->Presses("Menu"), 1);
    EXPECT_TRUE(ReachScene("Challenge", 20));
}

TEST_F(AutoplayGoalTest, AWinWithNoNextButtonGoesHomeAndTheListStartsTheNextLevel) {
    PlayerSaver::SaveBool(PlayerSaver::CAN_CHALLENGE, true);
    AutoplayBot* bot = Start(AutoplayGoal::Kind::Challenge, "Main");
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(ReachScene("Challenge", 20));
    // The bot stands still while the level opens, so it cannot change the outcome before the win
    // panel is shown by hand.
    bot->SetEnabled(false);
    for (int i = 0; i < 120 * 4; ++i) world.Step(1.0f / 120);  // the level's opening
    BaseUI* hud = engine::FindObjectOfType<BaseUI>();
    ASSERT_NE(hud, nullptr);
    hud->ShowGameWin(true);  // as the fort's win: home, and no next level
    bot->SetEnabled(true);
    ASSERT_TRUE(ReachScene("Main", 20));
    EXPECT_EQ(bot->Presses("Return"), 1);
    ASSERT_TRUE(ReachScene("Challenge", 20));
    // The win passed the level at index 0, so the list must start the one at index 1.
    EXPECT_EQ(GameInstance::instance->ChallengeType->ID, GameInstance::instance->date->specailmodeconfigs[1].ID);
}

TEST_F(AutoplayGoalTest, TheNextLevelIsTheFirstOpenOneNotPassed) {
    ASSERT_TRUE(Boot("Main"));
    world.Step(1.0f / 120);
    ASSERT_NE(GameInstance::instance->date, nullptr);
    const auto& rows = GameInstance::instance->date->specailmodeconfigs;
    EXPECT_EQ(AutoplayGoal::NextLevelIndex(), -1);  // nothing open before the list first opens
    ChallengeProgress::MarkUnlocked(rows[0].ID);
    EXPECT_EQ(AutoplayGoal::NextLevelIndex(), 0);
    ChallengeProgress::MarkPassed(rows[0].ID);
    ChallengeProgress::MarkUnlocked(rows[1].ID);
    // Levels 2 to 4 stay locked. With 0 passed the answer is 1, and once 1 is passed too the
    // search skips the locked ones and gives 5.
    ChallengeProgress::MarkUnlocked(rows[5].ID);
    EXPECT_EQ(AutoplayGoal::NextLevelIndex(), 1);
    ChallengeProgress::MarkPassed(rows[1].ID);
    EXPECT_EQ(AutoplayGoal::NextLevelIndex(), 5);
}

TEST_F(AutoplayGoalTest, ClassicGoalPlaysTheRunEvenWithTheChallengesOpen) {
    // With the challenges open, the bot's goal is what must keep it away from their button.
    PlayerSaver::SaveBool(PlayerSaver::CAN_CHALLENGE, true);
    AutoplayBot* bot = Start(AutoplayGoal::Kind::Classic, "Main");
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(ReachScene("Menu", 10));
    EXPECT_EQ(bot->Presses("ChallengeButton"), 0);
}

}  // namespace
