// The special levels' screens. In this file, in order:
//   the score screen's bonus and count-up; the throw countdown and the clock; miss marks,
//   running totals and hit pop-ups; continuing; the double-gun bars; the animator and the
//   template; each kind played in the scene from its intro to the next level
#include "ArenaFixture.h"
#include "PlaySceneFixture.h"
#include "engine/TestAssets.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/Host.h"
#include "engine/app/private/RecordingHost.h"
#include "engine/base/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/classic/GameRule.h"
#include "game/state/Boot.h"
#include "game/state/GameInstance.h"
#include "game/ui/LevelUI.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace zantrope;

namespace {

// Counts GameStartEvent: the rule raises it when it starts the special wheel.
class StartLog : public engine::Component {
public:
    int starts = 0;
    // OnDestroy builds a listener from the same object and method to take this one off again, so
    // the two calls must name the same pair.
    void Listen() {
        GameEvents::AddListener(Events::GameStartEvent::TYPE, EventListener(this, &StartLog::On));
    }
    void On(const Events::Event&) { ++starts; }
    void OnDestroy() override {
        GameEvents::RemoveListener(Events::GameStartEvent::TYPE, EventListener(this, &StartLog::On));
    }
};

engine::RectTransform* Ui(engine::GameObject* go) {
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {200, 80};
    return rt;
}

// The special screens' pieces built in code: one text or image per reference, the
// throw level's bar under its own group, and a "MainLeveUi" group.
class BonusScreensTest : public arena_test::ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        // Installed before the bridge component is created, so calls made to the platform land in
        // the recorder and can be inspected through host->calls.
        engine::Host::SetCurrent(std::make_unique<engine::RecordingHost>());
        host = static_cast<engine::RecordingHost*>(engine::Host::Current());
        game = engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
        engine::GameObject::Create(PlexaCallAndroid::ObjectName)->AddComponent<PlexaCallAndroid>();
        starts = engine::GameObject::Create("starts")->AddComponent<StartLog>();
        starts->Listen();
        Frames(1);
        // Assigned after a frame has run, so nothing the component sets up in that frame can
        // replace the test's tables.
        game->date = tables;
        for (int i = 0; i < 12; ++i) {
            int row = AddStage(0, 0, "1,2|0,0|0,0");
            tables->stagetables[static_cast<size_t>(row)].getBullet = 10 + i;
        }
        int throwRow = AddSpecial(0, 0, "1,4");
        tables->specialstables[static_cast<size_t>(throwRow)].power = "2,3;8,10";

        root = engine::GameObject::Create("UICanvas(Clone)");
        Ui(root);
        root->AddComponent<engine::Canvas>();
        main = Child("MainLeveUi");
        // The throw level's bar gets a group of its own because the HUD shows and hides the bar's
        // parent. Directly under the root, the whole canvas would be switched instead.
        engine::GameObject* timerGroup = Child("TimerGroup");
        hud = root->AddComponent<LevelUI>();
        hud->HappySlider = Bar("HappySlider", timerGroup);
        hud->CrazySlider = Bar("CrazySlider");
        hud->DoubleGunSlider = Bar("DoubleGunSlider");
        hud->DoubleGunLifeSliderImage = Bar("DoubleGunLifeSlider");
        // Each label is named after the field it fills, so the list holds pairs of a reference and
        // its object name.
        for (auto [field, name] : std::initializer_list<std::pair<LevelUI::TextRef*, const char*>>{
                 {&hud->HapplyStopTime, "HapplyStopTime"},
                 {&hud->CrazyStopTime, "CrazyStopTime"},
                 {&hud->DoubleGunStopTime, "DoubleGunStopTime"},
                 {&hud->HapplyTime, "HapplyTime"},
                 {&hud->HapplyGunNum, "HapplyGunNum"},
                 {&hud->CrazyScord, "CrazyScord"},
                 {&hud->DoubleGunScord, "DoubleGunScord"},
                 {&hud->lifeText, "lifeText"},
                 {&hud->SpecialSecord, "SpecialSecord"},
                 {&hud->SpecialTimeScord, "SpecialTimeScord"},
                 {&hud->SpecialBottleSecord, "SpecialBottleSecord"},
                 {&hud->SpecialBullSecord, "SpecialBullSecord"},
                 {&hud->SpecialBowiSecord, "SpecialBowiSecord"},
                 {&hud->SecordText, "SecordText"}})
            *field = Label(name);
        hud->MissOne = Bar("MissOne");
        hud->MissTwo = Bar("MissTwo");
        hud->MissThree = Bar("MissThree");
        for (auto [group, image, number, name] :
             {std::tuple{&hud->HappyContinuouGroupForm, &hud->HappyContinuousImage, &hud->HappyContinuousNum,
                         "Happy"},
              std::tuple{&hud->CrazyContinuouGroupForm, &hud->CrazyContinuousImage, &hud->CrazyContinuousNum,
                         "Crazy"}}) {
            engine::GameObject* form = Child(std::string(name) + "Group");
            *group = form;
            *image = Bar(std::string(name) + "Image", form);
            *number = Label(std::string(name) + "Num", form);
        }
        hud->LeftButton = Child("LeftShootButton");
        hud->RightButton = Child("RightShootButton");
        // Hidden at first, so the double-gun test can see ShowDoubleGunButtons turn them on.
        hud->LeftButton->SetActive(false);
        hud->RightButton->SetActive(false);

        rule = engine::GameObject::Create("GameRule")->AddComponent<GameRule>();
        rule->UI = hud;
        rule->UI.Watch(hud->Token());
        // One more frame lets the HUD and the rule start before a test drives them.
        Frames(1);
    }
    void TearDown() override {
        ArenaTest::TearDown();
    }

    // Without a parent the new object goes under the canvas root. It gets a RectTransform too,
    // which the tests of floating texts read positions from.
    engine::GameObject* Child(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetParent(&(parent ? parent : root)->transform(), false);
        Ui(go);
        return go;
    }
    engine::Image* Bar(const std::string& name, engine::GameObject* parent = nullptr) {
        auto* image = Child(name, parent)->AddComponent<engine::Image>();
        // The clock and life tests read fillAmount, which has a visible effect on filled images.
        image->type = engine::ImageType::Filled;
        return image;
    }
    engine::Text* Label(const std::string& name, engine::GameObject* parent = nullptr) {
        return Child(name, parent)->AddComponent<engine::Text>();
    }
    static std::string Shown(const LevelUI::TextRef& t) { return t ? t->text : "<none>"; }

    // The counters a special level ends with, as the rule keeps them.
    struct Counters {
        int beforeBowi = 0, misses = 0, bowiHits = 0, bottles = 0, all = 0, left = 0, score = 0, tagScore = 0;
        float ticksLeft = 0;
    };
    // Puts the HUD and the rule into the state of a special level that is about to end. All
    // counters are written, those not named in the call as 0, so nothing carries over from an
    // earlier case. isGameing is set to true so that a test can see the score screen clear it.
    void EndWith(int kind, const Counters& c) {
        hud->SpeciclType = kind;
        hud->lassTime = c.ticksLeft;
        rule->BeforeBowiNum = c.beforeBowi;
        rule->MissBottleNum = c.misses;
        rule->SpecialBowiNum = c.bowiHits;
        rule->SpecialBottleNum = c.bottles;
        rule->SpecialAllButtleNum = c.all;
        rule->BottleNum = c.left;
        rule->SpecialScord = c.score;
        rule->SpecialTagScord = c.tagScore;
        rule->isSpaiclLevel = true;
        rule->isGameing = true;
    }

    engine::RecordingHost* host = nullptr;
    GameInstance* game = nullptr;
    StartLog* starts = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* main = nullptr;
    LevelUI* hud = nullptr;
    GameRule* rule = nullptr;
};

TEST_F(BonusScreensTest, TheScoreScreenReckonsEachKindsBonus) {
    struct Case {
        const char* name;
        int kind;
        Counters counters;
        int bonus;             // what the rule keeps as the level's points
        const char* title;     // localisation key of the breakdown's title
        // For the crazy wheel these are the time points, the share broken and its points: 29 of
        // 100 gives "29%" and 290. For the double guns they are the tag score 25, the score 70 and
        // 120 for the 4 bottles, together 215.
        const char* lines[3];  // bottle, shots, final piece (or their kind's meaning)
        const char* counted;   // the total once the count-up ends
    };
    // The throw rows expect 20 points a bottle, 10 a shot left and 10 a hit on the final piece,
    // with 40 shots taken off per miss. In the first, 30 bottles give 600, 60 - 40 = 20 shots give
    // 200 and 5 hits give 50. In the second, 100 - 3 * 40 is negative and counts as 0. The crazy
    // rows round the ticks to tens: 1245 lies halfway between 1240 and 1250 and goes to 1240,
    // because 124 is even.
    const Case cases[] = {
        {"throw: 60 shots left, one miss",
         0,
         {.beforeBowi = 60, .misses = 1, .bowiHits = 5, .bottles = 30},
         850,
         "Score:",
         {"600", "200", "50"},
         "850"},
        {"throw: three misses cost more shots than were left",
         0,
         {.beforeBowi = 100, .misses = 3, .bowiHits = 0, .bottles = 2},
         40,
         "Score:",
         {"40", "0", "0"},
         "40"},
        {"crazy: cleared with 1234 ticks left",
         1,
         {.bottles = 40, .all = 40, .left = 0, .ticksLeft = 1234},
         2230,
         "Time_bonus:",
         {"1230", "100%", "1000"},
         "2230"},
        {"crazy: a tied tenth rounds to the even one",
         1,
         {.bottles = 29, .all = 100, .left = 71, .ticksLeft = 1245},
         1240 + 290,
         "Time_bonus:",
         {"1240", "29%", "290"},
         "1530"},
        {"double gun: totals add up",
         2,
         {.bottles = 4, .score = 70, .tagScore = 25},
         215,
         "Premiums:",
         {"25", "70", "120"},
         "215"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied so that a line left over from the previous case cannot pass for this one's.
        for (auto* t : {&hud->SpecialTimeScord, &hud->SpecialBottleSecord, &hud->SpecialBullSecord,
                        &hud->SpecialBowiSecord, &hud->SpecialSecord})
            (*t)->text.clear();
        hud->Continue();  // closes the previous case's screen
        EndWith(c.kind, c.counters);
        hud->ShowScoreAnim();
        EXPECT_EQ(rule->SpecialScord, c.bonus);
        EXPECT_FALSE(rule->isGameing);
        EXPECT_EQ(Shown(hud->SpecialTimeScord), LevelUI::Words(c.title));
        EXPECT_EQ(Shown(hud->SpecialBottleSecord), c.lines[0]);
        EXPECT_EQ(Shown(hud->SpecialBullSecord), c.lines[1]);
        EXPECT_EQ(Shown(hud->SpecialBowiSecord), c.lines[2]);
        // Long enough for the count-up to finish; before that the label may still show a smaller
        // number.
        Seconds(1.5f);
        EXPECT_EQ(Shown(hud->SpecialSecord), c.counted);
        // The run gains what the card shows.
        const int before = game->Secord;
        // The gain is measured as a difference, because the run's total grows from case to case.
        hud->Continue();
        EXPECT_EQ(game->Secord - before, std::stoi(c.counted));
    }
}

// With a kind outside 0 to 2 the score stays as EndWith set it and the breakdown line keeps its
// old text.
TEST_F(BonusScreensTest, AnUnknownKindReckonsNothing) {
    EndWith(5, {.bottles = 9, .score = 70});
    hud->SpecialBottleSecord->text = "before";
    hud->ShowScoreAnim();
    EXPECT_EQ(rule->SpecialScord, 70);
    EXPECT_EQ(Shown(hud->SpecialBottleSecord), "before");
}

// The card counts its total up visibly, small totals too, and ends on the total itself.
TEST_F(BonusScreensTest, TheCountUpClimbsToTheTotalTheRunGains) {
    for (int total : {75, 636, 2230}) {
        SCOPED_TRACE(total);
        hud->SpeciclType = 7;  // shows only the total
        rule->SpecialScord = total;
        hud->SetSpecialSecord(total, 0, 0, 0);
        std::vector<int> seen;
        for (int frame = 0; frame < 240; ++frame) {
            // Read before the frame is stepped, so the first value is the one SetSpecialSecord
            // wrote itself. The label must hold a number from the start, as std::stoi throws on an
            // empty text.
            seen.push_back(std::stoi(hud->SpecialSecord->text));
            Frames(1);
        }
        EXPECT_EQ(Shown(hud->SpecialSecord), std::to_string(total));
        // Sorted means that the number does not drop at any frame. Removing neighbouring repeats
        // then leaves the distinct values, and 20 of them rule out a count-up in a few big jumps.
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        EXPECT_GE(seen.size(), 20u) << "counts up rather than jumps";
    }
}

TEST_F(BonusScreensTest, TheThrowCountdownShowsThreeToZeroAndTheFourthCallStartsTheLevel) {
    rule->isSpaiclLevel = true;
    hud->ShowSpecialAnim(0);
    EXPECT_EQ(hud->time, 3);
    // Starts are counted from here, so one raised earlier in the set-up would not matter.
    const int before = starts->starts;
    std::vector<std::string> shown;
    std::vector<int> started;
    // Each call shows the current number. The start counts are cumulative, so {0, 0, 0, 1} puts
    // the single start at the fourth call, the one that shows "0".
    for (int i = 0; i < 4; ++i) {
        hud->ChangeTime();
        shown.push_back(Shown(hud->HapplyTime));
        started.push_back(starts->starts - before);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(started, (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(BonusScreensTest, TheClockCountsDownByKindAndEndsInTheScoreScreenHalfASecondLater) {
    struct Case {
        int kind;
        std::vector<std::string> numbers;  // as the ticks pass
        // A pointer to member, so one loop can follow the bar that belongs to the kind.
        LevelUI::ImageRef LevelUI::*bar;
    };
    const Case cases[] = {
        {0, {"4", "3", "2", "1"}, &LevelUI::HappySlider},
        {2,
         {"16", "15", "14", "13", "12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"},
         &LevelUI::DoubleGunSlider},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Closes the score screen that the previous case ended in.
        hud->Continue();
        hud->ShowSpecialAnim(c.kind);
        EXPECT_FALSE(hud->HappySlider->transform().Parent()->gameObject().activeSelf());
        // Has to come before StartTime: it sets isGameing, which the loop below waits on. It also
        // leaves lassTime at 0, so the full bar checked below shows that StartTime refilled the
        // clock.
        EndWith(c.kind, {});
        hud->StartTime();
        EXPECT_TRUE(hud->HappySlider->transform().Parent()->gameObject().activeSelf());
        // The number goes to the labels of all three kinds, whichever kind runs. The two checked
        // here and the third one recorded below must agree.
        EXPECT_EQ(Shown(hud->HapplyStopTime), c.numbers.front());
        EXPECT_EQ(Shown(hud->CrazyStopTime), c.numbers.front());
        EXPECT_FLOAT_EQ((hud->*c.bar)->fillAmount, 1);
        std::vector<std::string> seen{Shown(hud->DoubleGunStopTime)};
        float lastFill = 1;
        bool fillFell = true;
        while (rule->isGameing && seen.size() < 100000) {
            Frames(1);
            // A number is recorded when it changes, so the list ends up as the sequence a player
            // sees, without the many frames in between.
            if (Shown(hud->DoubleGunStopTime) != seen.back()) seen.push_back(Shown(hud->DoubleGunStopTime));
            // Once false it stays false. The bar may stand still between ticks but must not rise.
            fillFell = fillFell && (hud->*c.bar)->fillAmount <= lastFill;
            lastFill = (hud->*c.bar)->fillAmount;
        }
        EXPECT_EQ(seen, c.numbers);
        EXPECT_TRUE(fillFell);
        EXPECT_FLOAT_EQ(hud->lassTime, 1);  // the last tick shown
    }
}

TEST_F(BonusScreensTest, TheScoreScreenWaitsHalfASecondAfterTheClockRunsOut) {
    hud->ShowSpecialAnim(0);
    EndWith(0, {.beforeBowi = 10});
    hud->StartTime();
    // 300 ticks of two frames are 600 frames, which is 5 seconds. The two waits of 0.3 seconds
    // then fall on either side of the half-second delay: at 0.3 the level still runs and at 0.6 it
    // has ended.
    Seconds(300 * 2 / 120.0f);  // a tick takes two frames at 120 a second
    ASSERT_EQ(Shown(hud->HapplyStopTime), "1");
    Seconds(0.3f);
    EXPECT_TRUE(rule->isGameing);
    Seconds(0.3f);
    EXPECT_FALSE(rule->isGameing);
    // 10 shots left at 10 points each, with no miss to take any off and no bottles to add.
    EXPECT_EQ(rule->SpecialScord, 100);
}

TEST_F(BonusScreensTest, AWheelClearedEarlyStopsTheClock) {
    hud->ShowSpecialAnim(1);
    EndWith(1, {.bottles = 10, .all = 10});
    hud->StartTime();
    Seconds(1);
    hud->ShowScoreAnim();
    // Taken right after the score screen opens; another second must change neither the label nor
    // the tick count.
    const std::string stopped = Shown(hud->CrazyStopTime);
    const float left = hud->lassTime;
    Seconds(1);
    EXPECT_EQ(Shown(hud->CrazyStopTime), stopped);
    EXPECT_EQ(hud->lassTime, left);
    // EndWith had set lassTime to 0, so a value this high comes from StartTime and shows that the
    // clock stopped early in its run, not at its end.
    EXPECT_GT(left, 1900);
}

TEST_F(BonusScreensTest, MissMarksTurnOneByOneAndEndVisible) {
    struct Case {
        int item;
        int turned;  // index of the mark that shows a miss, -1 none
    };
    // Items 1 to 3 turn the marks at index 0 to 2. Items 0 and 4 lie outside the three marks and
    // must turn none.
    for (const Case& c : {Case{0, -1}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, -1}}) {
        SCOPED_TRACE(c.item);
        // Begins the screen anew for each case. The mark turned by the case before must be back to
        // its first icon, or the check below would find two turned marks.
        hud->ShowSpecialAnim(0);
        hud->HappyLevelMissBottle(c.item);
        // A quarter of a second falls inside the blink, where the turned mark is partly
        // transparent. After the further half second below the blink is over, and it must not
        // leave a mark faded.
        Seconds(0.25f);
        const engine::Image* marks[] = {hud->MissOne.Get(), hud->MissTwo.Get(), hud->MissThree.Get()};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(marks[i]->sprite.path,
                      i == c.turned ? "Sprites/Happy/fun_icon_miss02" : "Sprites/Happy/fun_icon_miss01");
        if (c.turned >= 0) {
            EXPECT_LT(marks[c.turned]->color.a, 1);  // blinking
        }
        Seconds(0.5f);
        for (const engine::Image* mark : marks) EXPECT_FLOAT_EQ(mark->color.a, 1);
    }
}

TEST_F(BonusScreensTest, RunningTotalsFloatAPlusTenThatGoesAway) {
    for (auto [field, kind] : {std::pair{&LevelUI::CrazyScord, 1}, std::pair{&LevelUI::DoubleGunScord, 2}}) {
        SCOPED_TRACE(kind);
        engine::Text* total = (hud->*field).Get();
        engine::GameObject* parent = &total->transform().Parent()->gameObject();
        const size_t before = parent->Children().size();
        // A known position for the total, from which the place of the floating copy is reckoned.
        total->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {5, 7};
        if (kind == 1)
            hud->SetCrazyScord(1234);
        else
            hud->SetDoubleGunScord(1234);
        EXPECT_EQ(total->text, "1234");
        ASSERT_EQ(parent->Children().size(), before + 1);
        // The copy is expected as the last child, since it was added after the others.
        engine::GameObject* copy = parent->Children().back().get();
        auto* label = copy->GetComponent<engine::Text>();
        EXPECT_EQ(label->text, "+10");
        EXPECT_FLOAT_EQ(label->fontSize, 40);
        const float startY = copy->GetComponent<engine::RectTransform>()->anchoredPosition.y;
        // The total stands at y = 7 and the copy starts 40 above it, plus a spread of up to 32,
        // hence the range from 47 to 79.
        EXPECT_GE(startY, 47);
        EXPECT_LE(startY, 47 + 32);
        Seconds(0.5f);
        EXPECT_GT(copy->GetComponent<engine::RectTransform>()->anchoredPosition.y, startY);
        EXPECT_LT(label->color.a, 1);
        // 1.1 seconds after the hit the copy must be gone from the parent, not merely invisible;
        // otherwise a busy level would pile up children.
        Seconds(0.6f);
        EXPECT_EQ(parent->Children().size(), before);
    }
}

// Quick hits of the double guns float their "+10"s side by side, not in one pile.
TEST_F(BonusScreensTest, QuickPlusTensStandApart) {
    engine::Text* total = hud->DoubleGunScord.Get();
    engine::GameObject* parent = &total->transform().Parent()->gameObject();
    const size_t before = parent->Children().size();
    // All three come within one frame, so none has had time to float away from the next.
    for (int i = 0; i < 3; ++i) hud->SetDoubleGunScord(10 * (i + 1));
    ASSERT_EQ(parent->Children().size(), before + 3);
    std::vector<engine::Vec2> at;
    // Starts at the old child count to leave out the objects that were there before the hits.
    for (size_t i = before; i < parent->Children().size(); ++i)
        at.push_back(parent->Children()[i]->GetComponent<engine::RectTransform>()->anchoredPosition);
    // Compares each pair once, and sideways distance alone counts: being apart in height would not
    // do.
    for (size_t a = 0; a < at.size(); ++a)
        for (size_t b = a + 1; b < at.size(); ++b) EXPECT_GE(std::abs(at[a].x - at[b].x), 60) << a << " " << b;
}

TEST_F(BonusScreensTest, HitPopUpsShowTheComboOnTheirKindOnly) {
    struct Case {
        int kind;
        bool happy, crazy;
    };
    // Kind 0 shows the first group and kind 1 the second. Kind 2 shows neither, and its texts stay
    // empty.
    for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.kind);
        // Both groups are hidden and both numbers emptied, so what the previous case showed cannot
        // satisfy this one.
        hud->HappyContinuouGroupForm->SetActive(false);
        hud->CrazyContinuouGroupForm->SetActive(false);
        hud->HappyContinuousNum->text = hud->CrazyContinuousNum->text = "";
        hud->SpeciclType = c.kind;
        hud->SetSpecicalContinuouNum(3);
        EXPECT_EQ(hud->HappyContinuouGroupForm->activeSelf(), c.happy);
        EXPECT_EQ(hud->CrazyContinuouGroupForm->activeSelf(), c.crazy);
        EXPECT_EQ(Shown(hud->HappyContinuousNum), c.happy ? "+3" : "");
        EXPECT_EQ(Shown(hud->CrazyContinuousNum), c.crazy ? "+3" : "");
        if (c.happy || c.crazy) {
            const engine::Image* badge =
                (c.happy ? hud->HappyContinuousImage : hud->CrazyContinuousImage).Get();
            EXPECT_FLOAT_EQ(badge->color.a, 1);
            // After a second the badge has faded to nothing. What is checked is its opacity, not
            // whether its group is still active.
            Seconds(1);
            EXPECT_FLOAT_EQ(badge->color.a, 0);
        }
    }
}

// A hit while the pop-up still grows starts it over at full opacity: the old pop-up's
// fade must not carry over into the new one.
TEST_F(BonusScreensTest, AHitDuringThePopUpRestartsItOpaque) {
    hud->SpeciclType = 0;
    hud->SetSpecicalContinuouNum(1);
    Seconds(0.1f);
    hud->SetSpecicalContinuouNum(2);
    // This is 0.25 seconds after the first hit but 0.15 after the second. A fade left over from
    // the first would show at this point as an opacity below 1.
    Seconds(0.15f);
    EXPECT_EQ(Shown(hud->HappyContinuousNum), "+2");
    EXPECT_FLOAT_EQ(hud->HappyContinuousImage->color.a, 1);
    EXPECT_FLOAT_EQ(hud->HappyContinuousNum->color.a, 1);
}

TEST_F(BonusScreensTest, ContinueAddsTheBonusOnceAndHandsBackToTheNextLevel) {
    game->Secord = 500;
    game->Level = 4;
    // 25 + 70 + 120 for the 4 bottles gives 215. Were the second ShowScoreAnim to take that 215 as
    // the score again, the total would come to 25 + 215 + 120 = 360.
    EndWith(2, {.bottles = 4, .score = 70, .tagScore = 25});
    hud->ShowScoreAnim();
    hud->ShowScoreAnim();  // a second end must not count the total into itself
    EXPECT_EQ(rule->SpecialScord, 215);
    hud->ScoreAnimEnd();
    const auto& calls = host->calls;
    // Searches the whole record, as other calls may have gone to the host before this one.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& call) {
        return call.method == PlexaCallAndroid::ANALYSIC && !call.args.empty() &&
               call.args[0] == engine::HostArg(std::string("interstitial_classic_level"));
    }));

    hud->Continue();
    hud->Continue();  // a second tap while the screen closes
    // 500 + 215, with the second tap adding nothing.
    EXPECT_EQ(game->Secord, 715);
    EXPECT_EQ(Shown(hud->SecordText), "715");

    // Hidden by hand, so that SpecialLevelOverAnim can be seen to bring it back.
    main->SetActive(false);
    hud->SpecialLevelOverAnim();
    EXPECT_TRUE(main->activeSelf());
    EXPECT_FALSE(rule->isSpaiclLevel);
}

TEST_F(BonusScreensTest, TheDoubleGunBarsFollowTheTarget) {
    // 30 of 120 is a quarter of the bar. A target with a full life of 0 must give an empty bar
    // rather than the result of a division by zero.
    hud->ChangeLifeSilder(30, 120);
    EXPECT_FLOAT_EQ(hud->DoubleGunLifeSliderImage->fillAmount, 0.25f);
    hud->ChangeLifeSilder(5, 0);
    EXPECT_FLOAT_EQ(hud->DoubleGunLifeSliderImage->fillAmount, 0);
    hud->lifeText->text = "HP";
    // A target that still has life leaves the text alone; at 0 the text is emptied.
    hud->SetHitLife(3);
    EXPECT_EQ(hud->lifeText->text, "HP");
    hud->SetHitLife(0);
    EXPECT_EQ(hud->lifeText->text, "");
    hud->ShowDoubleGunButtons();
    EXPECT_TRUE(hud->LeftButton->activeSelf());
    EXPECT_TRUE(hud->RightButton->activeSelf());
}

// The animator starts over when switched on; the score screen's pause of it must not
// throw the screen and the special flags away.
TEST(BonusScreensAnimatorTest, FixAnimKeepsTheStateAndTheFlags) {
    engine::LogCapture log;
    engine::World world;
    TestAssets assets;
    // There are no transitions, so Play is the one way into the score state. An animator that
    // merely started over would be back in Idle, with IsSpecial false and speed at its default 1.
    assets.Write("Anim/hud.anim.json", R"({
      "parameters": [{"name": "IsSpecial", "type": "bool"}, {"name": "speed", "type": "float", "default": 1}],
      "defaultState": "Idle",
      "states": [{"name": "Idle"}, {"name": "SpecialScoreAnimation", "clip": "score"}],
      "transitions": [],
      "clips": {"score": {"length": 1, "curves": []}}
    })");
    // Drops controllers read by earlier tests, so this path is read from the test's own file. The
    // call at the end keeps this one from reaching later tests.
    engine::AnimatorController::ClearCache();
    engine::GameObject* go = engine::GameObject::Create("UICanvas(Clone)");
    go->SetActive(false);  // the controller is read when the animator is switched on
    auto* animator = go->AddComponent<engine::Animator>();
    animator->controllerPath.path = "Anim/hud.anim.json";
    go->SetActive(true);
    auto* hud = go->AddComponent<LevelUI>();
    hud->animator = animator;
    world.Step(1.0f / 120);
    animator->SetBool("IsSpecial", true);
    // Differs from the default of 1, so a reset of the parameters would show.
    animator->SetFloat("speed", 2.5f);
    animator->Play("SpecialScoreAnimation");
    // Switches the animator off at once and must have it back on within three frames, in the same
    // state and with the same parameter values.
    hud->FixAnim();
    EXPECT_FALSE(animator->enabled());
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 120);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->IsInState("SpecialScoreAnimation"));
    EXPECT_TRUE(animator->GetBool("IsSpecial"));
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.5f);
    engine::AnimatorController::ClearCache();
}

// A layout that forgets a reference of the special screens fails here.
TEST(BonusScreensLayoutTest, TheHudTemplateSetsEverySpecialReference) {
    engine::LogCapture log;
    engine::World world;
    engine::GameObject* root = world.Instantiate(engine::LoadTemplatePrototype("Prefab/UICanvas"));
    ASSERT_NE(root, nullptr) << log.Text();
    auto* ui = root->GetComponent<LevelUI>();
    ASSERT_NE(ui, nullptr);
    // Each reference becomes a bool beside its name, so one run reports all the unset ones instead
    // of stopping at the first.
    const std::pair<const char*, bool> fields[] = {
        {"HappySlider", bool(ui->HappySlider)},
        {"CrazySlider", bool(ui->CrazySlider)},
        {"DoubleGunSlider", bool(ui->DoubleGunSlider)},
        {"HapplyStopTime", bool(ui->HapplyStopTime)},
        {"CrazyStopTime", bool(ui->CrazyStopTime)},
        {"DoubleGunStopTime", bool(ui->DoubleGunStopTime)},
        {"HapplyTime", bool(ui->HapplyTime)},
        {"HapplyGunNum", bool(ui->HapplyGunNum)},
        {"MissOne", bool(ui->MissOne)},
        {"MissTwo", bool(ui->MissTwo)},
        {"MissThree", bool(ui->MissThree)},
        {"CrazyScord", bool(ui->CrazyScord)},
        {"DoubleGunScord", bool(ui->DoubleGunScord)},
        {"DoubleGunLifeSlider", bool(ui->DoubleGunLifeSliderImage)},
        {"lifeText", bool(ui->lifeText)},
        {"HappyContinuousNum", bool(ui->HappyContinuousNum)},
        {"HappyContinuousImage", bool(ui->HappyContinuousImage)},
        {"HappyContinuouGroupForm", bool(ui->HappyContinuouGroupForm)},
        {"CrazyContinuousNum", bool(ui->CrazyContinuousNum)},
        {"CrazyContinuousImage", bool(ui->CrazyContinuousImage)},
        {"CrazyContinuouGroupForm", bool(ui->CrazyContinuouGroupForm)},
        {"SpecialSecord", bool(ui->SpecialSecord)},
        {"SpecialTimeScord", bool(ui->SpecialTimeScord)},
        {"SpecialBottleSecord", bool(ui->SpecialBottleSecord)},
        {"SpecialBullSecord", bool(ui->SpecialBullSecord)},
        {"SpecialBowiSecord", bool(ui->SpecialBowiSecord)},
        {"LeftButton", bool(ui->LeftButton)},
        {"RightButton", bool(ui->RightButton)},
    };
    for (auto [name, set] : fields) EXPECT_TRUE(set) << name;
    // The clock group is what the code shows and hides: the throw bar's own parent.
    ASSERT_TRUE(ui->HappySlider);
    EXPECT_EQ(ui->HappySlider->transform().Parent()->gameObject().name, "TimerGroup");
    for (const char* name : {"LeftButton", "RightButton"}) {
        engine::GameObject* button = name[0] == 'L' ? ui->LeftButton.Get() : ui->RightButton.Get();
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->activeSelf()) << name << " shows only in a double-gun level";
    }
}

// The play scene, with the animator's events driving the special level.
class SpecialSceneTest : public play_scene::PlaySceneTest {
protected:
    // Runs until `name` shows, at most `seconds`.
    bool WaitFor(const char* name, float seconds) {
        // Counts frames at 120 a second and stops as soon as the object shows. The final look
        // after the loop also catches one that appears on the last frame.
        for (int i = 0; i < static_cast<int>(seconds * 120) && !Shown(name); ++i) Frames(1);
        return Shown(name);
    }
    // Hits every piece on both wheels until none is left (armoured ones take several).
    void BreakEverything() {
        // A piece that takes several hits gets one per round. After ten rounds the helper returns
        // even if something is left, and the tests notice that at their next wait.
        for (int round = 0; round < 10; ++round) {
            // Pieces are gathered before any is hit, because a hit may change the lists of
            // children being walked. Those already being destroyed are skipped, and the frame
            // after the hits lets them go.
            std::vector<Target*> pieces;
            for (auto* wheel : {rule->roulette.Get(), rule->roulette->smallRou.Get()})
                if (wheel)
                    for (auto& child : wheel->gameObject().Children())
                        if (auto* t = child->GetComponent<Target>(); t && !child->IsDestroying())
                            pieces.push_back(t);
            if (pieces.empty()) return;
            for (Target* t : pieces) t->HitOn();
            Frames(1);
        }
    }
};

TEST_F(SpecialSceneTest, EachKindRunsFromItsIntroThroughTheScoreScreenToTheNextLevel) {
    struct Case {
        int cleared;  // level index cleared before the special level
        int kind;
        const char* title;
        const char* group;
    };
    // Clearing level index 4, 9 or 14 leads into kind 0, 1 or 2.
    for (const Case& c : {Case{4, 0, "Score:", "HapplyGroup"}, Case{9, 1, "Time_bonus:", "CrazyGroup"},
                          Case{14, 2, "Premiums:", "DoubleGunGroup"}}) {
        SCOPED_TRACE(c.kind);
        // A fatal assertion inside Load returns from Load alone; this wrapper makes it end the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(Load(c.cleared));
        ASSERT_EQ(ui->gameObject().name, "UICanvas(Clone)");
        // A continued run replays the saved level: take the card, then clear it.
        GameInstance::instance->Level = c.cleared - 1;
        // Level was set one below the wanted index, and the tap on the card raises it to
        // c.cleared.
        ASSERT_TRUE(WaitFor("NextLevelButton", 2));
        Tap("NextLevelButton");
        ASSERT_EQ(GameInstance::instance->Level, c.cleared);
        Frames(60);
        BreakEverything();
        Frames(2);
        ASSERT_TRUE(rule->isSpaiclLevel);
        EXPECT_EQ(ui->SpeciclType, c.kind);

        ASSERT_TRUE(WaitFor(c.group, 3));
        EXPECT_FALSE(Shown("MainLeveUi"));
        if (c.kind == 0) {
            // The countdown ends on 0 and throws the first bottle.
            Frames(5 * 120);
            EXPECT_EQ(ui->HapplyTime->text, "0");
        } else {
            Frames(2 * 120);
            EXPECT_TRUE(Shown(c.kind == 1 ? "CrazyTimer" : "DoubleGunTimer"));
        }
        if (c.kind == 2) {
            EXPECT_TRUE(Shown("LeftShootButton") && Shown("RightShootButton"));
        }
        // The crazy wheel is cleared by hand so that it ends before its clock does.
        if (c.kind == 1) BreakEverything();
        // The throw level ends at its third miss, the double-gun level with its clock.
        ASSERT_TRUE(WaitFor("ScoreContinueButton", 30));
        EXPECT_FALSE(rule->isGameing);
        EXPECT_EQ(ui->SpecialTimeScord->text, LevelUI::Words(c.title));
        // Read before the taps below, so that the gain is compared with the bonus as it stood on
        // the card.
        const int bonus = rule->SpecialScord;
        const int before = GameInstance::instance->Secord;

        // The crazy wheel's gift bottle opened its pop-up over the card: it is closed first.
        if (Shown("gift")) Tap("CloseGiftButton");
        Tap("ScoreContinueButton");
        // The second tap must not add the bonus again.
        Tap("ScoreContinueButton");
        EXPECT_EQ(GameInstance::instance->Secord, before + bonus);
        ASSERT_TRUE(WaitFor("NextLevelButton", 2));
        EXPECT_FALSE(rule->isSpaiclLevel);
        EXPECT_TRUE(Shown("MainLeveUi"));
        EXPECT_FALSE(Shown("ScorePanel"));
        EXPECT_FALSE(Shown("LeftShootButton"));
        // The special level does not use up a level index: the run goes from c.cleared straight to
        // c.cleared + 1.
        Tap("NextLevelButton");
        EXPECT_EQ(GameInstance::instance->Level, c.cleared + 1);
        // Matters after kind 2, where a flag left on would carry the double guns into an ordinary
        // level.
        EXPECT_FALSE(GameInstance::instance->isDoubleGunGame);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
    }
}

// Every thrown bottle hit: the final piece comes, reaches its place and starts the clock,
// which ends the level with the full bonus.
TEST_F(SpecialSceneTest, TheFinalPieceStartsTheThrowLevelsClock) {
    // Takes the same way in as the throw case of the test above, but hits the bottles instead of
    // letting them pass.
    ASSERT_NO_FATAL_FAILURE(Load(4));
    GameInstance::instance->Level = 3;
    ASSERT_TRUE(WaitFor("NextLevelButton", 2));
    Tap("NextLevelButton");
    Frames(60);
    BreakEverything();
    ASSERT_TRUE(WaitFor("HapplyGroup", 3));
    // The clock's group must still be hidden, because its appearance is what ends the loop below.
    EXPECT_FALSE(Shown("TimerGroup"));
    // Hit each thrown bottle as soon as it is out, until the clock shows.
    for (int i = 0; i < 20 * 120 && !Shown("TimerGroup"); ++i) {
        Frames(1);
        // Collected anew each frame and hit afterwards, so a hit cannot disturb the walk over the
        // children.
        std::vector<Target*> thrown;
        for (auto& child : rule->roulette->gameObject().Children())
            if (auto* t = child->GetComponent<Target>(); t && !child->IsDestroying()) thrown.push_back(t);
        for (Target* t : thrown) t->HitOn();
    }
    ASSERT_TRUE(Shown("TimerGroup"));
    // The first number of the throw level's clock, so the level is caught just as the clock
    // starts.
    EXPECT_EQ(ui->HapplyStopTime->text, "4");
    EXPECT_EQ(rule->MissBottleNum, 0);
    // The clock runs for 5 seconds and the score screen follows half a second later, so 10 seconds
    // leave room to spare.
    ASSERT_TRUE(WaitFor("ScoreContinueButton", 10));
    // 120 shots left when the piece came, four bottles, no hit on the piece.
    EXPECT_EQ(rule->SpecialScord, 120 * 10 + 4 * 20);
    // 4 bottles at 20 points, 120 shots at 10 and no hits on the piece: the three lines add up to
    // the 1280 checked above. With no miss, no shots are taken off.
    EXPECT_EQ(ui->SpecialBottleSecord->text, "80");
    EXPECT_EQ(ui->SpecialBullSecord->text, "1200");
    EXPECT_EQ(ui->SpecialBowiSecord->text, "0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

}  // namespace
