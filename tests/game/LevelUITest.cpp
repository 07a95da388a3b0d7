// The classic level's HUD. In this file, in order:
//   counters and set-up; the combo banner and first-hit marker; settings and sound toggles;
//   the props and their pop-ups; the gift; the level card; game over (and the daily's);
//   the first level's start; developer controls; the gun toast and offer; missing references
#include "LevelUIFixture.h"

#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/PlayController.h"
#include "game/state/DailyChallenge.h"
#include "game/state/GameOption.h"
#include "game/ui/Pause.h"

#include <unistd.h>

#include <filesystem>

using namespace zantrope;
using hud_test::HudTest;

namespace {

using Saver = PlayerSaver;

TEST_F(HudTest, BulletCounterShowsInfinityLargeAndCountsWithASpace) {
    StartLevel(0);
    struct Case {
        int bullets;
        const char* text;
        float size;
    };
    // -7 is there beside -1 to show that any negative count reads as unlimited, not just the usual
    // -1. Zero is an ordinary count with the small font.
    for (const Case& c : {Case{-1, "∞", 90}, Case{-7, "∞", 90}, Case{0, "x 0", 40}, Case{15, "x 15", 40}}) {
        SCOPED_TRACE(c.bullets);
        hud->SetBullText(c.bullets);
        EXPECT_EQ(hud->BullNum->text, c.text);
        EXPECT_EQ(hud->BullNum->fontSize, c.size);
    }
}

TEST_F(HudTest, PropCountsHaveNoSpaceAndNegativeCountsAreStoredAsZero) {
    // The counts are stored before StartLevel because the HUD's start reads them. The -3 has to be
    // corrected in the store as well as on the screen, which the two checks on BOOMNUM and its
    // text cover.
    Saver::SaveInt(Saver::BOOMNUM, -3);
    Saver::SaveInt(Saver::LASERNUM, 2);
    Saver::SaveInt(Saver::INFINTEBULLNUM, 4);
    StartLevel(0);  // set-up refreshes all three counts, before the first level is built
    EXPECT_EQ(hud->propCounts.bomb->text, "x0");
    EXPECT_EQ(Saver::GetInt(Saver::BOOMNUM), 0);
    EXPECT_EQ(hud->propCounts.laser->text, "x2");
    EXPECT_EQ(hud->propCounts.bull->text, "x4");
    // 0x32 is 50, so each channel is 50/255, about 0.196: a dark grey.
    EXPECT_EQ(hud->propCounts.laser->color, (engine::Color{0x32 / 255.0f, 0x32 / 255.0f, 0x32 / 255.0f, 1}));
}

TEST_F(HudTest, SetUpShowsTheBestScoreTheLevelAndTheSavedSoundFaces) {
    Saver::SaveInt(Saver::BESTSCORD, 420);
    // Only the music switch is saved. The sound switch has no saved value here and its face must
    // still come out as on.
    Saver::SaveBool(Saver::MUSIC, false);
    StartLevel(3);
    EXPECT_EQ(hud->BestScordText->text, "Best Score:\n420");
    EXPECT_EQ(hud->LevelText->text, "Level 4");
    EXPECT_EQ(hud->BGMImage->sprite.path, "Sprites/music_off");
    EXPECT_EQ(hud->soundImage->sprite.path, "Sprites/sound_on");
    // The corner follows the run every frame.
    game->Level = 6;
    // The level is changed behind the HUD's back, with no call to it; a single frame has to be
    // enough for index 6 to appear as "Level 7".
    Frames(1);
    EXPECT_EQ(hud->LevelText->text, "Level 7");
}

TEST_F(HudTest, ComboWordsBadgesAndSoundsFollowTheBands) {
    SoundPlayer();
    StartLevel(0);
    struct Step {
        int combo;
        const char* word;
        const char* badge;
    };
    // Two combos per band, mostly its lowest and highest: 5 and 9 are both GOOD, 10 is already
    // COOL. The badges do not follow the number words in order, as COOL uses "four" and GREAT uses
    // "three".
    const Step steps[] = {{2, "HITS", "one"},           {4, "HITS", "one"},
                          {5, "GOOD", "two"},           {9, "GOOD", "two"},
                          {10, "COOL", "four"},         {19, "COOL", "four"},
                          {20, "GREAT", "three"},       {49, "GREAT", "three"},
                          {50, "UNBELIEVABLE", "five"}, {199, "UNBELIEVABLE", "five"},
                          {200, "GODLIKE", "six"},      {201, "GODLIKE", "six"}};
    // A combo of 1 starts a chain, which arms the band sounds before the steps below.
    hud->SetContinuouNum(1);
    float lastWordSize = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.combo);
        hud->SetContinuouNum(s.combo);
        EXPECT_EQ(hud->ContinuousNum->text, "+ " + std::to_string(s.combo));
        EXPECT_EQ(hud->ContinuousText->text, s.word);
        EXPECT_EQ(hud->ContinuousImageBg->sprite.path, std::string("Sprites/badge_") + s.badge);
        EXPECT_TRUE(hud->ContinuousForm->activeSelf());
        // The word grows with each band and keeps its size within one.
        EXPECT_GE(hud->ContinuousText->maxSize, lastWordSize);
        // These are the first combos of the six bands, where the size must really grow. At 2 the
        // last size is still 0, so any positive size passes.
        if (s.combo == 2 || s.combo == 5 || s.combo == 10 || s.combo == 20 || s.combo == 50 || s.combo == 200) {
            EXPECT_GT(hud->ContinuousText->maxSize, lastWordSize);
        }
        lastWordSize = hud->ContinuousText->maxSize;
    }
    // Every band's sound once in the chain, none for HITS.
    for (const char* sound :
         {"Sound/Good", "Sound/Cool", "Sound/Great", "Sound/Unbelievable", "Sound/Godlike"})
        EXPECT_EQ(Plays(sound), 1) << sound;

    // A miss and a new first hit re-arm them.
    hud->SetContinuouNum(1);
    // Going up one by one enters GOOD at 5 and COOL at 10 and stops short of GREAT at 20. The
    // totals over both chains are therefore 2, 2 and 1.
    for (int combo = 2; combo <= 10; ++combo) hud->SetContinuouNum(combo);
    EXPECT_EQ(Plays("Sound/Good"), 2);
    EXPECT_EQ(Plays("Sound/Cool"), 2);
    EXPECT_EQ(Plays("Sound/Great"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// The marker and the banner are separate elements driven by the same call: 1 belongs to the
// marker, 2 and above to the banner. The empty ContinuousNum text at the end shows that neither 1
// nor 0 wrote to the banner.
TEST_F(HudTest, FirstHitShowsOnlyTheMarkerAndSetsTheAnimatorFlag) {
    StartLevel(0);
    EXPECT_FALSE(Bool("isContinuou"));
    hud->SetContinuouNum(1);
    EXPECT_EQ(hud->ContinuouNum->text, "+ 1");
    EXPECT_TRUE(Bool("isContinuou"));
    EXPECT_FALSE(hud->ContinuousForm->activeSelf());
    hud->SetContinuouNum(0);  // below a band: nothing
    EXPECT_FALSE(hud->ContinuousForm->activeSelf());
    EXPECT_EQ(hud->ContinuousNum->text, "");
}

TEST_F(HudTest, TheFirstHitMarkerSitsOverTheWheelAndFloatsUpAndBack) {
    StartLevel(0);
    // The wheel stands at y 4.2, the camera at 0.3: 390 reference pixels above the middle.
    auto centre = [&] {
        // Measured on the group, which is the parent of the number, so the float of the number
        // itself does not change this value.
        return hud->ContinuouGroupForm->GetComponent<engine::RectTransform>()->CanvasRect().Center();
    };
    // 540 and 960 are the middle of a 1080 by 1920 canvas. The height is (4.2 - 0.3) units at 100
    // pixels each, so the group should stand at y 1350.
    EXPECT_NEAR(centre().x, 540, 0.5f);
    EXPECT_NEAR(centre().y, 960 + 390, 0.5f);
    auto* marker = hud->ContinuouNum->GetComponent<engine::RectTransform>();
    // Only the number inside the group moves. At 0.2 s it must be clearly above its place, and at
    // 0.5 s exactly back at 0, so that repeated hits cannot make it drift.
    hud->MoveUp();
    Seconds(0.2f);
    EXPECT_GT(marker->anchoredPosition.y, 10);
    Seconds(0.3f);
    EXPECT_EQ(marker->anchoredPosition.y, 0);
    EXPECT_NEAR(centre().y, 960 + 390, 0.5f);
}

TEST_F(HudTest, AComboStepDuringTheFadeRestartsTheBannerAtFullOpacity) {
    StartLevel(0);
    hud->SetContinuouNum(2);
    // The banner starts at 1.2 times its size and settles at 1; reading 1.2 straight after a step
    // shows that the growth has begun anew.
    EXPECT_FLOAT_EQ(hud->ContinuousForm->transform().localScale.x, 1.2f);
    Seconds(0.45f);  // scaled in, half faded out
    // The wide limits only prove that the fade is under way. Without that, the restart below would
    // have nothing to interrupt.
    const float fading = hud->ContinuousImage->color.a;
    EXPECT_GT(fading, 0.05f);
    EXPECT_LT(fading, 0.95f);

    hud->SetContinuouNum(3);
    EXPECT_FLOAT_EQ(hud->ContinuousImage->color.a, 1);
    EXPECT_FLOAT_EQ(hud->BatterText->color.a, 1);
    EXPECT_FLOAT_EQ(hud->ContinuousForm->transform().localScale.x, 1.2f);
    // 0.6 s after the first step but only 0.15 s after the second. If the first fade were still
    // running, the alpha would be below 1 here.
    Seconds(0.15f);
    // The old fade is gone: nothing pulls the new banner down before its own fade.
    EXPECT_FLOAT_EQ(hud->ContinuousImage->color.a, 1);
    Seconds(1);
    EXPECT_FLOAT_EQ(hud->ContinuousImage->color.a, 0);
    EXPECT_FLOAT_EQ(hud->ContinuousForm->transform().localScale.x, 1);
    // The word and the badge, which do not fade, leave with the banner.
    EXPECT_FALSE(hud->ContinuousForm->activeSelf());

    // A step while the banner is still growing: completing the growth starts no stray fade.
    hud->SetContinuouNum(4);
    // This step lands in the growth and not in the fade. Should ending the first growth early also
    // start the fade that follows it, the alpha would already have dropped by the checks 0.15 s
    // later.
    Seconds(0.1f);
    hud->SetContinuouNum(5);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(hud->ContinuousImage->color.a, 1);
    EXPECT_FLOAT_EQ(hud->ContinuousNum->color.a, 1);
}

// Settings and pause both stop time through the one global time scale, so closing one must respect
// the other. The same OnPause and NotPause pair leaves the scale at 0 while the settings are open
// and brings it back to 1 once they are closed.
TEST_F(HudTest, SettingsFreezeTheLevelAndPauseOverThemKeepsItFrozen) {
    StartLevel(0);
    auto* pause = engine::GameObject::Create("Pause")->AddComponent<Pause>();
    // Lets the Pause component start before its methods are called.
    Frames(1);
    hud->ShowSetting();
    EXPECT_TRUE(hud->SettingPop->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_EQ(HostCalls(PlexaCallAndroid::SHOW_BIG_BINNER), 1);

    pause->OnPause();
    pause->NotPause();
    EXPECT_EQ(engine::Time::timeScale, 0) << "resuming must not unfreeze the open settings";

    hud->MissSetting();
    EXPECT_FALSE(hud->SettingPop->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1);
    pause->OnPause();
    pause->NotPause();
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(HudTest, SoundTogglesFlipTheSwitchesShowTheFaceAndSave) {
    SoundPlayer();
    StartLevel(0);
    hud->ChangeSound();
    EXPECT_FALSE(GameSound::Instance->canPlayOnShot);
    // The default passed to GetBool is the opposite of the expected value, here and in the checks
    // below. A switch that was not saved would return the default and fail.
    EXPECT_FALSE(Saver::GetBool(Saver::SOUND, true));
    EXPECT_EQ(hud->soundImage->sprite.path, "Sprites/sound_off");
    hud->ChangeSound();
    EXPECT_TRUE(Saver::GetBool(Saver::SOUND, false));

    hud->ChangeBGMSound();
    EXPECT_FALSE(GameSound::Instance->canPlayBackGround);
    EXPECT_FALSE(Saver::GetBool(Saver::MUSIC, true));
    EXPECT_EQ(hud->BGMImage->sprite.path, "Sprites/music_off");
    // Turning the music off must also silence the track already playing, not just block the next
    // one.
    for (auto& voice : audio->Playing()) EXPECT_NE(voice.clip, "Sound/Bgm");
}

TEST_F(HudTest, ReturnToTheMenuKeepsARunWithAScoreOnOffer) {
    // With no score the saved run is withdrawn; with 35 points it stays on offer. In both passes
    // the level goes back to 0 while the score is left as it was.
    for (int score : {0, 35}) {
        SCOPED_TRACE(score);
        Saver::SaveBool(Saver::CANLOADGAME, true);
        game->Level = 4;
        game->Secord = score;
        // Only the first pass builds the HUD, since `hud` is null until then; the second uses the
        // same one again.
        if (!hud) StartLevel(4);
        hud->ShowSetting();
        hud->ReturnMain();
        // ShowSetting stopped time, so leaving by way of the menu has to start it again.
        EXPECT_EQ(engine::Time::timeScale, 1);
        EXPECT_EQ(game->Level, 0);
        EXPECT_EQ(Saver::GetBool(Saver::CANLOADGAME, false), score > 0);
        EXPECT_EQ(game->Secord, score);
    }
}

// Two paths through one button. With bombs in stock a press spends one and sends the interstitial
// key; with none it takes a grant and sends the reward key, at most twice per CanGetBoomNum.
TEST_F(HudTest, BombButtonUsesABombOrGrantsTwiceAtZero) {
    Row(4, 5);
    Row(4, 5);
    StartLevel(0);
    // Level 0 begins with its intro, so init() is called here to build the level directly.
    rule->init();
    Saver::SaveInt(Saver::BOOMNUM, 2);
    hud->UseBoom();
    EXPECT_EQ(Saver::GetInt(Saver::BOOMNUM), 1);
    EXPECT_EQ(hud->propCounts.bomb->text, "x1");
    EXPECT_NE(engine::GameObject::Find("Boom"), nullptr);
    EXPECT_EQ(Events(), std::vector<std::string>{"ad_event interstitial_classic_prop"});

    // Dropping the earlier call leaves Events() with only what the grants send.
    host->calls.clear();
    Saver::SaveInt(Saver::BOOMNUM, 0);
    game->CanGetBoomNum = 0;
    // The third press is past the limit: CanGetBoomNum goes 1, 2, 2 and the event count follows
    // it. The stored count stays 0 all along, unlike the infinite-bullet grant, which adds one to
    // the store.
    for (int attempt : {1, 2, 3}) {
        SCOPED_TRACE(attempt);
        hud->UseBoom();
        EXPECT_EQ(Saver::GetInt(Saver::BOOMNUM), 0);
        EXPECT_EQ(game->CanGetBoomNum, std::min(attempt, 2));
        EXPECT_EQ(Events().size(), static_cast<size_t>(std::min(attempt, 2)));
    }
    EXPECT_EQ(Events().front(), "ad_event reward_classic_getboom");
}

TEST_F(HudTest, InfiniteBulletButtonNeedsUsableBulletsOrGrantsAtZero) {
    Row(4, 5);
    Row(4, 5);
    StartLevel(0);
    rule->init();

    // Already unlimited: nothing at all.
    rule->BullNum = -1;
    Saver::SaveInt(Saver::INFINTEBULLNUM, 1);
    hud->UseInFiniteBull();
    EXPECT_EQ(Saver::GetInt(Saver::INFINTEBULLNUM), 1);
    EXPECT_FALSE(hud->bullSlider->activeSelf());
    EXPECT_TRUE(Events().empty());

    // None left, one grant taken: the grant adds one.
    Saver::SaveInt(Saver::INFINTEBULLNUM, 0);
    // Two grants are allowed, so starting from 1 leaves exactly one to take.
    game->CanGetInfiniteBullNum = 1;
    hud->UseInFiniteBull();
    EXPECT_EQ(Saver::GetInt(Saver::INFINTEBULLNUM), 1);
    EXPECT_EQ(game->CanGetInfiniteBullNum, 2);
    EXPECT_EQ(hud->propCounts.bull->text, "x1");
    EXPECT_EQ(Events(), std::vector<std::string>{"ad_event reward_classic_bullet_infinite"});
    hud->UseInFiniteBull();  // bullets still unlimited, and no grant is left
    EXPECT_EQ(Saver::GetInt(Saver::INFINTEBULLNUM), 1);
}

TEST_F(HudTest, InfiniteBulletCountdownShowsSixThenFiveToOneAndRestoresTheBullets) {
    SoundPlayer();
    Row(4, 5);
    Row(4, 5);
    StartLevel(0);
    rule->init();
    // A different starting count would make the restored value at the end meaningless, so the case
    // stops here if it is not 5.
    ASSERT_EQ(rule->BullNum, 5);
    Saver::SaveInt(Saver::INFINTEBULLNUM, 1);
    hud->UseInFiniteBull();
    EXPECT_EQ(rule->BullNum, -1);
    EXPECT_EQ(hud->BullNum->text, "∞");
    EXPECT_EQ(Saver::GetInt(Saver::INFINTEBULLNUM), 0);
    EXPECT_TRUE(hud->bullSlider->activeSelf());
    EXPECT_EQ(Plays("Sound/usBull"), 1);

    // Seeded with the text shown at once, "6". The loop then adds a text only when it differs from
    // the last, so the list holds the order of the numbers and not how long each one stayed.
    std::vector<std::string> shown{hud->BullStopTime->text};
    int frames = 0;
    // The frame limit turns a countdown that does not end into a failed check and not an endless
    // loop.
    while (hud->bullSlider->activeSelf() && frames < 5000) {
        Frames(1);
        ++frames;
        if (hud->BullStopTime->text != shown.back()) shown.push_back(hud->BullStopTime->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"6", "5", "4", "3", "2", "1"}));
    // The count from before the prop comes back: 5 became -1 for the countdown and is 5 again, in
    // the rule and on the counter.
    EXPECT_EQ(rule->BullNum, 5);
    EXPECT_EQ(hud->BullNum->text, "x 5");
    EXPECT_FALSE(game->isInfinite);
}

// Runs the same steps over three props through member pointers: `show` opens the pop-up, `take`
// closes it, `pop` finds the object to look at. Starting from 3, bombs and lasers stay at 3 and
// infinite bullets go to 4.
TEST_F(HudTest, TakingAPropFromItsPopUpAddsOnlyForInfiniteBullets) {
    StartLevel(0);
    struct Case {
        const char* name;
        // A reference to the saver's own key, not a copy, so it is only good while that string
        // lives.
        const std::string& key;
        void (LevelUI::*show)();
        void (LevelUI::*take)();
        engine::Ref<engine::GameObject> PropPopups::*pop;
        int added;
    };
    const Case cases[] = {
        {"bomb", Saver::BOOMNUM, &LevelUI::ShowBombUI, &LevelUI::SetBomb, &PropPopups::bomb, 0},
        {"laser", Saver::LASERNUM, &LevelUI::ShowLaserUI, &LevelUI::SetLaser, &PropPopups::laser, 0},
        {"bullets", Saver::INFINTEBULLNUM, &LevelUI::ShowUnUseButtle, &LevelUI::SetUnuseButtle,
         &PropPopups::bull, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Saver::SaveInt(c.key, 3);
        (hud->*c.show)();
        EXPECT_TRUE((hud->propPops.*c.pop)->activeSelf());
        (hud->*c.take)();
        EXPECT_FALSE((hud->propPops.*c.pop)->activeSelf());
        EXPECT_EQ(Saver::GetInt(c.key), 3 + c.added);
    }
}

// Clearing a level normally leads straight to the transition card. With a pop-up open the rule
// sets WaitPopClose and the card has to wait, either for CloseGift or, if the gift is opened, for
// the prop offer that follows it.
TEST_F(HudTest, ALevelClearedUnderTheGiftPopUpWaitsForThePopUpsToClose) {
    Row(2, 5);
    Row(2, 8);
    tables->stagetables[0].box = "1,1;2,0;3,0";  // the gift always offers a prop
    StartLevel(0);
    rule->init();
    struct Case {
        const char* name;
        bool open;
    };
    for (const Case& c : {Case{"closed", false}, Case{"opened, then the offer taken", true}}) {
        SCOPED_TRACE(c.name);
        rule->init();
        rule->isGameing = true;
        // The first pass leaves this flag true, so without the reset the second pass could not
        // show that the card waits.
        hud->SetAnimatorBool("Nextlevel", false);
        GameEvents::DispatchEvent(Events::ShowGiftEvent());
        EXPECT_TRUE(hud->giftPop.pop->activeSelf());
        EXPECT_TRUE(hud->isOpen);
        // Hitting both bottles clears the level while the gift is still open.
        for (auto* b : Bottles(*big)) b->GetComponent<Target>()->HitOn();
        EXPECT_TRUE(rule->WaitPopClose);
        EXPECT_FALSE(Bool("Nextlevel"));
        if (!c.open) {
            hud->CloseGift();
        } else {
            hud->OpenGift();
            EXPECT_FALSE(Bool("Nextlevel")) << "the offer is still open";
            ASSERT_TRUE(hud->propPops.bomb->activeSelf() || hud->propPops.laser->activeSelf() ||
                        hud->propPops.bull->activeSelf());
            // Which prop is offered is not fixed by the case, so it takes whichever pop-up is
            // open. Closing that one is what must release the card.
            if (hud->propPops.bomb->activeSelf()) hud->SetBomb();
            if (hud->propPops.laser->activeSelf()) hud->SetLaser();
            if (hud->propPops.bull->activeSelf()) hud->SetUnuseButtle();
        }
        EXPECT_FALSE(rule->WaitPopClose);
        EXPECT_TRUE(Bool("Nextlevel"));
        // Index 1 is the coming level, shown as "Level 2"; the 8 is the bullet count of the second
        // row.
        EXPECT_EQ(hud->NextLevelText->text, "Level 2");
        EXPECT_EQ(hud->AddButtleText->text, "+ 8");
        Frames(1);
    }
}

TEST_F(HudTest, AGiftThatOpensNoOfferStillLetsTheClearedLevelGoOn) {
    Row(2, 5);
    Row(2, 8);
    // Text that gives no prop. OpenGift then opens no offer, so no later close would release the
    // waiting level, and OpenGift has to do it itself. The log must still name the field.
    tables->stagetables[0].box = "broken";
    StartLevel(0);
    rule->init();
    GameEvents::DispatchEvent(Events::ShowGiftEvent());
    for (auto* b : Bottles(*big)) b->GetComponent<Target>()->HitOn();
    ASSERT_TRUE(rule->WaitPopClose);
    hud->OpenGift();
    EXPECT_TRUE(Bool("Nextlevel"));
    EXPECT_TRUE(log.Contains("box")) << log.Text();
}

TEST_F(HudTest, TheTransitionCardNamesTheComingLevelAndItsBullets) {
    StartLevel(0);
    // The level being left has index 3, so the next one has index 4 and is shown as "Level 5".
    // NextLevelAnim does not move the index on, which is why all three passes expect the same
    // title.
    game->Level = 3;
    struct Case {
        int add, bonus;
        bool line;
        const char* text;
        float y;
    };
    // The bonus is only a note on the bullet line. With nothing to add, the line and its picture
    // are hidden even though the bonus is 2, and the title drops from y 36 to 0.
    for (const Case& c :
         {Case{10, 2, true, "+ 10 (+ 2 bonus)", 36}, Case{7, 0, true, "+ 7", 36}, Case{0, 2, false, "", 0}}) {
        SCOPED_TRACE(c.add);
        game->bonusBull = c.bonus;
        hud->NextLevelAnim(c.add);
        EXPECT_TRUE(Bool("Nextlevel"));
        EXPECT_EQ(hud->NextLevelText->text, "Level 5");
        EXPECT_EQ(hud->AddButtleText->gameObject().activeSelf(), c.line);
        EXPECT_EQ(hud->NextLevelText->transform().Find("Image")->gameObject().activeSelf(), c.line);
        EXPECT_EQ(hud->NextLevelText->GetComponent<engine::RectTransform>()->anchoredPosition.y, c.y);
        if (c.line) {
            EXPECT_EQ(hud->AddButtleText->text, c.text);
        }
    }
}

TEST_F(HudTest, NextLevelSendsTheFinalKeyAndTheCornerShowsTheNewLevel) {
    // Six rows cover indices 0 to 5, so the level that follows index 3 exists.
    for (int i = 0; i < 6; ++i) Row(2, 5);
    StartLevel(3);  // a continued run: the rule shows the card for index 4
    EXPECT_TRUE(Bool("Nextlevel"));
    EXPECT_EQ(hud->NextLevelText->text, "Level 5");
    // Pressing on ends the card and moves the run to index 4. The key and the corner both use the
    // number counted from one, hence the 5 in each.
    hud->NextLevel();
    EXPECT_FALSE(Bool("Nextlevel"));
    EXPECT_EQ(hud->LevelText->text, "Level 5");
    EXPECT_EQ(Events(), std::vector<std::string>{"fun_event view_classic_final_5"});
    EXPECT_EQ(game->Level, 4);
    // The corner is rewritten every frame from the game state, so the text set by NextLevel must
    // agree with it and not flip back.
    Frames(1);
    EXPECT_EQ(hud->LevelText->text, "Level 5");
}

TEST_F(HudTest, GameOverSavesAndSubmitsOnlyAHigherScore) {
    struct Case {
        int best, score;
        bool submitted;
        bool relaxed = false;  // played with the relaxed assist: the board marks it
    };
    // The process id keeps parallel runs apart, and the remove clears a file left by an earlier
    // run with the same id.
    const auto file =
        std::filesystem::temp_directory_path() / ("zan-best-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(file);
    engine::Prefs::SetCurrent(engine::Prefs::OpenFile(file));
    // An equal score does not count as higher: 100 against 100 sends nothing. 120 and 150 are both
    // sent, each to the board that matches its `relaxed` flag.
    for (const Case& c : {Case{100, 100, false}, Case{100, 60, false, true}, Case{100, 120, true, true},
                          Case{100, 150, true}}) {
        SCOPED_TRACE(c.score);
        host->calls.clear();
        game->relaxedRun = c.relaxed;
        // Put back to 100 on every pass, so no case depends on the best score the one before it
        // saved.
        Saver::SaveInt(Saver::BESTSCORD, c.best);
        Saver::SaveBool(Saver::CANLOADGAME, true);
        game->Secord = c.score;
        if (!hud) StartLevel(0);
        hud->ShowGameOverUI();
        EXPECT_FALSE(Saver::GetBool(Saver::CANLOADGAME, true));
        EXPECT_EQ(Saver::GetInt(Saver::BESTSCORD), std::max(c.best, c.score));
        EXPECT_EQ(HostCalls(PlexaCallAndroid::JAVA_METHOD_NAME_SECOND_SECORD),
                  c.submitted && !c.relaxed ? 1 : 0);
        EXPECT_EQ(HostCalls(PlexaCallAndroid::SEND_RELAXED_SECORD), c.submitted && c.relaxed ? 1 : 0);
        if (c.submitted) {
            // Committed with the board's copy, not a second later: a kill must not part them.
            EXPECT_EQ(engine::Prefs::OpenFile(file)->GetInt(Saver::BESTSCORD), c.score);
            // The score must be the last call made to the host, and its only argument.
            const auto& call = host->calls.back();
            EXPECT_EQ(call.args, engine::HostArgs{c.score});
        }
        EXPECT_TRUE(hud->GameOver->activeSelf());
        // Both buttons are the reverse of how the fixture made them: this game over offers the
        // exit and not another life.
        EXPECT_TRUE(hud->GameOverButton->activeSelf());
        EXPECT_FALSE(hud->KeepLifeButton->activeSelf());
        EXPECT_EQ(hud->GameoverText->text, "GAME OVER");
        EXPECT_EQ(hud->gameoverHightText->text, "Best Score:" + std::to_string(std::max(c.best, c.score)));
        EXPECT_EQ(hud->gameoverScordText->text, std::to_string(c.score));
    }
    Frames(1);
    EXPECT_EQ(hud->BestScordText->text, "Best Score:\n150");
    // The file store is replaced before its file is deleted, and later cases get an empty one in
    // memory.
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    std::filesystem::remove(file);
}

// A daily run's game over shows the day's figures and leaves the classic best, its board and
// the saved classic run alone.
TEST_F(HudTest, DailyGameOverKeepsItsOwnBest) {
    // A fixed day keeps the daily best and the streak independent of the clock on the machine.
    DailyChallenge::PinDate(CalendarDay::Parse("2027-01-02"));
    Saver::SaveInt(Saver::BESTSCORD, 100);
    Saver::SaveBool(Saver::CANLOADGAME, true);
    // The daily run has to begin before the HUD is started, as StartLevel then sets up a daily
    // level.
    DailyChallenge::BeginRun(*game);
    StartLevel(0);
    struct Case {
        int score;
        const char* title;
        int best;
    };
    // The order matters: 150 sets the day's best, and 90 must then leave it. The streak is 1 both
    // times, since a second run on the same day does not lengthen it.
    for (const Case& c : {Case{150, "NEW DAILY BEST!", 150}, Case{90, "DAILY CHALLENGE", 150}}) {
        SCOPED_TRACE(c.score);
        host->calls.clear();
        game->Secord = c.score;
        hud->ShowGameOverUI();
        EXPECT_EQ(hud->GameoverText->text, c.title);
        EXPECT_EQ(hud->gameoverHightText->text, "Today's best: " + std::to_string(c.best) + "   Streak: 1");
        EXPECT_EQ(hud->gameoverScordText->text, std::to_string(c.score));
        EXPECT_EQ(HostCalls(PlexaCallAndroid::JAVA_METHOD_NAME_SECOND_SECORD), 0);
        // Unlike the classic board, the daily one is sent every score, including the 90 that is no
        // best.
        EXPECT_EQ(HostCalls(PlexaCallAndroid::SEND_DAILY_SECORD), 1);
    }
    EXPECT_EQ(Saver::GetInt(Saver::BESTSCORD), 100);
    EXPECT_TRUE(Saver::GetBool(Saver::CANLOADGAME, false));
    Frames(1);
    EXPECT_EQ(hud->BestScordText->text, "Today's best:\n150") << "the corner measures the day too";
    // Lifts the pinned day again, so the cases after this one see the real date.
    DailyChallenge::PinDate(std::nullopt);
}

TEST_F(HudTest, AfterADoubleGunLevelTheCardBringsBackTheNormalGunAndMusic) {
    SoundPlayer();
    engine::GameObject* go = engine::GameObject::Create("PlayController");
    engine::GameObject* holder = engine::GameObject::Create("Gun", go);
    auto* control = go->AddComponent<PlayController>();
    control->Gun.Reset(holder);
    StartLevel(0);
    // Stands in for a double-gun level: two guns are made, then the two flags and the other track
    // are set by hand, as nothing here plays such a level.
    control->CreatDoubleGun({-2, -7, 0}, {2, -7, 0});
    Frames(1);
    ASSERT_TRUE(control->LeftgunShoot);
    game->isDoubleGunGame = true;
    hud->notNormalSound = true;
    GameSound::Instance->PlayBacksound("Sound/Challenge", true);

    hud->NextLevelAnim(5);
    // The gun change is checked a frame later, once the old pair is gone and the single gun has
    // started.
    Frames(1);
    EXPECT_FALSE(game->isDoubleGunGame);
    EXPECT_FALSE(hud->notNormalSound);
    EXPECT_FALSE(control->LeftgunShoot);
    ASSERT_TRUE(control->gunShoot);
    EXPECT_EQ(control->gunShoot->GunPath, "Prefab/gun/handgun");
    ASSERT_FALSE(audio->Playing().empty());
    bool bgm = false;
    // Other voices may be playing too; what counts is that one of them is the normal track and
    // that it loops.
    for (auto& voice : audio->Playing()) bgm = bgm || (voice.clip == "Sound/Bgm" && voice.loop);
    EXPECT_TRUE(bgm);
}

TEST_F(HudTest, FirstLevelStartBuildsTheLevelAndClearsTheIntro) {
    Row(3, 6);
    Row(3, 6);
    // Starting at index 0 raises "GameOne" for the intro and leaves building the level to
    // GameStart, which the bottle count of 3 confirms.
    StartLevel(0);
    EXPECT_TRUE(Bool("GameOne"));
    hud->GameStart();
    EXPECT_FALSE(Bool("GameOne"));
    EXPECT_EQ(rule->BottleNum, 3);
    // The fixture made this object inactive, so finding it active is the work of GameStart.
    EXPECT_TRUE(engine::GameObject::Find("MainLeveUi")->activeSelf());
    EXPECT_TRUE(Saver::GetBool(Saver::CANLOADGAME, false));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(HudTest, DeveloperControlsShowOnlyWithTheSettingAndJumpToATypedLevel) {
    struct Case {
        const char* name;
        bool flag;
        int key;
        bool shown;
    };
    // Either the switch or a saved key of 1 is enough on its own; only with both off do the
    // controls disappear.
    for (const Case& c :
         {Case{"off", false, 0, false}, Case{"--dev", true, 0, true}, Case{"key", false, 1, true}}) {
        SCOPED_TRACE(c.name);
        GameOption::SetDeveloperSwitch(c.flag);
        engine::Prefs::Current().SetInt("developer", c.key);
        // A frame passes between destroying the old canvas and building the next. Otherwise the
        // lookup by name could find the controls of the canvas being removed.
        if (hud) engine::Destroy(root);
        Frames(1);
        hud = MakeHud();
        Frames(1);
        EXPECT_EQ(engine::GameObject::Find(LevelUI::DevControlsName) != nullptr, c.shown);
    }
    GameOption::SetDeveloperSwitch(false);

    // Eight levels, so that the typed 7, index 6, is a real one.
    for (int i = 0; i < 8; ++i) Row(2, i);
    rule = engine::GameObject::Create("GameRule")->AddComponent<GameRule>();
    rule->UI = hud;
    Frames(1);
    // Letters, empty and blank text, a fraction and a number too large for an int are all turned
    // down, and the level stays at 0.
    for (const char* typed : {"x7", "", " ", "7.5", "99999999999"}) {
        hud->input->text = typed;
        hud->ChangeLevel();
        EXPECT_EQ(game->Level, 0) << typed;
    }
    // Spaces around the number are accepted. The level becomes 5, one before index 6, because the
    // transition card then leads on to the next one, "Level 7".
    hud->input->text = " 7 ";
    hud->ChangeLevel();
    EXPECT_EQ(game->Level, 5);
    EXPECT_EQ(hud->NextLevelText->text, "Level 7");
}

TEST_F(HudTest, TheGunExpiredToastShowsAndGoesAway) {
    StartLevel(0);
    // Starting from fully clear makes the fade-in visible to the check: full at 0.6 s, then clear
    // and inactive by 2.2 s.
    hud->GunExpired->color.a = 0;
    hud->GunExpiredPop();
    EXPECT_TRUE(hud->GunExpired->gameObject().activeSelf());
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(hud->GunExpired->color.a, 1);
    Seconds(1.6f);
    EXPECT_FALSE(hud->GunExpired->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(hud->GunExpired->color.a, 0);
}

TEST_F(HudTest, TheGunOfferShowsTheGunAndHandsItToTheRule) {
    engine::GameObject* go = engine::GameObject::Create("PlayController");
    auto* control = go->AddComponent<PlayController>();
    control->Gun.Reset(engine::GameObject::Create("Gun", go));
    StartLevel(0);
    hud->GunType(6);
    EXPECT_TRUE(hud->gunOffer.pop->activeSelf());
    ASSERT_TRUE(hud->gunOffer.offered);
    EXPECT_EQ(hud->gunOffer.title->text, hud->gunOffer.offered->GunName);
    // Taking the gun closes the offer but keeps `offered`, which the path comparison below relies
    // on.
    hud->SetGun();
    Frames(1);
    EXPECT_FALSE(hud->gunOffer.pop->activeSelf());
    ASSERT_TRUE(control->gunShoot);
    EXPECT_EQ(control->gunShoot->GunPath, hud->gunOffer.offered->GunPath);

    hud->GunType(7);  // not in the list: the caller's fault, named in the log
    EXPECT_TRUE(log.Contains("LevelUI.guns has no gun 7"));
}

TEST_F(HudTest, MissingReferencesAreOneErrorEachNamingTheFieldNeverACrash) {
    // The canvas and its animator exist, but each reference on the HUD is unset.
    StartLevel(0, false);
    // Three rounds of the same calls: an error repeated per call or per frame would show up as a
    // count above one. Combos 1 and 7 reach the marker and the banner in turn.
    for (int i = 0; i < 3; ++i) {
        hud->SetBullText(3);
        hud->SetContinuouNum(1);
        hud->SetContinuouNum(7);
        hud->ShowSetting();
        hud->MissSetting();
        hud->NextLevelAnim(4);
        hud->ShowGameOverUI();
        hud->UseInFiniteBull();
        hud->BullAnim();
        hud->GunExpiredPop();
        Frames(2);
    }
    EXPECT_NE(log.Text().find("UICanvas(Clone): LevelUI.BullNum is not set"), std::string::npos)
        << log.Text();
    size_t count = 0;
    // Each search starts one character after the last match, so every occurrence is counted once
    // and the loop ends when none is left.
    for (size_t at = log.Text().find("LevelUI.BullNum is not set"); at != std::string::npos;
         at = log.Text().find("LevelUI.BullNum is not set", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
    EXPECT_TRUE(log.Contains("LevelUI.GameOver is not set"));
}

}  // namespace
