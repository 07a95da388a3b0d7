#include "engine/anim/Animator.h"
#include "engine/app/AppFocus.h"
#include "engine/app/private/RecordingHost.h"
#include "engine/app/RunReport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/private/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/bot/AutoplayBot.h"
#include "game/bot/ShotPredictor.h"
#include "game/classic/GameRule.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/PlayController.h"
#include "game/state/Boot.h"
#include "game/state/GameInstance.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/LevelUI.h"
#include "game/ui/Pause.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

using namespace zantrope;

namespace {

// The whole game in this process, from the menu scene on, with the bot's finger on the
// real input path and the host calls recorded. Frames are stepped at 60 a second: the
// wheels turn per frame, so play looks the same and takes half the steps.
class ClassicLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = &engine::Audio::UseRecording();
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        auto recording = std::make_unique<engine::RecordingHost>();
        host = recording.get();
        engine::Host::SetCurrent(std::move(recording));
        engine::Random::Seed(7);
        engine::RunReport::Clear();
        input = static_cast<engine::InputSystem*>(&world.AddSystem(std::make_unique<engine::InputSystem>()));
        world.AddSystem(std::make_unique<engine::PhysicsSystem>());
        bot = AutoplayBot::Install(world, 1);
        ASSERT_NE(bot, nullptr) << log.Text();
        ASSERT_TRUE(Boot("Main")) << log.Text();
    }
    void TearDown() override {
        engine::RunReport::Clear();
    }

    void Frame() { world.Step(1.0f / 60); }
    // Steps until `done` holds; false if `frames` go by first.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static std::string Scene() { return engine::SceneManager::ActiveSceneName(); }
    static GameRule* Rule() { return engine::FindObjectOfType<GameRule>(); }
    // A level set up and in play (the rule's flag alone is already set before it starts).
    static bool InPlay() {
        GameRule* rule = Rule();
        return rule && rule->isGameing && rule->BottleNum > 0;
    }
    static int Figure(const char* key) { return engine::RunReport::Fields().value(key, 0); }
    // A shown button of that name, as the bot sees it.
    static bool Shown(const std::string& name) {
        engine::Vec2 at;
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject().name == name && AutoplayBot::PressPoint(*b, at)) return true;
        return false;
    }
    // A finger taps the button's middle.
    void Tap(const std::string& name) {
        engine::Vec2 at;
        bool found = false;
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject().name == name && AutoplayBot::PressPoint(*b, at)) found = true;
        ASSERT_TRUE(found) << name << " is not shown";
        input->Push({engine::InputEventType::Down, 0, at, {}});
        Frame();
        input->Push({engine::InputEventType::Up, 0, at, {}});
        Frame();
    }
    bool NextLevelCardShown() {
        LevelUI* hud = engine::FindObjectOfType<LevelUI>();
        auto* animator = hud ? hud->GetComponent<engine::Animator>() : nullptr;
        return animator && animator->GetBool("Nextlevel");
    }
    // Leaves the bot's finger to the test.
    void BotOff() {
        bot->SetEnabled(false);
        Frame();
    }

    engine::LogCapture log;
    engine::World world;
    engine::InputSystem* input = nullptr;
    engine::RecordingHost* host = nullptr;
    AutoplayBot* bot = nullptr;
    engine::RecordingAudioBackend* recorder = nullptr;
};

// What came out of the audio backend from `from` to `to`: the quietest second's level
// and the level of the effects alone over the whole span (RMS, full scale 1).
struct Heard {
    double quietestSecond = 0, effects = 0;
};
Heard Listen(const engine::RecordingAudioBackend& recorder, double from, double to) {
    constexpr int rate = 8000;
    auto rms = [](const std::vector<float>& mix, size_t begin, size_t end) {
        double sum = 0;
        for (size_t i = begin; i < end; ++i) sum += double(mix[i]) * mix[i];
        return end > begin ? std::sqrt(sum / double(end - begin)) : 0.0;
    };
    std::vector<float> all = recorder.Mixdown(from, to, rate);
    Heard heard{1e9, 0};
    for (size_t second = 0; (second + 1) * rate <= all.size(); ++second)
        heard.quietestSecond = std::min(heard.quietestSecond, rms(all, second * rate, (second + 1) * rate));
    if (all.size() < size_t(rate)) heard.quietestSecond = rms(all, 0, all.size());
    std::vector<float> effects =
        recorder.Mixdown(from, to, rate, [](const engine::AudioRequest& r) { return !r.loop; });
    heard.effects = rms(effects, 0, effects.size());
    return heard;
}

TEST_F(ClassicLoopTest, TheBotPlaysFiveLevelsFromTheMenu) {
    ASSERT_EQ(Scene(), "Main");
    ASSERT_TRUE(RunUntil([] { return Scene() == "Menu"; }, 600)) << log.Text();
    EXPECT_EQ(bot->Presses("PlayButton"), 1);
    // Five levels cleared, or the special level after the fifth reached.
    ASSERT_TRUE(RunUntil(
        [] {
            GameRule* rule = Rule();
            return Figure("levelsCleared") >= 5 || (rule && rule->isSpaiclLevel);
        },
        60 * 60 * 6))
        << "level " << Figure("level") << ", cleared " << Figure("levelsCleared") << "\n"
        << log.Text();
    EXPECT_EQ(bot->Presses("GameStartButton"), 1);
    EXPECT_GE(bot->Presses("NextLevelButton") + Figure("levelsCleared"), 5);
    EXPECT_EQ(Figure("gameOvers"), 0);
    EXPECT_EQ(Figure("level"), 5);
    EXPECT_GT(GameInstance::instance->Secord, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// The play scene has no sound player of its own and the menu's goes with the menu: a
// whole level, and the special level after it, must still be heard, music and effects.
TEST_F(ClassicLoopTest, AWholeLevelAndASpecialLevelAreHeard) {
    ASSERT_TRUE(RunUntil(InPlay, 60 * 30)) << log.Text();
    const double levelStart = engine::Time::unscaledTime;
    ASSERT_TRUE(RunUntil([] { return Figure("levelsCleared") >= 1; }, 60 * 60 * 2)) << log.Text();
    Heard level = Listen(*recorder, levelStart, engine::Time::unscaledTime);
    EXPECT_GT(level.quietestSecond, 0.01);
    EXPECT_GT(level.effects, 0.01);

    // The level before the first special level (a throw level) is cleared at once.
    ASSERT_TRUE(RunUntil(InPlay, 60 * 30)) << log.Text();
    GameInstance::instance->Level = 4;
    Rule()->ToNextLevel();
    const double specialStart = engine::Time::unscaledTime;
    ASSERT_TRUE(RunUntil([] { return Rule()->isSpaiclLevel && Rule()->isGameing; }, 60 * 30)) << log.Text();
    ASSERT_TRUE(RunUntil([] { return !Rule()->isSpaiclLevel; }, 60 * 120)) << log.Text();
    Heard special = Listen(*recorder, specialStart, engine::Time::unscaledTime);
    EXPECT_GT(special.quietestSecond, 0.01);
    EXPECT_GT(special.effects, 0.01);
    EXPECT_NE(std::find(recorder->Played().begin(), recorder->Played().end(), "Sound/ScoreTally"),
              recorder->Played().end());
}

// The challenge scene has no sound player of its own either: a level played from its start
// to the win is heard.
TEST_F(ClassicLoopTest, AChallengeLevelIsHeard) {
    GameInstance* game = GameInstance::instance;
    ASSERT_TRUE(RunUntil([game] { return game && game->date; }, 10)) << log.Text();
    ASSERT_FALSE(game->date->specailmodeconfigs.empty());
    game->ChallengeType = game->date->specailmodeconfigs[0];
    game->isChallenge = true;
    engine::SceneManager::LoadScene("Challenge");
    ASSERT_TRUE(RunUntil([] { return Scene() == "Challenge"; }, 10)) << log.Text();
    const double start = engine::Time::unscaledTime;
    auto wins = [] {
        const nlohmann::json& r = engine::RunReport::Fields();
        return r.contains("challenge") ? r["challenge"].value("wins", 0) : 0;
    };
    ASSERT_TRUE(RunUntil([&] { return wins() >= 1; }, 60 * 120)) << log.Text();
    Heard heard = Listen(*recorder, start, engine::Time::unscaledTime);
    EXPECT_GT(heard.quietestSecond, 0.01);
    EXPECT_GT(heard.effects, 0.01);
}

TEST_F(ClassicLoopTest, ALostRunSavesAndSubmitsTheBestScoreAndGoesBackToTheMenu) {
    // Plays the first level well, then misses every shot on purpose.
    ASSERT_TRUE(RunUntil([] { return GameInstance::instance->Level == 1 && InPlay(); }, 60 * 60 * 2))
        << log.Text();
    ASSERT_GT(GameInstance::instance->Secord, 0);
    BotOff();
    for (int i = 0; i < 30; ++i) Frame();  // the bot's last bullets land
    const int hitsBefore = Figure("hits");
    // Scripted misses: a tap whenever the aim will meet nothing, well clear of every bottle.
    ASSERT_TRUE(RunUntil(
        [this] {
            if (Figure("gameOvers") == 1) return true;
            auto* controller = engine::FindObjectOfType<PlayController>();
            GunBase* gun = controller ? controller->gunShoot.Get() : nullptr;
            if (gun && !ShotPredictor::Predict(*gun, 0.6f, 1.0f / 60).grazes) {
                input->Push({engine::InputEventType::Down, 0, {540, 1250}, {}});
                Frame();
                input->Push({engine::InputEventType::Up, 0, {540, 1250}, {}});
                for (int i = 0; i < 10; ++i) Frame();
            }
            return false;
        },
        60 * 60 * 2))
        << log.Text();
    EXPECT_EQ(Figure("hits"), hitsBefore);
    bot->SetEnabled(true);
    // A first miss still adds the combo once (a wheel hit scores it again) before breaking it.
    const int score = GameInstance::instance->Secord;
    EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::BESTSCORD), score);
    EXPECT_FALSE(PlayerSaver::GetBool(PlayerSaver::CANLOADGAME, true));
    int submitted = 0;
    for (const auto& call : host->calls)
        if (call.method == "SendScord") {
            ++submitted;
            EXPECT_EQ(call.args, engine::HostArgs{score});
        }
    EXPECT_EQ(submitted, 1);
    ASSERT_TRUE(RunUntil([] { return Scene() == "Main"; }, 600)) << log.Text();
    EXPECT_EQ(bot->Presses("GameOverButton"), 1);
}

// The report adds up every run the program played: a lost one, then one played again
// from the game-over panel and left through the pause panel.
TEST_F(ClassicLoopTest, TheReportCountsOverTwoRuns) {
    ASSERT_TRUE(RunUntil(InPlay, 60 * 30)) << log.Text();
    ASSERT_TRUE(RunUntil([] { return Figure("shots") >= 2; }, 60 * 60)) << log.Text();
    BotOff();
    for (int i = 0; i < 60; ++i) Frame();  // the bot's last bullets land
    const int firstShots = Figure("shots");
    Rule()->isGameOver = true;
    ASSERT_TRUE(RunUntil([] { return Figure("gameOvers") == 1; }, 60)) << log.Text();
    ASSERT_TRUE(RunUntil([] { return Shown("PlayAgainButton"); }, 120)) << log.Text();
    Tap("PlayAgainButton");
    bot->SetEnabled(true);
    ASSERT_TRUE(RunUntil([] { return Figure("levelsCleared") == 1 && InPlay(); }, 60 * 60 * 2)) << log.Text();
    ASSERT_TRUE(RunUntil([firstShots] { return Figure("shots") > firstShots + 1; }, 60 * 60)) << log.Text();
    BotOff();
    input->Push({engine::InputEventType::Back, 0, {}, {}});
    Frame();
    Tap("Menu");
    ASSERT_TRUE(RunUntil([] { return Scene() == "Main"; }, 60)) << log.Text();

    const nlohmann::json& r = engine::RunReport::Fields();
    EXPECT_EQ(r["gameOvers"], 1);
    EXPECT_EQ(r["levelsCleared"], 1);
    EXPECT_GT(r["shots"].get<int>(), firstShots);
    EXPECT_GE(r["hits"].get<int>(), 1);
    ASSERT_EQ(r["runs"].size(), 2u) << r.dump();
    EXPECT_EQ(r["runs"][0]["ended"], "gameOver");
    EXPECT_EQ(r["runs"][0]["level"], 1);
    EXPECT_EQ(r["runs"][1]["ended"], "menu");
    EXPECT_EQ(r["runs"][1]["level"], 2);
    EXPECT_EQ(r["runs"][1]["score"], r["score"]);
    EXPECT_GT(r["runs"][1]["score"].get<int>(), 0);
}

TEST_F(ClassicLoopTest, ASavedRunContinuesOnItsTransitionCard) {
    ASSERT_TRUE(RunUntil([] { return GameInstance::instance->Level == 2 && InPlay(); }, 60 * 60 * 3))
        << log.Text();
    const int score = GameInstance::instance->Secord;
    // Out through the pause panel, as a player leaving mid-level.
    BotOff();
    input->Push({engine::InputEventType::Back, 0, {}, {}});
    Frame();
    ASSERT_TRUE(Pause::isPause);
    Tap("Menu");
    ASSERT_TRUE(RunUntil([] { return Scene() == "Main"; }, 60)) << log.Text();
    EXPECT_TRUE(PlayerSaver::GetBool(PlayerSaver::CANLOADGAME, false));
    EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::LASTLEVEL), 2);

    ASSERT_TRUE(RunUntil([] { return Shown("ContinueButton"); }, 300)) << log.Text();
    Tap("ContinueButton");
    ASSERT_TRUE(RunUntil([] { return Shown("YesKeepButton"); }, 300)) << log.Text();
    Tap("YesKeepButton");
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Menu" && NextLevelCardShown(); }, 300)) << log.Text();
    // The card leads into the saved level, with the saved score.
    EXPECT_EQ(GameInstance::instance->Level, 1);
    EXPECT_EQ(GameInstance::instance->Secord, score);
    ASSERT_TRUE(RunUntil([] { return Shown("NextLevelButton"); }, 300)) << log.Text();
    Tap("NextLevelButton");
    ASSERT_TRUE(
        RunUntil([] { return Rule() && Rule()->isGameing && GameInstance::instance->Level == 2; }, 300))
        << log.Text();
}

TEST_F(ClassicLoopTest, TheBotReachesForAPropAsALevelOpens) {
    // Pressed as soon as the level card has cleared off the prop buttons.
    bot->Config().props = {{"LaserButton", AutoplayConfig::PropRule::When::LevelStart, 1}};
    ASSERT_TRUE(RunUntil([this] { return bot->Presses("LaserButton") == 1; }, 60 * 30)) << log.Text();
    for (int i = 0; i < 8; ++i) Frame();  // the finger lifts: the click
    EXPECT_EQ(GameInstance::instance->Level, 0);
    EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::LASERNUM), 3);  // a run starts with four
    // Once a level.
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(bot->Presses("LaserButton"), GameInstance::instance->Level + 1);
}

TEST_F(ClassicLoopTest, TheBotFiresBothGunsOfADoubleGunLevel) {
    ASSERT_TRUE(RunUntil(InPlay, 60 * 30)) << log.Text();
    // The level before the third special level (a double-gun one) is cleared at once.
    GameInstance::instance->Level = 14;
    Rule()->ToNextLevel();
    ASSERT_TRUE(RunUntil([] { return GameInstance::instance->isDoubleGunGame; }, 60 * 30)) << log.Text();
    ASSERT_TRUE(RunUntil(
        [this] { return bot->Presses("LeftShootButton") >= 3 && bot->Presses("RightShootButton") >= 3; },
        60 * 30))
        << log.Text();
    // Ten points come with each target; every hit on one adds ten more.
    EXPECT_TRUE(RunUntil([] { return Rule()->SpecialScord >= 60; }, 60 * 30)) << Rule()->SpecialScord;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(ClassicLoopTest, PauseByBackKeyAndFocusLossThenMenuFromThePanel) {
    ASSERT_TRUE(RunUntil(InPlay, 60 * 30)) << log.Text();
    BotOff();
    auto expectPaused = [](bool paused) {
        EXPECT_EQ(Pause::isPause, paused);
        EXPECT_EQ(engine::Time::timeScale, paused ? 0.0f : 1.0f);
        EXPECT_EQ(Shown("Resume"), paused);
    };
    input->Push({engine::InputEventType::Back, 0, {}, {}});
    Frame();
    expectPaused(true);
    input->Push({engine::InputEventType::Back, 0, {}, {}});
    Frame();
    expectPaused(false);

    engine::AppFocus::Changed(false);
    Frame();
    expectPaused(true);
    engine::AppFocus::Changed(true);
    Frame();
    expectPaused(true);  // coming back does not resume by itself
    Tap("Resume");
    expectPaused(false);

    input->Push({engine::InputEventType::Back, 0, {}, {}});
    Frame();
    Tap("Menu");
    ASSERT_TRUE(RunUntil([] { return Scene() == "Main"; }, 60)) << log.Text();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

}  // namespace
