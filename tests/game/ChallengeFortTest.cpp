/*
 * Plays the Fort challenge with its real rule, HUD and wheels, and checks the fort's hits, the
 * clock, the props, the bomb and the gifts. Start writes one table row, plays it and waits until
 * the HUD has let play begin. The tests then hit the fort bottle directly or send events over the
 * bus, step time, and read the outcome from the run report, the HUD and the bottles left on the
 * wheels.
 */
#include "ChallengeFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arena/FortTaget.h"
#include "game/challenge/FortRule.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/ui/challenge/FortUI.h"
#include "game/ui/challenge/HeathBarControl.h"
#include "game/ui/challenge/WinControl.h"

#include <nlohmann/json.hpp>

using namespace zantrope;

namespace fort_test {

class FortTest : public challenge_test::ChallengeTest {
protected:
    // A fort of `hits` on the big wheel with the other kinds beside it; play begins once
    // the HUD's presentation has run.
    FortRule* Start(int hits, int seconds, const std::string& places = "0,8;0,1;0,4|0,0") {
        // The canvas and its result panel have to stand before Play, because the rule and its HUD
        // come up inside that call.
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>()->fitReference = true;
        engine::Instantiate(engine::Resources::Load("Prefab/UI/GameWin"), canvas);
        // The row's ID equals the level's stageID, whose first digit 5 picks Fort. In the gift
        // list "1,0" is a gun and "0,1" a bomb. In the places, the second number of each pair is
        // the bottle kind, and 8 is the fort itself.
        tables->specalmode4.push_back({5101, hits, seconds, 1, "1,0;0,1", places});
        rule = dynamic_cast<FortRule*>(Play(AddLevel(1, 5101)));
        if (rule) Seconds(1.1f);
        return rule;
    }
    int Wins() const { return engine::RunReport::Fields()["challenge"].value("wins", 0); }
    int Losses() const { return engine::RunReport::Fields()["challenge"].value("losses", 0); }
    // The alpha of each health segment in image order: 1 while it stands, 0 once a hit has taken
    // it.
    std::vector<float> Segments() const {
        std::vector<float> out;
        for (auto& image : rule->ui->heathBar->images) out.push_back(image->color.a);
        return out;
    }
    std::string Clock() const { return rule->ui->Time->text; }

    FortRule* rule = nullptr;
};

TEST_F(FortTest, EachHitOnTheFortTakesTheTopSegmentAndTheLastOneWins) {
    ASSERT_NE(Start(3, 30), nullptr);
    ASSERT_TRUE(rule->HitTag);
    EXPECT_TRUE(big->CanRote);
    const std::vector<std::vector<float>> after = {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    for (int hit = 0; hit < 3; ++hit) {
        EXPECT_EQ(Wins(), 0);
        rule->HitTag->HitOn();
        // Long enough for the segment to finish fading, since the comparison below wants exact
        // alphas.
        Seconds(0.6f);
        EXPECT_EQ(Segments(), after[static_cast<size_t>(hit)]) << "after hit " << hit + 1;
    }
    EXPECT_EQ(Wins(), 1);
    EXPECT_FALSE(big->CanRote);
    // Fort shows Return instead of Continue.
    auto* panel = engine::GameObject::Find("Canvas")->GetComponentInChildren<WinControl>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->Continue->gameObject().activeSelf());
    EXPECT_TRUE(panel->Return->gameObject().activeSelf());
    EXPECT_TRUE(panel->Replay->gameObject().activeSelf());
    // As long as the row's whole clock, so a clock still running would have reached its loss by
    // now.
    Seconds(30);
    EXPECT_EQ(Losses(), 0) << "the clock stopped with the win";
}

TEST_F(FortTest, TheClockCountsDownFromItsTimeAndLosesAtZero) {
    ASSERT_NE(Start(3, 5), nullptr);
    std::vector<std::string> shown;
    for (int s = 0; s < 5; ++s) {
        // Read before each wait, so the five samples fall at 0 to 4 seconds and show 5 down to 1.
        // The loss comes just after the fifth second, and the text then still reads 1.
        shown.push_back(Clock());
        Seconds(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    Seconds(0.1f);
    EXPECT_EQ(Losses(), 1);
    EXPECT_EQ(Clock(), "1");
    EXPECT_EQ(TimesPlayed("Sound/wornhit"), 1);
}

TEST_F(FortTest, ASpeedBottleReplacesTheOtherEffectAndTheLatestSetsTheReset) {
    ASSERT_NE(Start(3, 60), nullptr);
    GameEvents::DispatchEvent(Events::PropEvent(Events::PropEvent::SLOW));
    Frames(1);
    EXPECT_NE(engine::GameObject::Find("PropFreeze"), nullptr);
    Seconds(5);
    GameEvents::DispatchEvent(Events::PropEvent(Events::PropEvent::FAST));
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("PropFreeze"), nullptr);
    EXPECT_NE(engine::GameObject::Find("PropCrazy"), nullptr);
    // Now 14 s after the slow prop but 9 s after the fast one, so a reset still timed from the
    // first would already have removed the effect. The next 1.2 s pass the 10 s mark of the
    // second.
    Seconds(9);
    EXPECT_NE(engine::GameObject::Find("PropCrazy"), nullptr) << "10 s from the latest prop, not the first";
    Seconds(1.2f);
    EXPECT_EQ(engine::GameObject::Find("PropCrazy"), nullptr);
}

TEST_F(FortTest, TheBombHitsEveryBottleOnceAndTheFortOnce) {
    ASSERT_NE(Start(3, 60, "0,8;0,1;0,4|0,1"), nullptr);
    // The first bottle of kind k on the wheel, or null when none is left; broken bottles drop out
    // because Bottles skips them.
    auto kind = [](const BaseRouttle& wheel, int k) -> Target* {
        for (Target* t : Bottles(wheel))
            if (t->TargetSoundType == k) return t;
        return nullptr;
    };
    Target* armour = kind(*big, 4);
    ASSERT_NE(armour, nullptr);
    const int armourHits = armour->TargetType;
    // The bottle must survive the bomb, because its pointer is read again afterwards.
    ASSERT_GT(armourHits, 1);
    GameEvents::DispatchEvent(Events::BoomEvent());
    Frames(1);
    EXPECT_EQ(kind(*big, 1), nullptr) << "a single-hit bottle breaks";
    EXPECT_EQ(kind(*small, 1), nullptr) << "also on the small wheel";
    EXPECT_EQ(armour->TargetType, armourHits - 1);
    // TargetType counts the hits still needed, so one bomb takes the fort from 3 to 2 and no win
    // follows.
    EXPECT_EQ(rule->HitTag->TargetType, 2);
    EXPECT_EQ(Wins(), 0);
}

TEST_F(FortTest, GiftsFollowTheRowAndAnExtraOneGivesNothing) {
    ASSERT_NE(Start(3, 60), nullptr);
    rule->GetGift();  // 1,0: a gun
    EXPECT_TRUE(rule->SetGuns);
    rule->GetGift();  // 0,1: the bomb pop-up
    EXPECT_TRUE(rule->ui->propPops.bomb->activeSelf());
    rule->GetGift();
    // The third call is past the row's two gifts: it still counts, but must not log an error.
    EXPECT_EQ(rule->giftNum, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(FortTest, ARowWithoutAFortIsRefused) {
    // The rule object is still created; the refusal shows only in the log.
    EXPECT_NE(Start(3, 60, "0,1;0,2|0,0"), nullptr);
    EXPECT_TRUE(log.Contains("no fort bottle")) << log.Text();
}

}  // namespace fort_test
