// The classic rule on the arena fixture. In this file, in order:
//   bullets       carrying over, the last bullet, bullets in flight, unlimited and infinite
//   level flow    crazy bonus, special rows, the challenge unlock, special levels, throw-level shots
//   scoring       combos and the kept long combo
//   props         gift and gun draws, the bomb, speed props, thrown misses, prize guns
//   snapshots     the saved run and continuing it
//   the rest      the bus, rows past the tables, the double-gun bar, the report, copies
//   whole levels  a seeded run of the first three levels, a throw level, a double-gun level
#include "ArenaFixture.h"
#include "RecordingLevelUI.h"

#include "engine/app/RunReport.h"
#include "engine/base/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "game/arena/DoubleGunTarget.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/classic/GameRule.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/PlayController.h"
#include "game/state/GameInstance.h"
#include "game/state/PlayerSaver.h"

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

using namespace zantrope;

namespace {

// Reports every hit to the rule as the classic controller does, after the break event.
class HitReporter : public engine::Component {
public:
    GameRule* rule = nullptr;
    void Awake() override { GameEvents::AddListener(Events::HitTargetEvent::TYPE, Listener()); }
    void OnDestroy() override { GameEvents::RemoveListener(Events::HitTargetEvent::TYPE, Listener()); }
    void On(const Events::Event& e) {
        if (rule) rule->AddSecord(static_cast<const Events::HitTargetEvent&>(e).score);
    }

private:
    EventListener Listener() { return EventListener(this, &HitReporter::On); }
};

// Adds the game state, a rule and a recording HUD to the wheels and tables of the arena fixture.
// SetUp leaves the tables empty and the rule uncreated, because rows have to exist before the rule
// looks up its level.
class RuleTest : public arena_test::ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        engine::RunReport::Clear();
        game = engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
        engine::GameObject::Create("PlexaCallAndroid")->AddComponent<PlexaCallAndroid>();
        Frames(1);
        // Replaces the data source after the first frame, so the rows a test adds are the ones the
        // rule reads.
        game->date = tables;
    }

    // A normal row: kind-1 bottles on the big wheel (and the small one when `small` > 0).
    int Row(int big, int getBullet, int small = 0, int originalBullet = 0) {
        // The cell has three parts, with the big wheel first and the small wheel last. Row(3, 5,
        // 2) gives "1,3|0,0|1,2", and the level then starts with 3 + 2 = 5 bottles.
        int i = AddStage(
            0, small > 0 ? 2 : 0,
            "1," + std::to_string(big) + "|0,0|" + (small > 0 ? "1," + std::to_string(small) : "0,0"));
        tables->stagetables[static_cast<size_t>(i)].getBullet = getBullet;
        tables->stagetables[static_cast<size_t>(i)].originalBullet = originalBullet;
        return i;
    }

    // The level and the HUD are set before the frame runs, because the rule already calls the HUD
    // during its first frame. It has no bullets until init() or NextLevel().
    void StartRule(int level) {
        game->Level = level;
        rule = engine::GameObject::Create("GameRule")->AddComponent<GameRule>();
        rule->UI = &ui;
        Frames(1);
    }

    // Returns a separate list, so BreakAll can walk it while hits change what hangs on the wheels.
    // The pointers are for use at once: a broken piece is gone after the next frame.
    std::vector<Target*> Pieces() {
        std::vector<Target*> out;
        for (auto* wheel : {big, small})
            for (auto* b : Bottles(*wheel))
                if (auto* t = b->GetComponent<Target>()) out.push_back(t);
        return out;
    }
    void BreakAll() {
        for (Target* t : Pieces()) t->HitOn();
    }
    // One counted shot that hits: what the controller does for a break.
    void Hit() {
        // No Target takes part here, so the pieces stay on the wheels and a test can score hits
        // without clearing the level.
        rule->Shoot();
        rule->isShootOnBottle();
        rule->AddSecord(1);
    }

    // Both point into game objects that own them. rule is null until StartRule, and it is not
    // reset when a test destroys its object.
    GameInstance* game = nullptr;
    GameRule* rule = nullptr;
    // Holds HUD calls as text, such as "NextLevelAnim 10". Count takes the full text of a call,
    // CountStarting just its beginning.
    rule_test::RecordingLevelUI ui;
};

TEST_F(RuleTest, BulletsLeftOverCarryIntoTheNextLevelWithTheBonus) {
    Row(2, 5);
    Row(2, 10);
    game->bonusBull = 2;
    StartRule(0);
    EXPECT_EQ(ui.Count("SetAnimatorBool GameOne true"), 1);
    EXPECT_EQ(rule->BullNum, 0);

    rule->init();
    EXPECT_EQ(rule->BullNum, 0 + 5 + 2);
    EXPECT_EQ(rule->BottleNum, 2);
    for (int i = 0; i < 4; ++i) rule->Shoot();
    EXPECT_EQ(rule->BullNum, 3);
    EXPECT_GE(ui.Count("BullAnim"), 1);

    BreakAll();
    EXPECT_FALSE(rule->isGameing);
    // 7 - 4 = 3 bullets are left. They are stored in GameInstance as the last bottle breaks, which
    // is where NextLevel finds them.
    EXPECT_EQ(game->BullNum, 3);
    // The card shows the next row's own 10 bullets; the 3 carried over and the bonus of 2 are
    // added later, in NextLevel.
    EXPECT_EQ(ui.Count("NextLevelAnim 10"), 1);
    EXPECT_EQ(ui.Count("ShowGameOverUI"), 0);

    Frames(1);
    rule->NextLevel();
    EXPECT_EQ(game->Level, 1);
    EXPECT_EQ(rule->BullNum, 3 + 10 + 2);
    EXPECT_EQ(rule->BottleNum, 2);
    EXPECT_TRUE(rule->isGameing);
}

// Firing the last bullet marks the game as over but shows nothing yet, since that bullet may still
// break the last piece. The next check decides: with pieces left the level is lost, with none left
// it is won and the mark is taken back.
TEST_F(RuleTest, TheLastBulletLosesAtTheNextCheckUnlessNoPieceIsLeft) {
    struct Case {
        const char* name;
        bool breakEverything;
        bool lost;
    };
    for (const Case& c : {Case{"pieces left", false, true}, Case{"none left", true, false}}) {
        SCOPED_TRACE(c.name);
        // Two rows are needed because the winning case announces the second one, whose single
        // bullet gives "NextLevelAnim 1".
        tables->stagetables.clear();
        Row(1, 1);
        Row(1, 1);
        ui.Clear();
        // The rule of the previous pass must be gone before a new one starts, or both would answer
        // the same events and share the HUD.
        if (rule) engine::Destroy(&rule->gameObject());
        Frames(1);
        StartRule(0);
        rule->init();
        ASSERT_EQ(rule->BullNum, 1);
        rule->Shoot();
        EXPECT_TRUE(rule->isGameOver);
        EXPECT_EQ(ui.Count("ShowGameOverUI"), 0);
        if (c.breakEverything)
            BreakAll();
        else
            EXPECT_TRUE(rule->CheckIsGameOver());
        EXPECT_EQ(ui.Count("ShowGameOverUI"), c.lost ? 1 : 0);
        EXPECT_EQ(ui.Count("NextLevelAnim 1"), c.lost ? 0 : 1);
        EXPECT_EQ(rule->isGameOver, c.lost);
        EXPECT_FALSE(rule->isGameing);
        // Once lost, later checks of the same volley change nothing.
        rule->CheckIsGameOver();
        EXPECT_EQ(ui.Count("ShowGameOverUI"), c.lost ? 1 : 0);
    }
}

// The last bullet fired while an earlier one lands: the loss waits for whatever still
// flies, which may yet clear the level; a bullet that flies off touching nothing loses
// once it is gone.
TEST_F(RuleTest, TheLossWaitsForTheBulletsInFlight) {
    struct Case {
        const char* name;
        bool lastBreaksTheBottle;
        bool lost;
    };
    for (const Case& c : {Case{"lands on the wheel", false, true}, Case{"breaks the last bottle", true, false},
                          Case{"flies off", false, true}}) {
        SCOPED_TRACE(c.name);
        tables->stagetables.clear();
        Row(1, 1);
        Row(1, 1);
        ui.Clear();
        if (rule) engine::Destroy(&rule->gameObject());
        Frames(1);
        StartRule(0);
        rule->init();
        rule->Shoot();
        engine::GameObject* flying = engine::GameObject::Create("bullet");
        flying->AddComponent<Bullet>();
        // An earlier bullet's end check, then frames go by with the last one still out.
        if (std::string(c.name) != "flies off") {
            EXPECT_FALSE(rule->CheckIsGameOver());
        }
        Frames(3);
        EXPECT_EQ(ui.Count("ShowGameOverUI"), 0);
        EXPECT_TRUE(rule->isGameing);
        if (c.lastBreaksTheBottle) BreakAll();
        engine::Destroy(flying);
        Frames(2);
        EXPECT_EQ(ui.Count("ShowGameOverUI"), c.lost ? 1 : 0);
        EXPECT_EQ(ui.Count("NextLevelAnim 1"), c.lost ? 0 : 1);
        EXPECT_FALSE(rule->isGameing);
    }
}

TEST_F(RuleTest, UnlimitedBulletsCountBelowZeroAndNeverRunOut) {
    Row(2, 5, 0, -1);
    StartRule(0);
    rule->init();
    // An originalBullet of -1 takes the place of the row's allowance: the 5 is not added. Three
    // shots then lead from -1 to -4, moving away from zero.
    EXPECT_EQ(rule->BullNum, -1);
    for (int i = 0; i < 3; ++i) rule->Shoot();
    EXPECT_EQ(rule->BullNum, -4);
    EXPECT_EQ(ui.bullets, -4);
    EXPECT_FALSE(rule->isGameOver);
    EXPECT_FALSE(rule->CheckIsGameOver());
    // An unlimited level carries nothing over: what was stored before stays.
    game->BullNum = 6;
    BreakAll();
    EXPECT_EQ(game->BullNum, 6);
}

TEST_F(RuleTest, InfiniteBulletsHoldTheCountAcrossShotsAndGiveItBack) {
    Row(2, 8);
    StartRule(0);
    rule->init();
    // The 8 bullets are put aside and -1 stands in for them. Unlike on an unlimited row, shots do
    // not lower that -1, and stopping brings the 8 back.
    rule->SetUnuseButtle();
    EXPECT_EQ(rule->BullNum, -1);
    for (int i = 0; i < 5; ++i) rule->Shoot();
    EXPECT_EQ(rule->BullNum, -1);
    rule->StopInfiniteBull();
    EXPECT_EQ(rule->BullNum, 8);
}

// A tap while the last bullet flies is a shot with no bullet: the count stays at 0 (not
// "unlimited"), and a level that bullet clears carries 0 into the next.
TEST_F(RuleTest, ALimitedCountStopsAtZero) {
    Row(1, 1);
    Row(1, 12);
    StartRule(0);
    game->BullNum = 3;
    rule->init();
    const int start = rule->BullNum;
    ASSERT_GT(start, 0);
    for (int i = 0; i <= start; ++i) rule->Shoot();  // one tap more than there are bullets
    EXPECT_EQ(rule->BullNum, 0);
    EXPECT_EQ(ui.bullets, 0);
    BreakAll();
    EXPECT_EQ(game->BullNum, 0);
    Frames(1);
    rule->NextLevel();
    EXPECT_EQ(rule->BullNum, 12 + game->bonusBull);
}

// Infinite bullets hide the real count; started twice, or ending on a level whose row is
// unlimited, they must neither lose the count nor limit the unlimited level.
TEST_F(RuleTest, InfiniteBulletsKeepTheRealCountAndUnlimitedLevels) {
    Row(2, 8);
    Row(2, 5, 0, -1);
    StartRule(0);
    rule->init();
    rule->SetUnuseButtle();
    rule->SetUnuseButtle();  // the prop used again while it runs
    rule->StopInfiniteBull();
    EXPECT_EQ(rule->BullNum, 8);

    rule->SetUnuseButtle();
    BreakAll();
    Frames(1);
    rule->NextLevel();  // the unlimited row, begun while infinite bullets run
    ASSERT_EQ(game->Level, 1);
    EXPECT_EQ(rule->BullNum, -1);
    rule->StopInfiniteBull();
    EXPECT_EQ(rule->BullNum, -1);
    EXPECT_EQ(ui.bullets, -1);
    EXPECT_FALSE(rule->CheckIsGameOver());
}

// The crazy wheel's bonus is worked out as its last bottle breaks: that bottle's hit is
// in it, and its own report, which comes after the break, adds nothing after the total.
TEST_F(RuleTest, TheLastHitOfACrazyWheelCountsBeforeItsBonus) {
    for (int i = 0; i < 6; ++i) Row(1, 9);
    AddSpecial(1, 0, "1,2;2,2;3,2;4,2;5,2");
    StartRule(4);
    rule->init();
    BreakAll();
    ASSERT_TRUE(rule->isSpaiclLevel);
    Frames(1);
    engine::LogCapture log;
    rule->NextLevel();
    std::vector<Target*> pieces = Pieces();
    ASSERT_GE(pieces.size(), 2u) << rule->BottleNum << " " << log.Text();
    int shownBottles = -1, shownScore = -1;
    ui.onScore = [&] {
        shownBottles = rule->SpecialBottleNum;
        shownScore = rule->SpecialScord;
    };
    auto* reporter = engine::GameObject::Create("reporter")->AddComponent<HitReporter>();
    reporter->rule = rule;
    for (Target* t : pieces)
        for (int tries = 0; tries < 10 && !t->gameObject().IsDestroying(); ++tries) {
            rule->Shoot();
            t->HitOn();
        }
    EXPECT_EQ(ui.Count("ShowScoreAnim"), 1);
    EXPECT_EQ(shownBottles, static_cast<int>(pieces.size()));
    EXPECT_EQ(shownBottles, rule->SpecialAllButtleNum);
    EXPECT_EQ(rule->SpecialScord, shownScore) << "counted after the total was shown";
    ui.onScore = nullptr;
}

// A special row the game does not know is a data error, not a run that waits for ever:
// the next normal level's card follows.
TEST_F(RuleTest, AnUnknownSpecialLevelIsReportedAndSkipped) {
    for (int i = 0; i < 7; ++i) Row(1, 3 + i);
    AddSpecial(7, 0, "1,1");
    engine::LogCapture log;
    StartRule(4);
    rule->init();
    ui.Clear();
    BreakAll();
    EXPECT_FALSE(rule->isSpaiclLevel);
    EXPECT_EQ(ui.CountStarting("ShowSpecialAnim"), 0);
    EXPECT_EQ(ui.Count("NextLevelAnim 8"), 1);
    EXPECT_TRUE(log.Contains("Specialstagetable row 0 has the unknown type 7")) << log.Text();
    Frames(1);
    rule->NextLevel();
    EXPECT_EQ(game->Level, 5);
    EXPECT_TRUE(rule->isGameing);
}

TEST_F(RuleTest, StartingLevelTwentyUnlocksTheChallengesOnce) {
    for (int i = 0; i < 21; ++i) Row(1, 3);
    StartRule(18);
    // Levels count from zero, so 19 is the twentieth. The second init() enters the same level
    // again and must not announce the unlock twice.
    game->Level = 19;
    rule->init();
    rule->init();
    EXPECT_EQ(ui.Count("UnlockChallenge"), 1);
    EXPECT_TRUE(PlayerSaver::GetBool(PlayerSaver::CAN_CHALLENGE, false));
}

TEST_F(RuleTest, SpecialLevelsFollowEveryFifthLevelButNeverTheFirst) {
    // Bullets differ from row to row, so the number on the card tells which row was read. After
    // level index 3 comes row 4, with 3 + 4 % 7 = 7 bullets. Clearing index 499 needs row 500 to
    // exist, hence 501 rows.
    for (int i = 0; i < 501; ++i) Row(1, 3 + i % 7);
    // One special row for each five levels. Clearing index 9 leads to special row 10 / 5 - 1 = 1,
    // and index 499 to row 99, whose kind is 99 % 3 = 0.
    for (int i = 0; i < 100; ++i) AddSpecial(i % 3, 0, "1,1");
    StartRule(0);
    struct Case {
        // Zero-based index of the level just cleared; a special level follows when this plus one
        // is a multiple of five.
        int cleared;
        int specialKind;  // -1: the next-level card instead
        // Expected SpecialBullnum afterwards: a special level of kind 0 keeps the 120 set below,
        // kinds 1 and 2 turn it into -1, and a normal level leaves it alone.
        int shots;
    };
    for (const Case& c : {Case{0, -1, 120}, Case{3, -1, 120}, Case{4, 0, 120}, Case{9, 1, -1},
                          Case{14, 2, -1}, Case{499, 0, 120}}) {
        SCOPED_TRACE(c.cleared);
        ui.Clear();
        // These fields keep their values between passes, so each case has to start from the state
        // of a normal level.
        rule->isSpaiclLevel = false;
        rule->SpecialBullnum = 120;
        game->Level = c.cleared;
        rule->ToNextLevel();
        EXPECT_EQ(rule->isSpaiclLevel, c.specialKind >= 0);
        if (c.specialKind >= 0)
            EXPECT_EQ(ui.calls.front(), "ShowSpecialAnim " + std::to_string(c.specialKind));
        else
            EXPECT_EQ(ui.Count("NextLevelAnim " + std::to_string(3 + (c.cleared + 1) % 7)), 1);
        EXPECT_EQ(rule->SpecialBullnum, c.shots);
        EXPECT_EQ(ui.Count("GameComplete"), c.cleared == 499 ? 1 : 0);
    }
    // Clearing the special level itself shows its score panel, not another special level.
    ui.Clear();
    game->Level = 4;
    rule->isSpaiclLevel = true;
    rule->ToNextLevel();
    EXPECT_EQ(ui.Count("ShowScoreAnim"), 1);
    EXPECT_EQ(ui.CountStarting("ShowSpecialAnim"), 0);
}

TEST_F(RuleTest, ThrowLevelShotsCountDownAndTheOneAtZeroStopsTheWheels) {
    Row(1, 3);
    StartRule(0);
    rule->isSpaiclLevel = true;
    rule->SpecialBullnum = 120;
    // No special level was entered through the tables here, so the wheels are set running by hand
    // to make their stop visible.
    big->GameIsStart = small->GameIsStart = true;
    for (int i = 0; i < 120; ++i) rule->Shoot();
    EXPECT_EQ(rule->SpecialBullnum, 0);
    EXPECT_TRUE(big->GameIsStart);
    // The 120th shot brings the count to zero with the wheels still turning; the 121st is the one
    // that finds zero and stops them.
    rule->Shoot();
    EXPECT_FALSE(big->GameIsStart);
    EXPECT_FALSE(small->GameIsStart);
}

TEST_F(RuleTest, ComboScoring) {
    Row(9, 20);
    StartRule(0);
    rule->init();
    for (int i = 0; i < 5; ++i) Hit();
    EXPECT_EQ(game->Secord, 1 + 2 + 3 + 4 + 5);
    EXPECT_EQ(ui.combo, 5);
    // A wheel hit adds the current combo again without raising it.
    rule->AddSecord(0);
    EXPECT_EQ(game->Secord, 20);

    // The miss ends the combo, so the next hit is worth 1 again and 20 becomes 21.
    GameEvents::DispatchEvent(Events::MissEvent());
    Hit();
    EXPECT_EQ(game->Secord, 21);
    EXPECT_EQ(ui.score, 21);

    // A special level keeps its points apart until its score panel.
    rule->isSpaiclLevel = true;
    rule->Shoot();
    rule->isShootOnBottle();
    rule->AddSecord(2);
    EXPECT_EQ(rule->SpecialScord, 20);
    EXPECT_EQ(rule->SpecialContinuou, 1);
    EXPECT_EQ(rule->SpecialBowiNum, 1);
    EXPECT_EQ(game->Secord, 21);
    // The HUD gets the sum of both scores, 21 + 20 = 41, while the stored run score stays at 21.
    EXPECT_EQ(ui.Count("SetCrazyScord 41"), 1);
}

// Uses a combo of 25 on both sides of the limit: with CanContinueNum at 2 it is kept in
// LastContinueNum, with 3 it is lost. The running combo drops to zero either way.
TEST_F(RuleTest, ABrokenLongComboIsKeptForTheOfferWhileContinuesRemain) {
    Row(1, 3);
    StartRule(0);
    for (auto [canContinue, kept] : {std::pair{2, 25}, std::pair{3, 0}}) {
        SCOPED_TRACE(canContinue);
        game->LastContinueNum = 0;
        game->CanContinueNum = canContinue;
        rule->ContinuouNum = 25;
        GameEvents::DispatchEvent(Events::MissEvent());
        EXPECT_EQ(rule->ContinuouNum, 0);
        EXPECT_EQ(game->LastContinueNum, kept);
    }
    // The last pass kept nothing, so taking the offer gives back a combo of 0.
    rule->ReportContinue();
    EXPECT_EQ(rule->ContinuouNum, 0);
}

TEST_F(RuleTest, GiftAndGunDrawsFollowTheRowsWeights) {
    Row(1, 3);
    StartRule(0);
    struct Case {
        // Three "name,weight" entries. A draw of the first offers one of three props; a draw of
        // the second or third offers a gun, which is then picked by gunRate.
        const char* box;
        // One entry per gun, where the drawn position is the gun type: with all the weight on the
        // third entry the result is "GunType 2". Weights may have decimals.
        const char* gunRate;
        std::set<std::string> offers;  // the only calls the draws may make
    };
    const Case cases[] = {
        {"a,1;b,0;c,0", "g,100", {"ShowBombUI", "ShowLaserUI", "ShowUnUseButtle"}},
        {"a,0;b,1;c,1", "g,100", {"GunType 0"}},
        {"a,0;b,0;c,1", "g,0;g,0;g,50.5;g,0", {"GunType 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        tables->stagetables[0].box = c.box;
        tables->stagetables[0].gunRate = c.gunRate;
        ui.Clear();
        // The sets must be equal, so each listed offer has to turn up as well. If the three props
        // are equally likely, the chance that sixty draws miss one is below one in a billion.
        for (int i = 0; i < 60; ++i) rule->SetGift();
        std::set<std::string> seen(ui.calls.begin(), ui.calls.end());
        EXPECT_EQ(seen, c.offers);
        EXPECT_EQ(ui.calls.size(), 60u);
    }
    EXPECT_TRUE(game->isSpecialGun);
}

TEST_F(RuleTest, ChooseRandomFallsBackToTheLastIndex) {
    // With no weight at all no index can be drawn, so the last one, 2, is returned. In the next
    // line only index 1 has weight, so the draw is certain.
    EXPECT_EQ(GameRule::ChooseRandom({0, 0, 0}), 2);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GameRule::ChooseRandom({0, 3, 0, 0}), 1);
}

TEST_F(RuleTest, AMalformedGiftCellLeavesTheOfferUnopened) {
    Row(1, 3);
    StartRule(0);
    struct Case {
        const char* box;
        const char* gunRate;
        const char* cell;
    };
    // The box cells have too few entries, an entry without a weight, or a weight that is no
    // number, although the draw might never have landed on it. The gun lists have too many entries
    // or a weight that is no number. Each pass has one faulty cell, so the log line must name that
    // cell.
    for (const Case& c : {Case{"a,1;b,0", "g,100", "box"}, Case{"a,1;b;c,0", "g,100", "box"},
                          Case{"a,0;b,1;c,x", "g,100", "box"},
                          Case{"a,0;b,1;c,1", "g,1;g,1;g,1;g,1;g,1;g,1;g,1;g,1", "gunRate"},
                          Case{"a,0;b,1;c,1", "g,ten", "gunRate"}}) {
        SCOPED_TRACE(std::string(c.box) + " / " + c.gunRate);
        tables->stagetables[0].box = c.box;
        tables->stagetables[0].gunRate = c.gunRate;
        game->isSpecialGun = false;
        ui.Clear();
        log.Clear();
        rule->SetGift();
        // A bad cell is refused before anything is shown or changed: no HUD call, no special gun,
        // and one error with the row and the cell.
        EXPECT_TRUE(ui.calls.empty());
        EXPECT_FALSE(game->isSpecialGun);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains(std::string("Stagetable row 0, ") + c.cell)) << log.Text();
    }
}

TEST_F(RuleTest, TheBombBreaksEveryBottleOnBothWheels) {
    Row(3, 5, 2);
    Row(3, 5);
    StartRule(0);
    rule->init();
    ASSERT_EQ(rule->BottleNum, 5);
    // Far more bullets than bottles, so the outcome depends on the pieces alone.
    rule->BullNum = 100;
    GameEvents::DispatchEvent(Events::BoomEvent());
    // The count falls to zero while the event is handled, which already clears the level; the
    // bottles themselves leave the wheels with the next frame.
    EXPECT_EQ(rule->BottleNum, 0);
    EXPECT_EQ(ui.Count("NextLevelAnim 5"), 1);
    Frames(1);
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(RuleTest, OverlappingSpeedPropsEndTenSecondsAfterTheFirst) {
    Row(3, 5);
    StartRule(0);
    rule->init();
    GameEvents::DispatchEvent(Events::PropEvent(Events::PropEvent::FAST));
    Seconds(4);
    GameEvents::DispatchEvent(Events::PropEvent(Events::PropEvent::FAST));
    EXPECT_EQ(ui.Count("CreatCrazy"), 2);
    // The first prop began 9.9 seconds ago. The speed is still 2, so the second prop did not
    // double it to 4, and at 10.1 seconds both wheels are back at 1, where a restarted timer would
    // have run until 14.
    Seconds(5.9f);
    EXPECT_FLOAT_EQ(big->speedchang, 2);
    EXPECT_FLOAT_EQ(small->speedchang, 2);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(big->speedchang, 1);
    EXPECT_FLOAT_EQ(small->speedchang, 1);
    EXPECT_EQ(ui.Count("ResetProp"), 1);
}

TEST_F(RuleTest, ThreeMissedThrownBottlesEndTheLevelHalfASecondLater) {
    Row(1, 3);
    StartRule(0);
    rule->isSpaiclLevel = true;
    // Ten bottles remain on the count, so the level can end only through the misses. The panel is
    // absent after 0.45 seconds and present after 0.55, which brackets the half-second delay.
    rule->BottleNum = 10;
    rule->SpecialBowiNum = 4;
    big->HappyLevel = true;
    for (int i = 0; i < 3; ++i) GameEvents::DispatchEvent(Events::BottleBreakEvent(false));
    EXPECT_EQ(ui.Count("HappyLevelMissBottle 3"), 1);
    Seconds(0.45f);
    EXPECT_EQ(ui.Count("ShowScoreAnim"), 0);
    Seconds(0.1f);
    EXPECT_EQ(ui.Count("ShowScoreAnim"), 1);
    EXPECT_EQ(rule->SpecialBowiNum, 0);
}

TEST_F(RuleTest, AnEmptiedPrizeGunIsHandedBackAtTheNextLevel) {
    Row(3, 30);
    Row(3, 30);
    StartRule(0);
    rule->init();
    game->isSpecialGun = true;
    // Two bullets in the prize gun: the first shot leaves one, and the second empties it. The gun
    // is given up at once, but the notice waits in canShowGunExpired until NextLevel shows it and
    // clears the flag.
    rule->SpeicaGunlBull = 2;
    rule->Shoot();
    EXPECT_FALSE(rule->canShowGunExpired);
    rule->Shoot();
    EXPECT_TRUE(rule->canShowGunExpired);
    EXPECT_FALSE(game->isSpecialGun);
    BreakAll();
    Frames(1);
    rule->NextLevel();
    EXPECT_EQ(ui.Count("GunExpiredPop"), 1);
    EXPECT_FALSE(rule->canShowGunExpired);
}

TEST_F(RuleTest, TheRunIsSnapshotAtLevelStartAndEveryTwoHundredthFrame) {
    Row(3, 5);
    StartRule(0);
    game->Secord = 40;
    rule->init();
    EXPECT_TRUE(PlayerSaver::GetBool(PlayerSaver::CANLOADGAME, false));
    EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::LASTSCORD), 40);
    // What is saved is the carried count in GameInstance, here 0, and not the 5 bullets the rule
    // has in play.
    EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::LASTBULLNUM), 0);
    // Changed after the snapshot of init(), so the saved values stay old until the next frame
    // whose number is a multiple of 200.
    game->Secord = 77;
    game->BullNum = 9;
    while (engine::Time::frameCount % 200 != 199) Frames(1);
    EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::LASTSCORD), 40);
    Frames(1);
    EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::LASTSCORD), 77);
    EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::LASTBULLNUM), 9);
    // Between levels nothing is written.
    rule->isGameing = false;
    game->Secord = 90;
    // Two hundred frames include one multiple of 200, so a snapshot would have been due.
    Frames(200);
    EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::LASTSCORD), 77);
}

TEST_F(RuleTest, AContinuedRunReplaysTheSavedLevelWithNoCarriedBullets) {
    for (int i = 0; i < 4; ++i) Row(2, 10 + i);
    StartRule(0);
    game->Level = 2;
    game->Secord = 55;
    game->BullNum = 7;
    rule->init();
    // The app dies here; the menu's continue sets the level one below the saved one.
    engine::Destroy(&rule->gameObject());
    Frames(1);
    ui.Clear();
    // GameInstance outlives the rule in this test, so the run is put back from the saved keys, as
    // after a real restart.
    game->Level = PlayerSaver::GetInt(PlayerSaver::LASTLEVEL) - 1;
    game->Secord = PlayerSaver::GetInt(PlayerSaver::LASTSCORD);
    game->BullNum = PlayerSaver::GetInt(PlayerSaver::LASTBULLNUM);
    ASSERT_EQ(game->Level, 1);
    StartRule(game->Level);
    EXPECT_EQ(ui.Count("SetSecord 55"), 1);
    // Starting above level 0 shows the card for the level to be replayed: row 2 holds 10 + 2 = 12
    // bullets.
    EXPECT_EQ(ui.Count("NextLevelAnim 12"), 1);
    // The 7 restored bullets are dropped at the start, so the replay begins with 12 and not 19.
    EXPECT_EQ(game->BullNum, 0);
    rule->NextLevel();
    EXPECT_EQ(game->Level, 2);
    EXPECT_EQ(rule->BullNum, 12);
}

// Plays in a forked child with preferences in a real file and kills it with SIGKILL, which leaves
// no chance for a closing save. The parent then opens the same file and continues the run, so what
// it finds is what had been committed before the kill.
TEST_F(RuleTest, ARunKilledMidLevelContinuesFromItsLastSnapshot) {
    namespace fs = std::filesystem;
    for (int i = 0; i < 4; ++i) Row(4, 10 + i);
    // The process id keeps test runs side by side out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("zan-rule-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.db";

    // What the player saw at the last snapshot, and the score reached after it.
    struct Played {
        int level = -1, score = 0, carried = 0, laterScore = 0;
        char problem[120] = {};
    };
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The player's process: the app's loop ticks the store after every frame.
        close(channel[0]);
        Played p;
        auto send = [&] { return write(channel[1], &p, sizeof p) == static_cast<ssize_t>(sizeof p); };
        // Reports the reason and leaves with _exit, so the child neither returns into the test
        // runner nor runs the exit handlers copied from the parent.
        auto fail = [&](const char* why) {
            std::snprintf(p.problem, sizeof p.problem, "%s", why);
            send();
            _exit(1);
        };
        // The file is opened after the fork, so parent and child do not share an open store.
        engine::Prefs::SetCurrent(engine::Prefs::OpenFile(file));
        if (engine::Prefs::Current().IsInMemory()) fail("the preference file did not open");
        auto play = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                Frames(1);
                engine::Prefs::Current().Tick();
            }
        };
        StartRule(0);
        rule->init();
        // Level 0 starts with 10 bullets and leaves 8 after two shots; level 1 starts with 8 + 11
        // = 19 and leaves 16 after three.
        for (int shots : {2, 3}) {
            for (int i = 0; i < shots; ++i) rule->Shoot();
            BreakAll();
            play(1);
            rule->NextLevel();
        }
        // Level 2, with 8 + 11 - 3 bullets carried in.
        for (int i = 0; i < 3; ++i) Hit();
        rule->Shoot();
        // Breaks one bottle of four, so the kill falls in the middle of a level.
        Pieces().front()->HitOn();
        while (engine::Time::frameCount % 200 != 199) play(1);
        play(1);
        // Taken right after the frame that saves, before anything else scores, so these are the
        // figures the file must contain.
        p = {game->Level, game->Secord, game->BullNum, 0, {}};
        if (PlayerSaver::GetInt(PlayerSaver::LASTSCORD) != p.score) fail("no snapshot at the 200th frame");
        // Writing to the file takes real time, so the loop sleeps between frames and gives up
        // after ten seconds. Nothing scores meanwhile, so a further snapshot would store the same
        // figures.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine::Prefs::Current().IsDirty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            play(1);
        }
        if (engine::Prefs::Current().IsDirty()) fail("the snapshot was never committed");
        // Played on past the commit; this score reaches no snapshot before the kill.
        Hit();
        play(20);
        p.laterScore = game->Secord;
        if (!send()) _exit(1);
        // Stays alive until the parent kills it; ending by itself would not be the case under
        // test.
        for (;;) pause();
    }
    // With the parent's write end closed, read returns at once if the child dies without sending;
    // otherwise it would wait forever.
    close(channel[1]);
    Played p;
    const bool heard = read(channel[0], &p, sizeof p) == static_cast<ssize_t>(sizeof p);
    close(channel[0]);
    // The child is killed and reaped before the assertions, so a failure cannot leave it behind.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(heard) << "the player's process ended before mid-level";
    ASSERT_STREQ(p.problem, "");
    // Makes sure the signal ended the child and not an exit of its own.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(p.level, 2);
    ASSERT_EQ(p.carried, 16);
    ASSERT_GT(p.score, 0);
    // The score moved on after the snapshot, so restoring p.score proves that the file, not the
    // final state, was read.
    ASSERT_NE(p.laterScore, p.score);

    log.Clear();
    engine::Prefs::SetCurrent(engine::Prefs::OpenFile(file));
    EXPECT_FALSE(engine::Prefs::Current().IsInMemory());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();

    // The menu's continue: restore the run, one level below, with a fresh allowance.
    EXPECT_TRUE(PlayerSaver::GetBool(PlayerSaver::CANLOADGAME, false));
    game->Secord = PlayerSaver::GetInt(PlayerSaver::LASTSCORD);
    game->BullNum = PlayerSaver::GetInt(PlayerSaver::LASTBULLNUM);
    game->Level = PlayerSaver::GetInt(PlayerSaver::LASTLEVEL) - 1;
    game->canRelive = PlayerSaver::GetBool(PlayerSaver::CANRELIVE, false);
    game->bonusBull = 2;
    EXPECT_EQ(game->Secord, p.score);
    EXPECT_EQ(game->BullNum, p.carried);
    EXPECT_TRUE(game->canRelive);
    StartRule(game->Level);
    EXPECT_EQ(ui.Count("SetSecord " + std::to_string(p.score)), 1);
    EXPECT_EQ(ui.Count("NextLevelAnim 12"), 1);
    rule->NextLevel();
    EXPECT_EQ(game->Level, p.level);
    EXPECT_EQ(rule->BullNum, 12 + 2);  // the scene start drops what was carried
    EXPECT_EQ(rule->BottleNum, 4);
    EXPECT_TRUE(rule->isGameing);

    // Switches back to a store in memory before the directory with the file is removed.
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    fs::remove_all(dir);
}

TEST_F(RuleTest, TheBusReachesTheRuleWhileItLives) {
    Row(3, 10);
    StartRule(0);
    rule->init();
    GameEvents::DispatchEvent(Events::ShotEvent());  // a Gatling bullet
    EXPECT_EQ(rule->BullNum, 9);
    // The event lowers the count by itself, from 3 to 2, without a piece being hit on the wheel.
    GameEvents::DispatchEvent(Events::BottleBreakEvent(true));
    EXPECT_EQ(rule->BottleNum, 2);
    // From here on rule must not be used, so the check looks at the HUD, which a handler left on
    // the bus would still reach.
    engine::Destroy(&rule->gameObject());
    Frames(1);
    ui.Clear();
    GameEvents::DispatchEvent(Events::ShotEvent());
    GameEvents::DispatchEvent(Events::PropEvent(Events::PropEvent::SLOW));
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(RuleTest, RowsPastTheTablesEndAreReportedNotRead) {
    Row(1, 3);
    Row(1, 3);
    StartRule(0);
    struct Case {
        const char* name;
        int cleared;
        const char* message;
    };
    // Two rows exist, so after index 1 the next would be row 2. After index 4 a special level is
    // due, but no special row was added.
    for (const Case& c : {Case{"no next row", 1, "Stagetable has no row 2"},
                          Case{"no special row", 4, "Specialstagetable has no row 0"}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        ui.Clear();
        rule->isSpaiclLevel = false;
        game->Level = c.cleared;
        rule->ToNextLevel();
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        EXPECT_EQ(ui.CountStarting("NextLevelAnim"), 0);
    }
    log.Clear();
    game->Level = 5;
    rule->init();
    EXPECT_TRUE(log.Contains("Stagetable has no row 5")) << log.Text();
}

TEST_F(RuleTest, ADoubleGunTargetWithoutLifeShowsAnEmptyBar) {
    Row(1, 3);
    StartRule(0);
    // A target with a full life of zero must give an empty bar, where 0 / 0 would give no number.
    // The next event has 3 of 4 left, hence 0.75. Each event adds 10 points, so the HUD shows 20
    // after the second.
    GameEvents::DispatchEvent(Events::LifeEvent(0, 0, 0, 0, {}));
    EXPECT_EQ(ui.lifeFill, 0);
    EXPECT_EQ(rule->SpecialScord, 10);
    GameEvents::DispatchEvent(Events::LifeEvent(4, 3, 1, 0, {}));
    EXPECT_FLOAT_EQ(ui.lifeFill, 0.75f);
    EXPECT_EQ(ui.Count("SetDoubleGunScord 20"), 1);
}

TEST_F(RuleTest, TheReportCarriesTheRunsFigures) {
    Row(2, 4);
    Row(2, 4);
    StartRule(0);
    rule->init();
    Hit();
    GameEvents::DispatchEvent(Events::MissEvent());
    rule->Shoot();
    BreakAll();
    const auto& f = engine::RunReport::Fields();
    EXPECT_EQ(f["mode"], "classic");
    // The report counts levels from one, so index 0 appears as 1.
    EXPECT_EQ(f["level"], 1);
    EXPECT_EQ(f["shots"], 2);
    // Of the two shots, one came from Hit. The pieces broken by BreakAll clear the level but add
    // no hits to the report.
    EXPECT_EQ(f["hits"], 1);
    EXPECT_EQ(f["misses"], 1);
    EXPECT_EQ(f["levelsCleared"], 1);
    EXPECT_EQ(f["bestCombo"], 1);
    EXPECT_EQ(f["score"], game->Secord);
    EXPECT_EQ(f["gameOvers"], 0);
    EXPECT_EQ(f["propsUsed"], 0);
    EXPECT_TRUE(f.contains("bestScore"));
}

// The named counters are views into the rule's own counting parts: a copied rule must
// count into its own, never into the original's.
TEST_F(RuleTest, ACopiedRuleCountsIntoItsOwnCounters) {
    Row(2, 4);
    StartRule(0);
    rule->BullNum = 7;
    rule->SpecialBullnum = 30;
    engine::GameObject* copy = engine::World::Current().Instantiate(rule->gameObject());
    GameRule* twin = copy->GetComponent<GameRule>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->BullNum, 7);
    EXPECT_EQ(twin->SpecialBullnum, 30);
    twin->BullNum = 2;
    twin->ContinuouNum = 9;
    twin->isGameOver = true;
    EXPECT_EQ(rule->BullNum, 7);
    EXPECT_EQ(rule->ContinuouNum, 0);
    EXPECT_FALSE(rule->isGameOver);
    EXPECT_EQ(twin->shot.BullNum, 2);
    EXPECT_EQ(twin->combo.ContinuouNum, 9);
}

// Levels 1 to 3 of the shipped tables, played through by taps timed from where the
// bottles are; the stand-in HUD starts each level where its animations would.
TEST_F(RuleTest, ASeededRunClearsTheFirstThreeLevels) {
    // The fixed seed makes random choices repeat, so the aiming below meets the same run each
    // time.
    engine::Random::Seed(5);
    auto* input =
        static_cast<engine::InputSystem*>(&world.AddSystem(std::make_unique<engine::InputSystem>()));
    game->date = DateManager::Load();
    // The big wheel holds its own reference to the tables, so it has to be switched as well.
    big->date = game->date;
    game->bonusBull = 2;
    engine::GameObject* go = engine::GameObject::Create("PlayController");
    engine::GameObject* holder = engine::GameObject::Create("Gun", go);
    holder->transform().localPosition = {0, -7.3f, 0};
    auto* control = go->AddComponent<PlayController>();
    control->Gun.Reset(holder);
    StartRule(0);
    control->gameRule.Reset(rule);
    // The rule has to know the controller before the level starts; no line above sets this side of
    // the link.
    ASSERT_EQ(rule->control.Get(), control);
    ASSERT_EQ(ui.Count("SetAnimatorBool GameOne true"), 1);
    rule->init();
    GameEvents::DispatchEvent(Events::GameStartEvent());

    std::map<const engine::GameObject*, float> lastX;
    float cooldown = 0;
    int cards = 0;
    // Stops after 180 seconds at 120 frames each, so a run that gets stuck fails instead of
    // hanging.
    for (int frame = 0; frame < 120 * 180 && game->Level < 3; ++frame) {
        if (ui.Count("ShowGameOverUI") > 0) break;
        if (ui.CountStarting("NextLevelAnim") > cards) {
            cards = ui.CountStarting("NextLevelAnim");
            // Index 2 is the third level. Its card means it is cleared, and since NextLevel is not
            // called for it, the level is raised by hand.
            if (game->Level == 2) {
                game->Level = 3;  // the third level is cleared
                break;
            }
            Frames(1);
            rule->NextLevel();
        }
        // Fire when a bottle in the wheel's lower half will be over the muzzle as the bullet arrives
        // (a tenth of a second from the muzzle).
        const float muzzle = control->gun ? control->gun->transform().Position().x : 0;
        bool fire = false;
        for (Target* t : Pieces()) {
            const engine::Vec3 p = t->transform().Position();
            auto it = lastX.find(&t->gameObject());
            // Movement per frame times 120 is the speed per second. At 0.05 a frame the speed is
            // 6, so a tenth of a second carries the bottle 0.6 and the shot goes off when it is
            // about 0.6 short of the muzzle. A piece seen for the first time counts as standing
            // still.
            const float vx = it == lastX.end() ? 0 : (p.x - it->second) * 120;
            lastX[&t->gameObject()] = p.x;
            if (p.y < big->transform().Position().y && std::fabs(p.x + vx * 0.1f - muzzle) < 0.15f)
                fire = true;
        }
        cooldown -= 1.0f / 120;
        if (fire && cooldown <= 0) {
            // A tap is a press and a release with a frame between them, so the two are seen in
            // separate frames.
            input->Push({engine::InputEventType::Down, 0, {540, 1500}, {}});
            Frames(1);
            input->Push({engine::InputEventType::Up, 0, {540, 1500}, {}});
            cooldown = 0.6f;
        }
        Frames(1);
    }
    EXPECT_EQ(ui.Count("ShowGameOverUI"), 0) << "lost at level " << game->Level + 1;
    EXPECT_EQ(game->Level, 3);
    EXPECT_EQ(engine::RunReport::Fields()["levelsCleared"], 3);
    EXPECT_EQ(engine::RunReport::Fields()["level"], 3);
    EXPECT_GT(game->Secord, 0);
}

}  // namespace

TEST_F(RuleTest, AThrowLevelRunsFromItsEntryToTheScorePanel) {
    for (int i = 0; i < 6; ++i) Row(1, 3);
    const int special = AddSpecial(0, 0, "1,2");
    tables->specialstables[static_cast<size_t>(special)].power = "2,3;8,10";
    StartRule(4);
    rule->init();
    BreakAll();
    EXPECT_EQ(ui.Count("ShowSpecialAnim 0"), 1);
    Frames(1);
    rule->NextLevel();
    EXPECT_TRUE(big->HappyLevel);
    // The cell "1,2" asks for two bottles, and the piece at the end adds one.
    EXPECT_EQ(rule->BottleNum, 3);  // two bottles and the final piece
    EXPECT_EQ(game->Level, 4);

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Read again on each pass, because the hit before has replaced the bottle in flight.
        std::vector<Target*> flying = Pieces();
        ASSERT_EQ(flying.size(), 1u);
        rule->Shoot();
        flying[0]->HitOn();  // the next one is thrown at once
    }
    ASSERT_TRUE(big->Bowi);
    // Two of the 120 shots were used to reach the final piece.
    EXPECT_EQ(rule->BeforeBowiNum, 118);
    EXPECT_EQ(rule->BottleNum, 1);
    EXPECT_EQ(ui.Count("ShowScoreAnim"), 0);

    rule->BreakBowi();  // the countdown ran out
    Seconds(1.1f);
    EXPECT_FALSE(big->Bowi);
    EXPECT_EQ(rule->BottleNum, 0);
    EXPECT_EQ(ui.Count("ShowScoreAnim"), 1);
    EXPECT_FALSE(log.Contains("not built yet")) << log.Text();
}

TEST_F(RuleTest, ADoubleGunLevelSendsATargetAfterEachAndNoneOnceStopped) {
    for (int i = 0; i < 6; ++i) Row(1, 3);
    const int special = AddSpecial(2, 0, "1,0");
    auto& row = tables->specialstables[static_cast<size_t>(special)];
    row.healthy = 9;
    row.weaponCoefficient = 3;
    row.hittedItem = "0,1";
    StartRule(4);
    rule->init();
    BreakAll();
    EXPECT_EQ(ui.Count("ShowSpecialAnim 2"), 1);
    Frames(1);
    rule->NextLevel();
    EXPECT_TRUE(game->isDoubleGunGame);
    EXPECT_EQ(ui.Count("ShowDoubleGunButtons"), 1);
    // The count starts below zero, so a level with an open number of targets does not end by
    // reaching zero.
    EXPECT_EQ(rule->BottleNum, -1);
    rule->StartHapplyLevel();  // a second, independent call for a target

    auto targets = [&] {
        std::vector<engine::GameObject*> out;
        for (auto* b : Bottles(*big))
            if (b->GetComponent<DoubleGunTarget>()) out.push_back(b);
        return out;
    };
    // A target comes about half a second after it is called for: none at 0.4 seconds, and both at
    // 0.6.
    Seconds(0.4f);
    EXPECT_TRUE(targets().empty());
    Seconds(0.2f);
    ASSERT_EQ(targets().size(), 2u);
    EXPECT_EQ(rule->SpecialScord, 20);  // each target's first report

    // Destroying a target counts as bringing it down and calls for the next one, so half a second
    // later the one left and the new one make two.
    engine::Destroy(targets()[0]);
    Frames(1);
    EXPECT_EQ(rule->SpecialBottleNum, 1);
    EXPECT_EQ(rule->SpecialTagScord, 300);
    Seconds(0.6f);
    EXPECT_EQ(targets().size(), 2u);

    // The level stops while the next target is on its way: it never comes.
    engine::Destroy(targets()[0]);
    Frames(1);
    rule->isGameing = false;
    Seconds(0.6f);
    EXPECT_EQ(targets().size(), 1u);
    EXPECT_FALSE(log.Contains("error happen")) << "a double-gun level counts below zero by design";
    game->isDoubleGunGame = false;
}
