/*
 * Tests two challenge rules, one limited by ammunition and one lost by hitting the wheel. Each
 * test adds a table row of its own, plays a level built on it and feeds the rule scripted acts,
 * raised as game events or, for a chaos shot, as a direct call to Shoot. Results come from the run
 * report, while bottle, ammunition and combo counts are read from the rule itself.
 */
#include "ChallengeFixture.h"

#include "engine/ui/Text.h"
#include "game/challenge/ChaosRule.h"
#include "game/challenge/ContinueRule.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/ui/challenge/ChaosUI.h"
#include "game/ui/challenge/ContinueUI.h"

#include <nlohmann/json.hpp>

using namespace zantrope;

namespace chaos_continue_test {

// What reaches the rule, in the order a bottle raises it: a break is its break event, then
// its hit report; a crack (a bottle needing more hits) and a wheel hit are hit reports only.
enum class Act { Shot, Break, Crack, Wheel };
enum class End { Playing, Won, Lost };

// The first argument of the hit report tells the acts apart here: 1 for a break, 2 for a crack, 0
// for the wheel. A shot raises nothing, because firing is a call on the rule and not an event.
void Raise(Act a) {
    switch (a) {
        case Act::Break:
            GameEvents::DispatchEvent(Events::BottleBreakEvent(1, true));
            GameEvents::DispatchEvent(Events::HitTargetEvent(1, 1));
            break;
        case Act::Crack: GameEvents::DispatchEvent(Events::HitTargetEvent(2, 4)); break;
        case Act::Wheel: GameEvents::DispatchEvent(Events::HitTargetEvent(0, 0)); break;
        case Act::Shot: break;
    }
}

class ModeTest : public challenge_test::ChallengeTest {
protected:
    int Wins() const { return engine::RunReport::Fields()["challenge"].value("wins", 0); }
    int Losses() const { return engine::RunReport::Fields()["challenge"].value("losses", 0); }
    // With neither a win nor a loss reported, the rule must also still be in play, so a run that
    // stopped without a result fails the test.
    End Outcome(const BaseRule& rule) const {
        if (Wins() > 0) return End::Won;
        if (Losses() > 0) return End::Lost;
        EXPECT_TRUE(rule.isGameing);
        return End::Playing;
    }
};

// ---- Chaos ----

struct ChaosCase {
    const char* name;
    int bulls;
    std::vector<Act> acts;  // three bottles: two on the big wheel, one on the small
    End end;
};

class ChaosJudge : public ModeTest, public ::testing::WithParamInterface<ChaosCase> {};

TEST_P(ChaosJudge, JudgesTheAmmunitionAtHitAndBreakEvents) {
    const ChaosCase& c = GetParam();
    // The bar separates the big wheel's group from the small one's. The second numbers of the
    // bottle pairs add up to the total: 2 and 1 give the three bottles checked below.
    tables->specalmode5.push_back({4101, "0.2,0.4,1,2|-0.4,-0.2,1,2", "1,2|2,1", c.bulls});
    auto* rule = dynamic_cast<ChaosRule*>(Play(AddLevel(1, 4101)));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->BottleNum, 3);
    EXPECT_EQ(rule->BullNum, c.bulls);
    rule->GameStart();
    for (Act a : c.acts) {
        if (a == Act::Shot)
            rule->Shoot();
        else
            Raise(a);
    }
    EXPECT_EQ(Outcome(*rule), c.end);
}

// Ammunition is spent by Shoot but judged only when an event arrives. With two shots and three
// bottles, the second break leaves one bottle and no ammunition, which loses. A last shot that
// touches nothing raises no event, so play goes on until a later one. Breaking the last bottle
// with the last shot wins even though the ammunition is also at zero.
INSTANTIATE_TEST_SUITE_P(
    Ammunition, ChaosJudge,
    ::testing::Values(
        ChaosCase{"TheLastShotBreakingTheLastBottleWins", 3,
                  {Act::Shot, Act::Break, Act::Shot, Act::Break, Act::Shot, Act::Break}, End::Won},
        ChaosCase{"TheLastShotBreakingABottleNotTheLastLoses", 2,
                  {Act::Shot, Act::Break, Act::Shot, Act::Break}, End::Lost},
        ChaosCase{"TheLastShotOnTheSmallWheelLoses", 2, {Act::Shot, Act::Break, Act::Shot, Act::Wheel}, End::Lost},
        ChaosCase{"TheLastShotTouchingNothingWaits", 2, {Act::Shot, Act::Break, Act::Shot}, End::Playing},
        ChaosCase{"ALaterEventAfterAMissedLastShotLoses", 2, {Act::Shot, Act::Break, Act::Shot, Act::Shot, Act::Crack},
                  End::Lost},
        ChaosCase{"NoAmmunitionLosesAtTheFirstEvent", 0, {Act::Crack}, End::Lost},
        ChaosCase{"CracksKeepTheCountAndAreJudged", 5, {Act::Shot, Act::Crack, Act::Shot, Act::Crack}, End::Playing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModeTest, ChaosCountsShotsOnTheHudAndBottlesOnlyAsTheyBreak) {
    tables->specalmode5.push_back({4102, "0.2,0.4,1,2|-0.4,-0.2,1,2", "4,1|1,1", 4});
    auto* rule = dynamic_cast<ChaosRule*>(Play(AddLevel(1, 4102)));
    ASSERT_NE(rule, nullptr);
    EXPECT_FALSE(big->gameObject().activeSelf());
    EXPECT_TRUE(big->collider->isTrigger) << "bullets must pass the big wheel to reach the small one";
    rule->GameStart();
    EXPECT_TRUE(big->CanRote && small->CanRote);
    EXPECT_TRUE(small->gameObject().activeSelf());
    // One shot takes the ammunition from 4 to 3, while the crack leaves both bottles counted.
    rule->Shoot();
    Raise(Act::Crack);
    EXPECT_EQ(rule->BottleNum, 2) << "a bottle needing more hits still counts";
    EXPECT_EQ(rule->BullNum, 3);
    // The counter's text is read after a frame, which gives the HUD time to show the new number.
    Frames(1);
    auto* counter = rule->ui->BullNum.Get();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text, "3");
}

// The row has one group where two are needed. The rule logs the row's id and places no bottles at
// all, not even those of the group it has.
TEST_F(ModeTest, ChaosRefusesARowWithoutTheSmallWheelsGroup) {
    tables->specalmode5.push_back({4103, "0.2,0.4,1,2", "1,2", 4});
    Play(AddLevel(1, 4103));
    EXPECT_TRUE(log.Contains("Specalmode5 row 4103")) << log.Text();
    EXPECT_TRUE(Bottles(*big).empty());
}

// ---- Continue ----

struct ContinueCase {
    const char* name;
    std::vector<Act> acts;  // two single-hit bottles on one wheel
    End end;
    int combo;
};

class ContinueJudge : public ModeTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueJudge, EveryHitIsACombo) {
    const ContinueCase& c = GetParam();
    // The two entries reading 0,1 become the two bottles checked below.
    tables->specalmode3.push_back({3101, 1, "0,1;0,0;0,1;0,0|0,0", "0.2,0.4,1,2|0.2,0.4,1,2"});
    auto* rule = dynamic_cast<ContinueRule*>(Play(AddLevel(1, 3101)));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->BottleNum, 2);
    rule->GameStart();
    for (Act a : c.acts) Raise(a);
    EXPECT_EQ(Outcome(*rule), c.end);
    EXPECT_EQ(rule->CountinueNum, c.combo);
}

// Breaks and cracks each add one to the combo and a wheel hit adds none, so two cracks and a break
// give 3 with one bottle still standing. Hits after a loss still raise the combo, as in the last
// case, but clearing the wheel no longer wins.
INSTANTIATE_TEST_SUITE_P(
    Combos, ContinueJudge,
    ::testing::Values(ContinueCase{"ClearingEveryBottleWins", {Act::Break, Act::Break}, End::Won, 2},
                      ContinueCase{"EachHitOfAMultiHitBottleCounts", {Act::Crack, Act::Crack, Act::Break},
                                   End::Playing, 3},
                      ContinueCase{"AWheelHitLoses", {Act::Break, Act::Wheel}, End::Lost, 1},
                      ContinueCase{"TheWinAfterTheLossIsIgnored", {Act::Wheel, Act::Break, Act::Break}, End::Lost, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class ContinueLoss : public ModeTest, public ::testing::WithParamInterface<bool> {};

// The loss panel comes after the blinking, or at once when a bullet already in flight hits
// during it.
TEST_P(ContinueLoss, ThePanelWaitsForTheBlinkingUnlessAHitEndsIt) {
    const bool hitDuringBlink = GetParam();
    tables->specalmode3.push_back({3102, 1, "0,1;0,1;0,1|0,0", "0.2,0.4,1,2|0.2,0.4,1,2"});
    auto* rule = dynamic_cast<ContinueRule*>(Play(AddLevel(1, 3102)));
    ASSERT_NE(rule, nullptr);
    // GameStart is not called here, so this wait must be long enough for play to begin, or the
    // hits would come too early.
    Seconds(1.1f);  // the HUD's presentation starts play
    ASSERT_TRUE(big->CanRote);
    Raise(Act::Break);
    Raise(Act::Wheel);
    Frames(1);
    EXPECT_FALSE(rule->isGameing);
    EXPECT_TRUE(big->CanRote) << "the wheels stop when the panel shows";
    if (hitDuringBlink) {
        // The hit counts towards the combo, taking it from 1 to 2, and ends the blinking at once,
        // so the wheel is already stopped without any further frame.
        Raise(Act::Crack);
        EXPECT_EQ(rule->CountinueNum, 2);
    } else {
        // The wheel still turns after 1.5 seconds and has stopped by 2, which places the end of
        // the blinking between them.
        Seconds(1.5f);
        EXPECT_TRUE(big->CanRote);
        Seconds(0.5f);
    }
    EXPECT_FALSE(big->CanRote);
    engine::Text* number = rule->ui->ContinueText.Get();
    ASSERT_NE(number, nullptr);
    EXPECT_FLOAT_EQ(number->color.a, 1) << "the blinking ends visible";
    // Both paths must end the run exactly once: a hit that cuts the blinking short may not sound
    // or record the loss again.
    EXPECT_EQ(TimesPlayed("Sound/wornhit"), 1);
    EXPECT_EQ(Losses(), 1);
}

// False waits out the blinking, and true interrupts it with a hit.
INSTANTIATE_TEST_SUITE_P(Blinking, ContinueLoss, ::testing::Bool());

}  // namespace chaos_continue_test
