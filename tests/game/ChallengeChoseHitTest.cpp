#include "ChallengeFixture.h"

#include "engine/physics/CircleCollider2D.h"
#include "game/bot/ShotPredictor.h"
#include "game/challenge/ChoseHitRule.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"

#include <nlohmann/json.hpp>

using namespace zantrope;

namespace {

class ChoseHitTest : public challenge_test::ChallengeTest {
protected:
    ChoseHitRule* Start(const std::string& condition, const std::string& tags = "0,1;0,2;0,3;0,1;0,2;0,3|0,0",
                        int rotary = 1) {
        AddChoseHit(1101, tags, condition, rotary);
        rule = dynamic_cast<ChoseHitRule*>(Play(AddLevel(1, 1101)));
        return rule;
    }
    int Wins() const { return engine::RunReport::Fields()["challenge"].value("wins", 0); }
    int Losses() const { return engine::RunReport::Fields()["challenge"].value("losses", 0); }

    ChoseHitRule* rule = nullptr;
};

// What the bus carries, in the order a bottle raises it: a break is its break event, then
// its hit report; a crack (a bottle needing more hits) and a wheel hit are hit reports only.
enum class Hit { Break, Crack, Wheel };
struct Step {
    Hit hit;
    int kind;
};
enum class End { Playing, Won, Lost };

struct JudgeCase {
    const char* name;
    const char* condition;
    std::vector<Step> steps;
    End end;
    int broken;  // goal bottles counted
};

class ChoseHitJudge : public ChoseHitTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(ChoseHitJudge, JudgesEachHit) {
    const JudgeCase& c = GetParam();
    ASSERT_NE(Start(c.condition), nullptr);
    rule->GameStart();
    for (const Step& s : c.steps) {
        if (s.hit == Hit::Break) {
            GameEvents::DispatchEvent(Events::BottleBreakEvent(s.kind, true));
            GameEvents::DispatchEvent(Events::HitTargetEvent(1, s.kind));
        } else if (s.hit == Hit::Crack) {
            GameEvents::DispatchEvent(Events::HitTargetEvent(2, s.kind));
        } else {
            GameEvents::DispatchEvent(Events::HitTargetEvent(0, 0));
        }
    }
    EXPECT_EQ(rule->BreakTageNum, c.broken);
    EXPECT_EQ(rule->isGameing, c.end == End::Playing);
    EXPECT_EQ(Wins(), c.end == End::Won ? 1 : 0);
    EXPECT_EQ(Losses(), c.end == End::Lost ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Goals, ChoseHitJudge,
    ::testing::Values(
        JudgeCase{"OneOfTwo", "3,2", {{Hit::Break, 3}}, End::Playing, 1},
        JudgeCase{"TwoOfTwoWins", "3,2", {{Hit::Break, 3}, {Hit::Break, 3}}, End::Won, 2},
        // The counter counts both kinds; the HUD shows the last entry's count beside it.
        JudgeCase{
            "TwoGoalEntries", "1,1;2,2", {{Hit::Break, 2}, {Hit::Break, 1}, {Hit::Break, 2}}, End::Won, 3},
        JudgeCase{"AWrongBottleLoses", "3,2", {{Hit::Break, 3}, {Hit::Break, 1}}, End::Lost, 1},
        JudgeCase{"AMultiHitWrongBottleLosesAtItsFirstHit", "3,2", {{Hit::Crack, 1}}, End::Lost, 0},
        JudgeCase{"CracksOnAGoalBottleAreFine",
                  "3,2",
                  {{Hit::Crack, 3}, {Hit::Crack, 3}, {Hit::Break, 3}},
                  End::Playing,
                  1},
        JudgeCase{"AWheelHitNeverLoses", "3,1", {{Hit::Wheel, 0}, {Hit::Wheel, 0}}, End::Playing, 0},
        // A goal kind already complete is no longer a goal: one more of it is a wrong bottle,
        // rather than a count below zero that could never win nor lose.
        JudgeCase{
            "AnExtraBottleOfACompleteGoalLoses", "1,1;2,1", {{Hit::Break, 1}, {Hit::Break, 1}}, End::Lost, 1},
        JudgeCase{"ACrackOnACompleteGoalLoses", "1,1;2,1", {{Hit::Break, 1}, {Hit::Crack, 1}}, End::Lost, 1},
        JudgeCase{"NothingAfterTheWinLoses",
                  "3,1",
                  {{Hit::Break, 3}, {Hit::Break, 1}, {Hit::Crack, 2}},
                  End::Won,
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoseHitTest, TheLastGoalEntryIsWhatTheHudShows) {
    ASSERT_NE(Start("1,4;3,2"), nullptr);
    EXPECT_EQ(rule->BottleType, 3);
    EXPECT_EQ(rule->AllTageNum, 2);
    EXPECT_EQ(rule->condition, (std::map<int, int>{{1, 4}, {3, 2}}));
}

TEST_F(ChoseHitTest, TwoWheelsWaitHiddenUntilPlayStartsAndThenTurn) {
    ASSERT_NE(Start("1,1", "0,1;0,0;0,2|0,3;0,4", 2), nullptr);
    EXPECT_FALSE(big->gameObject().activeSelf());
    EXPECT_FALSE(small->gameObject().activeSelf());
    EXPECT_TRUE(big->collider->isTrigger) << "bullets must reach the small wheel through the big one";
    EXPECT_EQ(Bottles(*big).size(), 2u);
    EXPECT_EQ(Bottles(*small).size(), 2u);
    EXPECT_FLOAT_EQ(big->minRotationSpeed, 0.2f);
    EXPECT_FLOAT_EQ(small->maxRotationSpeed, 0.5f);
    EXPECT_EQ(control->_gameStatus, Controller::GameStatus::Idle);
    rule->GameStart();
    EXPECT_TRUE(big->gameObject().activeSelf() && small->gameObject().activeSelf());
    EXPECT_TRUE(big->CanRote && small->CanRote);
    EXPECT_EQ(control->_gameStatus, Controller::GameStatus::Playing);
}

TEST_F(ChoseHitTest, OneWheelLeavesTheSmallOneOutAndTheBigOneSolid) {
    ASSERT_NE(Start("1,1", "0,1;0,2|0,3"), nullptr);
    rule->GameStart();
    EXPECT_FALSE(small->gameObject().activeSelf());
    EXPECT_TRUE(Bottles(*small).empty());
    EXPECT_FALSE(big->collider->isTrigger);
}

// Real bottles: a goal bottle broken as a bullet breaks it wins and stops the wheels;
// the loss is the wrong bottle's.
TEST_F(ChoseHitTest, RealBottlesWinAndLose) {
    ASSERT_NE(Start("2,1"), nullptr);
    rule->GameStart();
    Frames(1);
    std::vector<Target*> bottles = Bottles(*big);
    auto kind = [&](int k) {
        for (Target* t : bottles)
            if (t->TargetSoundType == k) return t;
        return static_cast<Target*>(nullptr);
    };
    ASSERT_NE(kind(2), nullptr);
    kind(2)->HitOn();
    Frames(1);
    EXPECT_EQ(Wins(), 1);
    EXPECT_FALSE(big->CanRote);
    EXPECT_EQ(control->_gameStatus, Controller::GameStatus::Playing) << "a win is not a game over";
}

TEST_F(ChoseHitTest, ALossPlaysTheWrongHitOnceAndStopsTheGun) {
    ASSERT_NE(Start("2,1"), nullptr);
    rule->GameStart();
    GameEvents::DispatchEvent(Events::HitTargetEvent(2, 1));
    GameEvents::DispatchEvent(Events::HitTargetEvent(2, 3));
    Frames(1);
    EXPECT_EQ(TimesPlayed("Sound/wornhit"), 1);
    EXPECT_EQ(Losses(), 1);
    EXPECT_EQ(control->_gameStatus, Controller::GameStatus::Idle);
    Seconds(2);
    EXPECT_FALSE(big->CanRote);
}

}  // namespace

namespace {

// The bot's aim in ChoseHit, on wheels held still: the first bottle in the bullet's way must
// be a goal still needed; the big wheel of two lets the bullet through to the small one.
struct AimCase {
    const char* name;
    std::string tags;  // entry 6 of 12 (big) and entry 1 of 2 (small) sit straight above the gun
    int rotary;
    bool meets;
};

class ChoseHitAim : public ChoseHitTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(ChoseHitAim, FiresOnlyWhenAGoalBottleIsFirstInTheWay) {
    const AimCase& c = GetParam();
    ASSERT_NE(Start("2,1", c.tags, c.rotary), nullptr);
    rule->GameStart();
    big->CanRote = small->CanRote = false;
    Frames(2);
    ASSERT_TRUE(control->gunShoot);
    engine::Ref<ChoseHitRule> judge = rule;
    auto wanted = [judge](const engine::GameObject& piece) {
        const Target* t = piece.GetComponent<Target>();
        return t && judge->CheckIsHitBottle(t->TargetSoundType);
    };
    const ShotPredictor::Aim aim = ShotPredictor::Predict(*control->gunShoot, 0.1f, 1.0f / 120, wanted, 0.3f);
    EXPECT_EQ(aim.meets, c.meets);
}

// Twelve places on the big wheel, `bottom` the seventh (straight above the gun), then the small wheel's.
std::string Wheels(const std::string& bottom, const std::string& small) {
    return "0,0;0,0;0,0;0,0;0,0;0,0;" + bottom + ";0,0;0,0;0,0;0,0;0,0|" + small;
}

INSTANTIATE_TEST_SUITE_P(
    Bot, ChoseHitAim,
    ::testing::Values(AimCase{"AGoalBottle", Wheels("0,2", "0,0"), 1, true},
                      AimCase{"AWrongBottle", Wheels("0,1", "0,0"), 1, false},
                      AimCase{"AGoalBehindTheBigWheel", Wheels("0,0", "0,0;0,2"), 2, true},
                      AimCase{"AGoalBehindAWrongBottle", Wheels("0,1", "0,0;0,2"), 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
