/*
 * Tests the challenge rule in which bottles from a fixed list are thrown one at a time. Start
 * loads a level, swaps in the test's own throw list and begins play; Raise then dispatches the
 * events that a shot or escaped bottle would cause, so no bullet has to be simulated. The result
 * is read from the wins and losses in the run report, and the misses from the rule.
 */
#include "ChallengeFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/challenge/AccurateRule.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/ui/challenge/AccurateUI.h"

#include <nlohmann/json.hpp>

using namespace zantrope;

namespace accurate_test {

constexpr int G = AccurateRule::Green, D = AccurateRule::Death;

// What becomes of the bottle in flight: shot (its break, then its hit report) or gone
// off the screen unhit.
enum class Fate { Shot, Escaped };
struct Resolve {
    Fate fate;
    int type;
};
enum class End { Playing, Won, Lost };

struct AccurateCase {
    const char* name;
    std::vector<int> throws;
    std::vector<Resolve> resolved;
    End end;
    int misses;
};

class AccurateTest : public challenge_test::ChallengeTest {
protected:
    // The rule with a throw list of its own, before the first throw.
    AccurateRule* Start(const std::vector<int>& throws) {
        tables->specalmode2.push_back({2101, "6,7;10,11", 1, 1});
        // The cast gives null if the level did not produce this rule, and callers must assert on
        // that before going on.
        rule = dynamic_cast<AccurateRule*>(Play(AddLevel(1, 2101)));
        if (!rule) return nullptr;
        // The list and its length must be replaced together and before GameStart, because the last
        // throw is judged against them.
        rule->bottleType = throws;
        rule->BottleNum = static_cast<int>(throws.size());
        rule->GameStart();
        return rule;
    }
    static void Raise(const Resolve& r) {
        // The break must precede the hit report, as the rule acts on both: the break throws the
        // next bottle, and a death bottle's hit leads to the loss.
        GameEvents::DispatchEvent(Events::BottleBreakEvent(r.type, r.fate == Fate::Shot));
        if (r.fate == Fate::Shot) GameEvents::DispatchEvent(Events::HitTargetEvent(1, r.type));
    }
    int Wins() const { return engine::RunReport::Fields()["challenge"].value("wins", 0); }
    int Losses() const { return engine::RunReport::Fields()["challenge"].value("losses", 0); }
    // A win is looked at first, so a run that recorded both would read as won.
    End Outcome() const { return Wins() ? End::Won : Losses() ? End::Lost : End::Playing; }

    AccurateRule* rule = nullptr;
};

class AccurateJudge : public AccurateTest, public ::testing::WithParamInterface<AccurateCase> {};

TEST_P(AccurateJudge, ResolvesEachThrow) {
    const AccurateCase& c = GetParam();
    ASSERT_NE(Start(c.throws), nullptr);
    for (const Resolve& r : c.resolved) Raise(r);
    Seconds(0.6f);  // a death bottle's loss comes half a second after its hit
    EXPECT_EQ(Outcome(), c.end);
    EXPECT_EQ(rule->missBottle, c.misses);
}

// Finishing the list outranks the miss limit. Two escapes lose with three throws, but with two
// throws the second escape is also the last throw, so the run is won with two misses. In the same
// way a death bottle hit last wins before its delayed loss can count.
INSTANTIATE_TEST_SUITE_P(
    Throws, AccurateJudge,
    ::testing::Values(
        AccurateCase{"EveryGreenShotWins", {G, G, G}, {{Fate::Shot, G}, {Fate::Shot, G}, {Fate::Shot, G}}, End::Won, 0},
        AccurateCase{"TheSecondEscapeLoses", {G, G, G}, {{Fate::Escaped, G}, {Fate::Escaped, G}}, End::Lost, 2},
        AccurateCase{"TheSecondEscapeAsTheLastThrowStillWins", {G, G}, {{Fate::Escaped, G}, {Fate::Escaped, G}},
                     End::Won, 2},
        AccurateCase{"AnEscapedDeathBottleIsNoMiss", {D, G}, {{Fate::Escaped, D}, {Fate::Shot, G}}, End::Won, 0},
        AccurateCase{"ADeathBottleHitLosesLater", {D, G, G}, {{Fate::Shot, D}}, End::Lost, 0},
        AccurateCase{"ADeathBottleHitLastWinsFirst", {G, D}, {{Fate::Shot, G}, {Fate::Shot, D}}, End::Won, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccurateTest, TheWheelIsHiddenAndBottlesFlyOneAtATime) {
    ASSERT_NE(Start({G, D, G}), nullptr);
    EXPECT_FALSE(big->sprite->enabled());
    EXPECT_TRUE(big->collider->isTrigger);
    EXPECT_TRUE(big->gameObject().activeSelf()) << "the thrown bottles are the wheel's children";
    Frames(1);
    ASSERT_EQ(Bottles(*big).size(), 1u);
    EXPECT_EQ(Bottles(*big)[0]->TargetSoundType, G);
    // The number counts bottles thrown, not broken: it is already 1 while the first is in flight.
    EXPECT_EQ(rule->breakBottleNum, 1);
    Raise({Fate::Shot, G});
    Frames(1);
    std::vector<Target*> flying = Bottles(*big);
    ASSERT_FALSE(flying.empty());
    // The list may still hold the bottle just shot, so the newest throw is read from the back.
    EXPECT_EQ(flying.back()->TargetSoundType, D) << "the next throw follows the list";
}

TEST_F(AccurateTest, ADeathBottleHitThrowsTheNextAndSoundsBeforeTheLoss) {
    ASSERT_NE(Start({D, G, G}), nullptr);
    Raise({Fate::Shot, D});
    EXPECT_EQ(rule->breakBottleNum, 2) << "the break already threw the next bottle";
    EXPECT_EQ(TimesPlayed("Sound/wornhit"), 1);
    // The two waits bracket the delay: no loss after 0.4 seconds, one loss by 0.6.
    Seconds(0.4f);
    EXPECT_EQ(Losses(), 0);
    Seconds(0.2f);
    EXPECT_EQ(Losses(), 1);
}

TEST_F(AccurateTest, OnlyTheFirstTwoMissesTakeAMarker) {
    // Four throws keep the second escape from being the last one, which would win instead of lose.
    ASSERT_NE(Start({G, G, G, G}), nullptr);
    AccurateUI* hud = rule->ui.Get();
    ASSERT_NE(hud, nullptr);
    const auto before = hud->MissOne->sprite;
    Raise({Fate::Escaped, G});
    EXPECT_EQ(hud->MissOne->sprite, hud->MissSprite);
    EXPECT_EQ(hud->MissTwo->sprite, before);
    Raise({Fate::Escaped, G});
    EXPECT_EQ(hud->MissTwo->sprite, hud->MissSprite);
    EXPECT_EQ(Losses(), 1);
    Raise({Fate::Escaped, G});
    EXPECT_EQ(rule->missBottle, 2) << "after the end escapes are not counted";
    Seconds(1);
    EXPECT_FLOAT_EQ(hud->MissTwo->color.a, 1) << "the blinking ends visible";
}

}  // namespace accurate_test
