#include "ChallengeFixture.h"

#include "game/challenge/ChallengeProgress.h"
#include "game/challenge/ChoseHitRule.h"
#include "game/shooting/GunBase.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/challenge/ChoseHitUI.h"

#include <nlohmann/json.hpp>

using namespace zantrope;

namespace {

class ChallengeRuleTest : public challenge_test::ChallengeTest {
protected:
    // Three levels; the second and a later row share stage 1102.
    void SetUp() override {
        ChallengeTest::SetUp();
        AddLevel(1, 1101);
        AddLevel(2, 1102);
        AddLevel(3, 1102);
        AddLevel(4, 1104);
        for (int id : {1101, 1102, 1104}) AddChoseHit(id, "0,1;0,2;0,1|0,0", "1,2");
    }
    BaseRule* PlayRow(size_t i) { return Play(tables->specailmodeconfigs[i]); }
};

TEST_F(ChallengeRuleTest, AWinPassesThisLevelAndUnlocksTheOneAfterItsStage) {
    BaseRule* rule = PlayRow(1);  // ID 2, stage 1102
    ASSERT_NE(rule, nullptr);
    rule->unLockNextLevel();
    EXPECT_TRUE(ChallengeProgress::IsPassed(2));
    EXPECT_FALSE(ChallengeProgress::IsUnlocked(3));  // the other row of the same stage
    EXPECT_TRUE(ChallengeProgress::IsUnlocked(4));
    rule->Continue();
    ASSERT_TRUE(game->ChallengeType);
    EXPECT_EQ(game->ChallengeType->ID, 4);
    EXPECT_EQ(world.PendingSceneLoad(), "Challenge");
}

TEST_F(ChallengeRuleTest, TheLastLevelIsPassedButUnlocksNothingAndContinueStays) {
    BaseRule* rule = PlayRow(3);
    ASSERT_NE(rule, nullptr);
    rule->unLockNextLevel();
    EXPECT_TRUE(ChallengeProgress::IsPassed(4));
    for (int id : {1, 2, 3, 4}) EXPECT_FALSE(ChallengeProgress::IsUnlocked(id)) << id;
    rule->Continue();
    EXPECT_EQ(game->ChallengeType->ID, 4);
    EXPECT_EQ(world.PendingSceneLoad(), "");
}

TEST_F(ChallengeRuleTest, ReplayPicksTheSameRowAgain) {
    BaseRule* rule = PlayRow(0);
    game->ChallengeType.reset();
    rule->Restart();
    ASSERT_TRUE(game->ChallengeType);
    EXPECT_EQ(game->ChallengeType->ID, 1);
    EXPECT_EQ(world.PendingSceneLoad(), "Challenge");
}

// The first five losses of a stage count up; the sixth and later offer the skip and leave
// the count at five until it is reset. Rows of one stage share the count, keyed by stageID.
TEST_F(ChallengeRuleTest, TheSixthLossOfAStageOffersTheSkip) {
    BaseRule* rule = PlayRow(1);
    for (int loss = 1; loss <= 5; ++loss) {
        EXPECT_FALSE(rule->canSkip()) << "loss " << loss;
        EXPECT_EQ(PlayerSaver::GetInt("1102Lose"), loss);
    }
    EXPECT_TRUE(rule->canSkip());
    EXPECT_TRUE(rule->canSkip());
    EXPECT_EQ(PlayerSaver::GetInt("1102Lose"), 5);
    EXPECT_EQ(PlayerSaver::GetInt("2Lose"), 0);
    EXPECT_EQ(engine::RunReport::Fields()["challenge"]["skipsOffered"], 2);
    rule->ResetSkip();
    EXPECT_EQ(PlayerSaver::GetInt("1102Lose"), 0);
    EXPECT_FALSE(rule->canSkip());
}

TEST_F(ChallengeRuleTest, PropsAreUsedOnlyWhileAnyIsLeft) {
    BaseRule* rule = PlayRow(0);
    const size_t objects = world.ActiveScene().Roots().size();
    rule->UsePropBoom();
    rule->UsePropLaser();
    EXPECT_EQ(rule->propBoom, 0);
    EXPECT_EQ(rule->propLaser, 0);
    Frames(1);
    EXPECT_EQ(world.ActiveScene().Roots().size(), objects) << "a bomb was made from nothing";
    rule->AddPropBoom();
    rule->AddPropLaser();
    rule->UsePropBoom();
    rule->UsePropLaser();
    EXPECT_EQ(rule->propBoom, 0);
    EXPECT_EQ(rule->propLaser, 0);
    EXPECT_EQ(rule->props.used, 2);
    ASSERT_TRUE(control->gunShoot && control->gunShoot->Laser);
    EXPECT_TRUE(control->gunShoot->Laser->activeSelf());
}

// The named counts are views into the rule's parts: a copy counts into its own.
TEST_F(ChallengeRuleTest, ACopiedRuleCountsIntoItsOwnParts) {
    BaseRule* rule = PlayRow(0);
    rule->AddPropBoom();
    rule->BullNum = 4;
    auto* twin = engine::World::Current().Instantiate(rule->gameObject())->GetComponent<ChoseHitRule>();
    ASSERT_NE(twin, nullptr);
    twin->AddPropBoom();
    twin->BullNum = 9;
    EXPECT_EQ(rule->propBoom, 1);
    EXPECT_EQ(rule->BullNum, 4);
    EXPECT_EQ(twin->props.count[PropStock::Boom], twin->propBoom);
    EXPECT_EQ(twin->shot.BullNum, 9);
}

// The gun gift: the HUD offers the n-th gun of its list; taking it swaps the hand gun for
// a copy of that gun, with the change-gun sound.
TEST_F(ChallengeRuleTest, ATakenGunGiftReplacesTheHandGun) {
    auto* rule = dynamic_cast<ChoseHitRule*>(PlayRow(0));
    ASSERT_TRUE(rule && rule->ui);
    rule->UI = rule->ui.Get();
    GunBase* offered = rule->GetGun(1);
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(rule->SetGuns.Get(), offered);
    rule->SetGun();
    Frames(1);
    ASSERT_TRUE(control->gunShoot);
    EXPECT_EQ(control->gunShoot->GunPath, offered->GunPath);
    EXPECT_NE(control->gunShoot.Get(), offered) << "the template itself was equipped";
    EXPECT_EQ(control->SpeciclGunPath, offered->GunPath);
    EXPECT_EQ(engine::GameObject::Find("Gun")->Children().size(), 1u);
    EXPECT_EQ(TimesPlayed("Sound/changeGun"), 1);
    EXPECT_EQ(game->gunPath, "Prefab/gun/handgun") << "a challenge gun must not follow into the classic run";
}

TEST_F(ChallengeRuleTest, AnOperationTheModeLacksIsLoggedNotRun) {
    BaseRule* rule = PlayRow(0);
    log.Clear();
    rule->ThrowBottle();
    rule->GetGift();
    EXPECT_TRUE(log.Contains("ChoseHit rule: ThrowBottle is not implemented")) << log.Text();
    EXPECT_TRUE(log.Contains("ChoseHit rule: GetGift is not implemented")) << log.Text();
    EXPECT_TRUE(rule->isGameing);
}

// A row the mode table lacks, or a broken cell, leaves the level idle with the place named.
TEST_F(ChallengeRuleTest, ABrokenModeRowLeavesTheLevelIdleAndSaysWhere) {
    AddLevel(5, 1109);
    AddLevel(6, 1110);
    AddChoseHit(1110, "0,1;0,2", "1,2");  // no "|"
    for (size_t row : {4u, 5u}) {
        log.Clear();
        BaseRule* rule = PlayRow(row);
        ASSERT_NE(rule, nullptr);
        EXPECT_TRUE(log.Contains("cannot start")) << log.Text();
        EXPECT_TRUE(log.Contains(row == 4 ? "no row with ID 1109" : "row 1110, tags")) << log.Text();
        EXPECT_FALSE(big->CanRote);
    }
}

TEST_F(ChallengeRuleTest, StartUpPlaysTheChallengeMusicAndCountsTheAttempt) {
    PlayRow(0);
    engine::Destroy(&control->gameObject());
    Frames(1);
    PlayRow(1);
    EXPECT_EQ(Music(), std::vector<std::string>{"Sound/Challenge"}) << "the music restarted";
    const auto& run = engine::RunReport::Fields();
    EXPECT_EQ(run["mode"], "challenge");
    EXPECT_EQ(run["challenge"]["stageID"], 1102);
    EXPECT_EQ(run["challenge"]["kind"], "ChoseHit");
    EXPECT_EQ(run["challenge"]["attempts"], 2);
    EXPECT_EQ(run["challenge"]["levelsPlayed"], 2);
}

}  // namespace
