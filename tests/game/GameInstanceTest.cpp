/*
 * Boots the game on an in-memory preference store and checks the one GameInstance that start-up
 * registers, through scene loads, level changes and the return to the menu. Tests on the fixture
 * begin with a booted world, while the start-up tests build a World for each case so they can seed
 * saved values before Boot. Order matters: the store is made current first, then Boot runs, and a
 * stepped frame lets start-up finish before its results are read. Scene loads asked for by game
 * code stay pending until a frame ends, so several tests read the pending name instead of the
 * active scene.
 */
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "game/bridge/DesktopHost.h"
#include "game/state/Boot.h"
#include "game/state/GameInstance.h"
#include "game/state/PlayerSaver.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <string>

using namespace zantrope;

namespace {

// Plays the level HUD's part: returns to the menu from inside a frame. The scene
// load takes the button with it, so what it saw is kept outside.
std::string sceneSeenLate;

class BackButton : public engine::Component {
public:
    void Update() override { GameInstance::instance->BackToMain(); }
    // Runs after Update in the same frame, so it records the scene that is still active once
    // BackToMain has been called.
    void LateUpdate() override { sceneSeenLate = engine::SceneManager::ActiveSceneName(); }
};

class GameInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets an empty store, so no save leaks from one test into another. It has to be
        // in place before Boot, because start-up reads and writes saved values.
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        ASSERT_TRUE(Boot()) << log.Text();
        game = GameInstance::instance;
        // A fatal failure in SetUp makes googletest skip the test body, which is why the tests use
        // game without a null check.
        ASSERT_NE(game, nullptr);
    }
    void Frame() { world.Step(1.0f / 120); }

    // Members are destroyed in reverse order of declaration, so log must stay declared above
    // world.
    engine::LogCapture log;  // outlives the world: teardown may log
    engine::World world;
    // A plain pointer, not cleared when its object is destroyed; after a destroy, ask
    // GameInstance::instance instead.
    GameInstance* game = nullptr;
};

TEST_F(GameInstanceTest, BootMakesOnePersistentInstanceThatOutlivesSceneLoads) {
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(engine::Time::TargetFrameRate(), 120);
    EXPECT_EQ(game->gameObject().GetScene(), &world.PersistentScene());
    // Serves as a marker: finding 5 after two loads shows that the state survived, not just that
    // some instance exists.
    game->Level = 5;

    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    ASSERT_TRUE(world.LoadSceneNow("Main"));
    EXPECT_EQ(GameInstance::instance, game);
    EXPECT_EQ(game->Level, 5);
    EXPECT_EQ(engine::FindObjectsOfType<GameInstance>().size(), 1u);
}

TEST_F(GameInstanceTest, LaterInstanceNeverReplacesTheRegisteredOne) {
    // Held through a Ref because the scene load below destroys the object; the Ref then tests
    // false where a raw pointer would dangle.
    engine::Ref<GameInstance> second(
        engine::Instantiate(engine::Resources::Load("Prefab/GameInstance"))->GetComponent<GameInstance>());
    ASSERT_TRUE(second);
    EXPECT_EQ(GameInstance::instance, game);
    EXPECT_EQ(second->gameObject().GetScene(), &world.ActiveScene());

    Frame();
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    EXPECT_FALSE(second);  // it stayed in the scene and went with it
    EXPECT_EQ(GameInstance::instance, game);
}

TEST_F(GameInstanceTest, InstanceReadsNullOnceItsObjectIsDestroyed) {
    engine::Destroy(&game->gameObject());
    Frame();
    EXPECT_EQ(GameInstance::instance, nullptr);
}

// Builds the expected stamp from the local date with the time fixed at midnight: 9 March 2026
// gives "03/09/2026 00:00:00", 19 characters plus the terminator.
std::string TodayText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y 00:00:00", &local);
    return text;
}

// Each case is an app start on the same saved store.
// A best score the board holds but the saves lost (a kill before they were committed)
// comes back at start; a saved best above the board stays.
TEST(GameInstanceStartUp, TheBestScoreIsAtLeastTheBoardsTop) {
    struct Case {
        int saved;
        std::vector<int> board;
        int best;
    };
    // The higher value wins: 1289 rises to the board's 1321, 1500 stays above it, and an empty
    // board leaves 40 alone.
    const Case cases[] = {{1289, {1321, 1289, 1278}, 1321}, {1500, {1321}, 1500}, {40, {}, 40}};
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        // The board is filled before the host is handed over, since the move leaves desktop empty
        // and start-up reads the scores through the current host.
        auto desktop = std::make_unique<zantrope::DesktopHost>(zantrope::DesktopHost::Options{});
        for (int score : c.board) desktop->Board().Add(score);
        engine::Host::SetCurrent(std::move(desktop));
        {
            // The inner block ends the world while its host and store are still current; both are
            // cleared only afterwards.
            engine::World world;
            PlayerSaver::SaveInt(PlayerSaver::BESTSCORD, c.saved);
            ASSERT_TRUE(Boot()) << log.Text();
            world.Step(1.0f / 120);
            EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::BESTSCORD), c.best);
        }
        engine::Host::SetCurrent(nullptr);
        engine::Prefs::SetCurrent(nullptr);
    }
}

TEST(GameInstanceStartUp, HandsOutOneOfEachPropAndStampsToday) {
    struct Case {
        const char* previous;
        bool damaged;
    };
    // The damaged dates include one with the right shape but an impossible day, 30 February, and
    // one valid date followed by extra text, so the whole string has to parse.
    const Case cases[] = {
        {"", false},
        {"12/21/2026 00:00:00", false},
        {"garbage", true},
        {"02/30/2025 00:00:00", true},
        {"12/21/2026 00:00:00 and more", true},
    };
    engine::LogCapture log;
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous);
        engine::World world;
        log.Clear();
        PlayerSaver::SaveString(PlayerSaver::YESTODAT, c.previous);
        // Starting from 7 tells a reset from an addition: start-up must leave 1, not 8.
        for (auto* key : {&PlayerSaver::BOOMNUM, &PlayerSaver::INFINTEBULLNUM, &PlayerSaver::LASERNUM})
            PlayerSaver::SaveInt(*key, 7);
        ASSERT_TRUE(Boot()) << log.Text();
        world.Step(1.0f / 120);

        EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::BOOMNUM), 1);
        EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::INFINTEBULLNUM), 1);
        EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::LASERNUM), 1);
        EXPECT_EQ(PlayerSaver::GetString(PlayerSaver::YESTODAT), TodayText());
        EXPECT_EQ(log.Contains("not a date"), c.damaged) << log.Text();
        EXPECT_EQ(GameInstance::instance->date, DateManager::Load());
    }
    engine::Prefs::SetCurrent(nullptr);
}

TEST_F(GameInstanceTest, LoadNextLevelWrapsToMainAfterTheFourthLevel) {
    struct Case {
        int level;
        const char* scene;
        int levelAfter;
    };
    const Case cases[] = {{0, "Level1", 1}, {1, "Level2", 2}, {2, "Level3", 3}, {3, "Main", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Set again for each case with non-default values, so a field that reads 0 or false
        // afterwards was cleared by this call.
        game->Level = c.level;
        game->Secord = 900;
        game->ContinuouNum = 4;
        game->BullNum = 6;
        game->isInfinite = game->isSpecialGun = true;
        game->infiniteTime = game->SpecialGunTimes = game->useHandGunTimes = 2;
        game->gunPath = "Prefab/gun/shotgun";

        game->LoadNextLevel();
        EXPECT_EQ(world.PendingSceneLoad(), c.scene);
        EXPECT_EQ(game->Level, c.levelAfter);
        bool wrapped = c.levelAfter == 0;
        EXPECT_EQ(game->Secord, wrapped ? 0 : 900);
        EXPECT_EQ(game->ContinuouNum, wrapped ? 0 : 4);
        EXPECT_EQ(game->BullNum, wrapped ? 0 : 6);
        EXPECT_EQ(game->isInfinite, !wrapped);
        EXPECT_EQ(game->isSpecialGun, !wrapped);
        EXPECT_EQ(game->useHandGunTimes, wrapped ? 0 : 2);
        EXPECT_EQ(game->gunPath, wrapped ? "Prefab/gun/handgun" : "Prefab/gun/shotgun");
    }
}

TEST_F(GameInstanceTest, BackToMainEndsTheRunAndLoadsMainAtTheEndOfTheFrame) {
    // Without this frame, start-up would still be due and would set the prop counts back to 1
    // during the frame under test.
    Frame();  // start-up has run
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    Specailmodeconfig picked{105, 1003, 0, 2, false};
    game->ChallengeType = picked;
    game->PageNum = 3;
    game->isChallenge = game->isShowChallenge = true;
    game->Level = 7;
    game->Secord = 1234;
    game->CanGetBoomNum = game->CanGetLaserNum = game->CanGetInfiniteBullNum = 1;
    game->getGunTimes = game->getBullTimes = game->LastContinueNum = game->CanContinueNum = 3;
    game->canRelive = false;
    game->isSpecialGun = true;
    game->gunPath = "Prefab/gun/shotgun";
    PlayerSaver::SaveBool(PlayerSaver::CANLOADGAME, true);
    // The string is global and could still hold a name from an earlier run of the button.
    sceneSeenLate.clear();
    engine::GameObject::Create("BackButton")->AddComponent<BackButton>();

    Frame();
    EXPECT_EQ(sceneSeenLate, "Menu");  // the load waited for the frame to end
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");

    // Start-up left one of each prop, so the counts rise by three here.
    for (auto* key : {&PlayerSaver::BOOMNUM, &PlayerSaver::INFINTEBULLNUM, &PlayerSaver::LASERNUM})
        EXPECT_EQ(PlayerSaver::GetInt(*key), 4) << *key;
    EXPECT_EQ(game->CanGetBoomNum, 2);
    EXPECT_EQ(game->CanGetLaserNum, 2);
    EXPECT_EQ(game->CanGetInfiniteBullNum, 2);
    EXPECT_EQ(game->bonusBull, 2);
    EXPECT_EQ(game->Level, 0);
    EXPECT_EQ(game->Secord, 0);
    EXPECT_EQ(game->getGunTimes + game->getBullTimes + game->LastContinueNum + game->CanContinueNum, 0);
    EXPECT_TRUE(game->canRelive);
    EXPECT_FALSE(game->isSpecialGun);
    EXPECT_EQ(game->gunPath, "Prefab/gun/handgun");
    // The fallback is true, so a missing key would fail too; only a stored false passes.
    EXPECT_FALSE(PlayerSaver::GetBool(PlayerSaver::CANLOADGAME, true));
    // The challenge pick is not part of the run.
    EXPECT_EQ(game->ChallengeType, picked);
    EXPECT_EQ(game->PageNum, 3);
    EXPECT_TRUE(game->isChallenge);
    EXPECT_TRUE(game->isShowChallenge);
}

TEST_F(GameInstanceTest, ControlsCallTheOperationsByName) {
    EXPECT_TRUE(game->CallMethod("AddSecord", 5.0));
    EXPECT_TRUE(game->CallMethod("AddSecord", 7.0));
    EXPECT_EQ(game->Secord, 12);
    // The score is already 12, so adding INT_MAX would overflow an int.
    EXPECT_EQ(game->AddSecord(INT_MAX), INT_MAX);  // saturates instead of wrapping negative

    EXPECT_TRUE(game->CallMethod("LoadLeveSence", 2.0));
    EXPECT_EQ(world.PendingSceneLoad(), "Level2");
    // Level1 follows because LoadLeveSence left Level at 0; each new request also replaces the
    // pending one.
    EXPECT_TRUE(game->CallMethod("LoadNextLevel"));
    EXPECT_EQ(world.PendingSceneLoad(), "Level1");
    EXPECT_TRUE(game->CallMethod("BackToMain"));
    EXPECT_EQ(world.PendingSceneLoad(), "Main");
}

// Tables handed over (a daily run's reordered copy, none at all) are kept: a later first look
// must not read the shipped file over them.
TEST(LazyTablesTest, ReadsTheShippedTablesOnlyWhenNoneWereGiven) {
    LazyTables unread;
    EXPECT_EQ(unread, DateManager::Load());

    // A separate, empty table object, so equality with it proves that the shipped tables were not
    // put in its place.
    auto daily = std::make_shared<const DateManager>();
    LazyTables given;
    given = daily;
    EXPECT_EQ(given, daily);
    const std::shared_ptr<const DateManager> copy = given;
    EXPECT_EQ(copy, daily);

    LazyTables none;
    // Assigning null counts as giving tables, unlike never assigning, so the later look finds null
    // and loads nothing.
    none = nullptr;
    EXPECT_FALSE(none);
}

}  // namespace
