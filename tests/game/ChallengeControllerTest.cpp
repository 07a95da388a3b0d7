#include "ChallengeFixture.h"

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "game/challenge/ChoseHitRule.h"
#include "game/shooting/GunBase.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/state/GameOption.h"

using namespace zantrope;

namespace {

class ControllerTest : public challenge_test::ChallengeTest {};

struct ModeCase {
    const char* name;
    int stageID;
    const char* mode;  // the rule's mode name; empty for a digit of no mode
    const char* said;  // the info line of a digit of no mode
};

class ControllerModes : public ControllerTest, public ::testing::WithParamInterface<ModeCase> {};

// The first digit of stageID picks the mode, and the rule gets the row; a digit of no mode
// loads idle and says so once.
TEST_P(ControllerModes, TheFirstDigitPicksTheRule) {
    const ModeCase& c = GetParam();
    AddChoseHit(c.stageID, "0,1;0,2|0,0", "1,1");
    tables->specalmode3.push_back({c.stageID, 1, "0,1;0,2|0,0", "0.2,0.4,1,2|0.2,0.4,1,2"});
    tables->specalmode5.push_back({c.stageID, "0.2,0.4,1,2|0.2,0.4,1,2", "1,1|1,1", 3});
    tables->specalmode4.push_back({c.stageID, 3, 30, 1, "", "0,8;0,1|0,0"});
    tables->specalmode2.push_back({c.stageID, "6,7;10,11", 2, 1});
    BaseRule* rule = Play(AddLevel(7, c.stageID));
    if (std::string(c.said).empty()) {
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->ModeName(), c.mode);
        EXPECT_EQ(rule->ruleid, c.stageID);
        EXPECT_EQ(rule->config.ID, 7);
        EXPECT_EQ(rule->control.Get(), control);
        EXPECT_EQ(rule->date, tables);
        EXPECT_EQ(&rule->gameObject(), engine::GameObject::Find("GameRule"));
    } else {
        EXPECT_EQ(rule, nullptr);
        EXPECT_TRUE(log.Contains(c.said)) << log.Text();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
    EXPECT_TRUE(game->isChallenge);
    EXPECT_TRUE(control->gunShoot);
}

INSTANTIATE_TEST_SUITE_P(Digits, ControllerModes,
                         ::testing::Values(ModeCase{"ChoseHit", 1107, "ChoseHit", ""},
                                           ModeCase{"Accurate", 2107, "Accurate", ""},
                                           ModeCase{"Continue", 3107, "Continue", ""},
                                           ModeCase{"Chaos", 4107, "Chaos", ""},
                                           ModeCase{"Fort", 5107, "Fort", ""},
                                           ModeCase{"NoMode", 9107, "", "digit 9 names no challenge mode"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A classic run that ended with a prize gun leaves its path in the game state; the
// challenge still hands out the hand gun, with no aim line.
TEST_F(ControllerTest, EveryLevelStartsWithTheHandGunAndNoAimLine) {
    game->gunPath = "Prefab/gun/AwmGun";
    game->isSpecialGun = true;
    GameOption::SetRelaxed(true);  // the assist's aim line is for classic levels only
    AddChoseHit(1101, "0,1|0,0", "1,1");
    Play(AddLevel(1, 1101));
    Frames(2);
    ASSERT_TRUE(control->gunShoot);
    EXPECT_EQ(control->gunShoot->GunPath, "Prefab/gun/handgun");
    EXPECT_FALSE(control->gunShoot->ShowLaser);
    ASSERT_TRUE(control->gunShoot->Laser);
    EXPECT_FALSE(control->gunShoot->Laser->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("Gun")->Children().size(), 1u);
}

// Taps fire only while the level plays; each counted shot reaches the rule.
TEST_F(ControllerTest, TapsFireOnlyWhilePlaying) {
    AddChoseHit(1101, "0,1|0,0", "1,1");
    Play(AddLevel(1, 1101));
    auto& input = static_cast<engine::InputSystem&>(world.AddSystem(std::make_unique<engine::InputSystem>()));
    auto tap = [&] {
        input.Push({engine::InputEventType::Down, 0, {540, 1500}, {}});
        Frames(1);
        input.Push({engine::InputEventType::Up, 0, {540, 1500}, {}});
        Frames(1);
    };
    auto bullets = [] { return engine::GameObject::FindGameObjectsWithTag("Bullet").size(); };
    tap();
    EXPECT_EQ(bullets(), 0u) << "fired before play began";
    control->gameRule->GameStart();
    tap();
    EXPECT_GE(bullets(), 1u);
    GameEvents::DispatchEvent(Events::GameOverEvent());
    const size_t before = bullets();
    tap();
    EXPECT_LE(bullets(), before) << "fired after the game was over";
}

}  // namespace
