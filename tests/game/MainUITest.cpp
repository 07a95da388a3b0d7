// The main menu. In this file, in order:
//   set-up: the high score, switches and music; back from a challenge; the back key and exit;
//   the challenge toast; a new and a continued run; taps and bullet holes; the switches;
//   carried saves and the best run; the leaderboard; the smoke; the daily entry; achievements
#include "RecordingLevelUI.h"

#include "engine/app/App.h"
#include "engine/app/HostCallbacks.h"
#include "engine/app/private/RecordingHost.h"
#include "engine/audio/Audio.h"
#include "engine/audio/private/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/bridge/DesktopHost.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/classic/GameRule.h"
#include "game/state/Achievements.h"
#include "game/state/BestRun.h"
#include "game/state/Boot.h"
#include "game/state/DailyChallenge.h"
#include "game/state/GameInstance.h"
#include "game/state/GameSound.h"
#include "game/state/PlayerSaver.h"
#include "game/state/SavesFile.h"
#include "game/ui/MainUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace zantrope;

namespace {

// The shipped "Main" scene, booted as the app boots it and played through the real input path.
class MainUITest : public ::testing::Test {
protected:
    // The store, the audio backend, the callbacks and the host are global, so they are replaced
    // before Open boots the game, which would otherwise start on what an earlier test left.
    void SetUp() override {
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        audio = &engine::Audio::UseRecording();
        engine::HostCallbacks::Clear();
        UseHost(std::make_unique<engine::RecordingHost>());
        // The world owns the system. The bare pointer kept here is good for as long as the world
        // member lives.
        input = static_cast<engine::InputSystem*>(&world.AddSystem(std::make_unique<engine::InputSystem>()));
    }
    void TearDown() override {
        // A quit request outlives the world, and the exit test leaves one behind.
        engine::App::ResetQuit();
        engine::HostCallbacks::Clear();
    }
    void UseHost(std::unique_ptr<engine::Host> h) {
        // Taken before the move empties h. It is null when the new host is not a RecordingHost,
        // and a test that installs such a host must not use the host member.
        host = dynamic_cast<engine::RecordingHost*>(h.get());
        engine::Host::SetCurrent(std::move(h));
    }
    // Boots into the menu with what the store holds now.
    void Open() {
        // A failed ASSERT leaves only this helper, not the test that called it, so after a failed
        // boot the test goes on with menu still unset.
        ASSERT_TRUE(Boot()) << log.Text();
        menu = engine::FindObjectOfType<MainUI>();
        ASSERT_NE(menu, nullptr);
        game = GameInstance::instance;
        Frame();
    }
    void Frame() { world.Step(1.0f / 120); }
    void Seconds(float s) {
        // Adding a half rounds to the nearest frame, so a product just under a whole number does
        // not lose one: 1.6 seconds gives 192 frames and 0.5 gives 60.
        for (int i = 0; i < static_cast<int>(s * 120 + 0.5f); ++i) Frame();
    }
    void Back() {
        // Pushing only queues the event; the frame after it is what lets the game see the key.
        input->Push({engine::InputEventType::Back, 0, {}, {}});
        Frame();
    }
    engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find("Canvas/" + path); }
    // A missing object and a hidden one both give false, and an object that is active itself
    // counts as hidden when a parent is off.
    bool Shown(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    // Where an element of the menu's canvas is on the reference screen.
    engine::Vec2 ScreenOf(const std::string& path) {
        engine::GameObject* go = Find(path);
        EXPECT_NE(go, nullptr) << path;
        // EXPECT does not stop the helper, so a missing object has to be turned away here before
        // it is used.
        if (!go) return {};
        engine::UiRect r = go->GetComponent<engine::RectTransform>()->CanvasRect();
        auto* canvas = menu->GetComponent<engine::Canvas>();
        // The centre goes from canvas to world and then through the main camera to the screen, the
        // coordinates that input events use.
        engine::Vec3 s =
            engine::Camera::main()->WorldToScreenPoint(engine::Vec3(canvas->CanvasToWorld(r.Center())));
        return {s.x, s.y};
    }
    void TapAt(engine::Vec2 at, int finger = 0) {
        input->Push({engine::InputEventType::Down, finger, at, {}});
        // Press and release get a frame each, so the game sees the finger go down in one frame and
        // come up in a later one. A tap therefore costs two frames.
        Frame();
        input->Push({engine::InputEventType::Up, finger, at, {}});
        Frame();
    }
    void Tap(const std::string& path) {
        // TapAt presses whatever lies at the point. Without this check a tap on a hidden button
        // would quietly land on something else.
        ASSERT_TRUE(Shown(path)) << path << " is not on screen";
        TapAt(ScreenOf(path));
    }
    std::string Text(const std::string& path) {
        engine::GameObject* go = Find(path);
        auto* t = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
        // A missing text gives a marker with the path in it, so a failed comparison says which
        // element was wrong.
        return t ? t->text : "<no text at " + path + ">";
    }
    // A running total for the whole test. Where earlier taps or boots also count, the test takes a
    // starting value and compares the difference.
    int Played(const std::string& clip) const {
        auto played = audio->Played();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    bool HostHeard(const engine::HostArgs& args) const {
        // The whole argument list has to match, in order. The calls pile up, so tests clear them
        // before the tap they want to judge.
        for (const auto& c : host->calls)
            if (c.method == "Analytics" && c.args == args) return true;
        return false;
    }
    std::vector<engine::GameObject*> Holes() {
        std::vector<engine::GameObject*> out;
        // A hole whose destruction has been asked for may still turn up in the search, so it is
        // left out by hand.
        for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>())
            if (ps->gameObject().name == "BullHole" && !ps->gameObject().IsDestroying())
                out.push_back(&ps->gameObject());
        return out;
    }
    // Stores a run left half-way. The level is an index from zero, so 7 is the eighth level to the
    // player. CANLOADGAME is what makes the rest count: without it the stored score is ignored by
    // the menu.
    void SaveRun(int level) {
        PlayerSaver::SaveBool(PlayerSaver::CANLOADGAME, true);
        PlayerSaver::SaveInt(PlayerSaver::LASTLEVEL, level);
        PlayerSaver::SaveInt(PlayerSaver::LASTSCORD, 1234);
        PlayerSaver::SaveInt(PlayerSaver::LASTBULLNUM, 9);
        PlayerSaver::SaveInt(PlayerSaver::LASTBOOMTIME, 1);
        PlayerSaver::SaveInt(PlayerSaver::LASTBULLTIME, 0);
        PlayerSaver::SaveInt(PlayerSaver::LASTLASERTIME, 1);
        PlayerSaver::SaveInt(PlayerSaver::LASTGUNTIME, 2);
        PlayerSaver::SaveInt(PlayerSaver::LASTUSEBULLTIME, 3);
        PlayerSaver::SaveBool(PlayerSaver::CANRELIVE, false);
    }
    // The play scene's rule as it starts, reporting to a recording HUD instead of the real one.
    GameRule* RuleOfThePlayScene() {
        // The scene names are easily mixed up: the play scene is called Menu, and the main menu is
        // called Main.
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
        GameRule* rule = engine::FindObjectOfType<GameRule>();
        // The scene may come without a rule, in which case one is made here.
        if (!rule) rule = engine::GameObject::Create("GameRule")->AddComponent<GameRule>();
        // Set before the frame below, because the rule reports how the run begins when it starts,
        // and those reports are what the tests count.
        rule->UI = &hud;
        Frame();
        return rule;
    }

    engine::LogCapture log;
    // Declared after log and so destroyed before it: what the world logs while it closes is still
    // captured.
    engine::World world;
    engine::RecordingAudioBackend* audio = nullptr;
    engine::RecordingHost* host = nullptr;
    engine::InputSystem* input = nullptr;
    // Belongs to the loaded scene. A test that loads Main again has to look the menu up again
    // before using it.
    MainUI* menu = nullptr;
    GameInstance* game = nullptr;
    rule_test::RecordingLevelUI hud;
};

// A run left to be continued counts towards the best shown, without being saved as it.
TEST_F(MainUITest, TheHighScoreShowsAContinuableRunPastTheSavedBest) {
    struct Case {
        const char* name;
        bool canLoad;
        int lastScore;
        const char* shown;
    } cases[] = {
        {"run past the best", true, 90000, "High Score: 90000"},
        {"run below the best", true, 100, "High Score: 48210"},
        {"lost run's score", false, 90000, "High Score: 48210"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSaver::SaveInt(PlayerSaver::BESTSCORD, 48210);
        PlayerSaver::SaveBool(PlayerSaver::CANLOADGAME, c.canLoad);
        PlayerSaver::SaveInt(PlayerSaver::LASTSCORD, c.lastScore);
        // The menu of the case before has to be gone, which takes the frame below, before the next
        // boot. Otherwise the search in Open could find the old one with its old score.
        if (menu) engine::Destroy(&menu->gameObject());
        Frame();
        Open();
        // The larger of the best and the run's score is shown, but the run counts only while it
        // can be continued: 90000 beats 48210 in the first case and is ignored in the third.
        EXPECT_EQ(Text("HightScord"), c.shown);
        EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::BESTSCORD), 48210);
    }
}

TEST_F(MainUITest, SetUpShowsTheSavedSwitchesBestScoreAndMusic) {
    PlayerSaver::SaveInt(PlayerSaver::BESTSCORD, 48210);
    PlayerSaver::SaveBool(PlayerSaver::MUSIC, false);
    Open();
    EXPECT_EQ(Text("HightScord"), "High Score: 48210");
    EXPECT_EQ(menu->BGMImage->sprite.path, menu->BGMClose.path);
    // Nothing was stored for the sound switch, so this also checks that it starts switched on.
    EXPECT_EQ(menu->soundImage->sprite.path, menu->soundOpen.path);
    EXPECT_EQ(Played("Sound/Bgm"), 0);  // the music switch is off
    EXPECT_FALSE(Shown("Buttons/ContinueButton"));
    EXPECT_FALSE(Shown("ExitPanel"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.Text();
}

TEST_F(MainUITest, MusicStillArrivingStartsOnceItIsThere) {
    bool arriving = true;
    // The callback holds a reference to the local flag, so it has to be taken out again before the
    // test ends.
    engine::Resources::SetArriving([&](std::string_view path) { return arriving && path == "Sound/Bgm"; });
    Open();
    Seconds(0.5f);
    // Sixty frames with the clip still on its way must not count as a start, nor leave the source
    // playing.
    EXPECT_EQ(Played("Sound/Bgm"), 0);
    EXPECT_FALSE(GameSound::Instance->audioSource->IsPlaying());
    arriving = false;
    // One frame is enough once the clip is there, so the wait is checked from frame to frame.
    Frame();
    EXPECT_EQ(Played("Sound/Bgm"), 1);
    EXPECT_TRUE(GameSound::Instance->audioSource->IsPlaying());
    Seconds(0.5f);
    EXPECT_EQ(Played("Sound/Bgm"), 1) << "started once";
    engine::Resources::SetArriving(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(MainUITest, BackFromAChallengeReopensItsPanelWithItsMusic) {
    ASSERT_TRUE(Boot());
    GameInstance::instance->isShowChallenge = true;
    // The flag has to be set before the scene loads, which is why the test boots by hand and loads
    // Main a second time instead of calling Open. No frame is stepped in between, and the Bgm
    // count must stay at zero through both loads.
    ASSERT_TRUE(world.LoadSceneNow("Main"));
    menu = engine::FindObjectOfType<MainUI>();
    Frame();
    EXPECT_TRUE(Shown("ChallengeUI/Challenge"));
    EXPECT_EQ(Played("Sound/Challenge"), 1);
    EXPECT_EQ(Played("Sound/Bgm"), 0);
}

TEST_F(MainUITest, BackKeyClosesSettingsThenTheChallengePanelThenFlipsTheExitPanel) {
    Open();
    Back();
    EXPECT_TRUE(Shown("ExitPanel"));
    Back();
    EXPECT_FALSE(Shown("ExitPanel"));
    Back();
    // The No button has to bring menu->open back to false as well as hide the panel, so that the
    // flag and the panel agree.
    Tap("ExitPanel/Panel/ExitNoButton");
    EXPECT_FALSE(Shown("ExitPanel"));
    EXPECT_FALSE(menu->open);

    // Settings over the challenge panel: each back closes one, the exit panel stays away.
    menu->Challenge->SetActive(true);
    game->isShowChallenge = true;
    menu->ShowSetting();  // the challenge panel covers the menu's own settings button
    Frame();
    ASSERT_TRUE(Shown("SettingPop"));
    Back();
    EXPECT_FALSE(Shown("SettingPop"));
    EXPECT_TRUE(Shown("ChallengeUI/Challenge"));
    Back();
    EXPECT_FALSE(Shown("ChallengeUI/Challenge"));
    EXPECT_TRUE(game->isShowChallenge);  // only the panel's own back button clears it
    EXPECT_FALSE(Shown("ExitPanel"));
    // With settings and the challenge panel both gone, the third press is the first one that
    // reaches the exit panel.
    Back();
    EXPECT_TRUE(Shown("ExitPanel"));
}

TEST_F(MainUITest, ExitYesQuitsTheApplication) {
    Open();
    Back();
    Tap("ExitPanel/Panel/ExitYesButton");
    // Quitting is only a request that is noted down, so the test itself runs on to its end.
    EXPECT_TRUE(engine::App::QuitRequested());
}

TEST_F(MainUITest, ChallengeButtonToastsUntilUnlocked) {
    struct Case {
        const char* name;
        bool unlocked;
        const char* toast;  // null: the panel opens
    };
    for (const Case& c : {Case{"before level 20", false, "Available after 20 levels of classic mode"},
                          Case{"unlocked", true, nullptr}}) {
        SCOPED_TRACE(c.name);
        // The second case changes the stored flag while the menu is already open, so the button
        // has to read it at the tap and not when the menu starts.
        PlayerSaver::SaveBool(PlayerSaver::CAN_CHALLENGE, c.unlocked);
        if (!menu) {
            Open();
        }
        menu->Challenge->SetActive(false);
        game->isShowChallenge = false;
        Seconds(3);  // any earlier toast has gone
        host->calls.clear();
        Tap("Buttons/ChallengeButton");
        EXPECT_TRUE(HostHeard({std::string("click_challenge"), std::string("0"), std::string("fun_event")}));
        // Toast and panel exclude each other: locked gives the toast alone, unlocked the panel
        // alone. The click is reported to the host either way.
        EXPECT_EQ(Shown("ToastPop"), c.toast != nullptr);
        EXPECT_EQ(Shown("ChallengeUI/Challenge"), c.toast == nullptr);
        EXPECT_EQ(game->isShowChallenge, c.toast == nullptr);
        if (c.toast) {
            EXPECT_EQ(Text("ToastPop"), c.toast);
        }
    }
    // A total over both cases, so the locked tap must not have started the challenge music.
    EXPECT_EQ(Played("Sound/Challenge"), 1);
}

TEST_F(MainUITest, ToastFadesInHoldsFadesOutAndASecondOneStartsAgain) {
    Open();
    engine::Image* box = menu->ToastPop.Get();
    engine::Text* text = box->gameObject().GetComponentInChildren<engine::Text>(true);
    menu->ShowToast("one");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(box->color.a, 1);
    EXPECT_FLOAT_EQ(text->color.a, 1);
    Seconds(0.5f);
    menu->ShowToast("two");  // half-way through the first one's hold
    EXPECT_EQ(text->text, "two");
    // A toast lasts more than 1.6 and less than 2.1 seconds. The first began 1 second earlier and
    // would end at most 1.1 seconds after the second starts, so if its timer were still running
    // the box would be hidden by now.
    Seconds(1.6f);
    EXPECT_TRUE(box->gameObject().activeSelf()) << "the second toast keeps its own full time";
    Seconds(0.5f);
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(box->color.a, 0);
}

TEST_F(MainUITest, NewRunStoresFourOfEachPropAndTheRunsAllowance) {
    struct Case {
        const char* name;
        bool fromKeepPop;
    };
    for (const Case& c : {Case{"play button", false}, Case{"declined continue", true}}) {
        SCOPED_TRACE(c.name);
        // A fresh store for the second case, so that the four props written by the first cannot
        // pass for its own.
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        SaveRun(7);
        if (!game) {
            ASSERT_TRUE(Boot());
        }
        game = GameInstance::instance;
        // The game instance outlives the scenes and is shared by both cases, so its counters are
        // put back by hand. Otherwise the values checked below could be left over from the first
        // case.
        game->Level = game->BullNum = game->getGunTimes = 0;
        game->canRelive = true;
        game->Secord = 77;  // left over from a run abandoned through the HUD's settings
        game->bonusBull = game->CanGetBoomNum = game->CanGetInfiniteBullNum = game->CanGetLaserNum = 0;
        ASSERT_TRUE(world.LoadSceneNow("Main"));
        menu = engine::FindObjectOfType<MainUI>();
        Frame();
        host->calls.clear();
        if (c.fromKeepPop) {
            Tap("Buttons/ContinueButton");
            EXPECT_TRUE(Shown("KeepPop"));
            // Reading with a default of true means that false can come only from a stored value; a
            // key that was merely absent would fail here.
            EXPECT_FALSE(PlayerSaver::GetBool(PlayerSaver::CANLOADGAME, true))
                << "cleared as soon as it asks";
            Tap("KeepPop/Panel/NoKeepButton");
        } else {
            Tap("Buttons/PlayButton");
        }
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
        // Two numbers are at work: four of each prop are stored as stock, while the run's
        // allowance checked below is two of each.
        for (const auto& key : {PlayerSaver::BOOMNUM, PlayerSaver::INFINTEBULLNUM, PlayerSaver::LASERNUM})
            EXPECT_EQ(PlayerSaver::GetInt(key), 4) << key;
        EXPECT_EQ(game->bonusBull, 2);
        EXPECT_EQ(game->CanGetBoomNum, 2);
        EXPECT_EQ(game->CanGetInfiniteBullNum, 2);
        EXPECT_EQ(game->CanGetLaserNum, 2);
        EXPECT_TRUE(HostHeard({std::string("click_classic"), std::string("0"), std::string("fun_event")}));
        // Nothing of the saved run comes back.
        EXPECT_EQ(game->Level, 0);
        // Pressing play leaves the old score where it was; the 77 is still there when the play
        // scene is active.
        EXPECT_EQ(game->Secord, 77);
        EXPECT_EQ(game->BullNum, 0);
        EXPECT_EQ(game->getGunTimes, 0);
        EXPECT_TRUE(game->canRelive);
        hud.Clear();
        RuleOfThePlayScene();
        // A new run opens with the intro and no level card. A continued run does just the
        // opposite, as the next test checks.
        EXPECT_EQ(hud.Count("SetAnimatorBool GameOne true"), 1);
        EXPECT_EQ(hud.CountStarting("NextLevelAnim"), 0);
    }
}

TEST_F(MainUITest, ContinuingLandsOnTheSavedLevelsCard) {
    // The low indices are the edge: for 0 the level has to be set to -1 for a moment.
    for (int saved : {7, 1, 0}) {
        SCOPED_TRACE("saved level index " + std::to_string(saved));
        SaveRun(saved);
        if (!game) {
            ASSERT_TRUE(Boot());
        }
        game = GameInstance::instance;
        ASSERT_TRUE(world.LoadSceneNow("Main"));
        menu = engine::FindObjectOfType<MainUI>();
        Frame();
        ASSERT_TRUE(Shown("Buttons/ContinueButton"));
        Tap("Buttons/ContinueButton");
        EXPECT_FALSE(PlayerSaver::GetBool(PlayerSaver::CANLOADGAME, true));
        Frame();
        EXPECT_FALSE(Shown("Buttons/ContinueButton"));
        host->calls.clear();
        Tap("KeepPop/Panel/YesKeepButton");
        EXPECT_TRUE(HostHeard({std::string("click_classic"), std::string("0"), std::string("fun_event")}));
        // One below the saved index, because the end of the card moves on by one: 7 is loaded as 6
        // and becomes 7 again, and 0 is loaded as -1 and becomes 0.
        EXPECT_EQ(game->Level, saved - 1);
        EXPECT_EQ(game->Secord, 1234);
        EXPECT_EQ(game->getGunTimes, 2);
        EXPECT_EQ(game->getBullTimes, 3);
        EXPECT_EQ(game->CanGetBoomNum, 2);  // the run's allowance replaces the saved counters
        EXPECT_EQ(game->bonusBull, 2);
        EXPECT_FALSE(game->canRelive);

        hud.Clear();
        GameRule* rule = RuleOfThePlayScene();
        EXPECT_EQ(hud.Count("SetAnimatorBool GameOne true"), 0) << "a resumed run never replays the intro";
        ASSERT_EQ(hud.CountStarting("NextLevelAnim"), 1);
        // The card gets the bullets of the saved level's row, not of the row one lower that Level
        // points to at this moment.
        EXPECT_EQ(hud.Count("NextLevelAnim " + std::to_string(game->date->stagetables[saved].getBullet)), 1);
        // While the card shows, the stored snapshot stays the saved level's.
        Seconds(2);
        EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::LASTLEVEL), saved);
        // With 7 saved, Level is 6 here and 6 + 2 = 8, the saved level counted from one.
        EXPECT_EQ(game->Level + 2, saved + 1) << "the card announces the saved level as the player counts";
        rule->NextLevel();  // the card's end
        EXPECT_EQ(game->Level, saved);
        EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::LASTLEVEL), saved);
        // The mark of a resumed run is used up by the first card, so the levels that follow are
        // not taken for a resume.
        EXPECT_FALSE(game->resumedRun);
        game->BackToMain();
        Frame();
    }
}

TEST_F(MainUITest, EveryTapClicksAndLeavesABulletHoleThatGoesAfterItsTime) {
    Open();
    // Taken after the menu is open, so that only the taps below are counted.
    const int clicks = Played(MainUI::ClickSound);
    TapAt({200, 1450});         // the bare menu
    Tap("IconRow/RateButton");  // a button
    TapAt({900, 300}, 1);       // a second finger alone is a touch, not the mouse
    EXPECT_EQ(Played(MainUI::ClickSound) - clicks, 3);
    auto holes = Holes();
    // All three are still there because three taps take just six frames, a twentieth of a second.
    ASSERT_EQ(holes.size(), 3u);
    // This local hides the fixture's world for the rest of the test; Frame is a member and still
    // steps the fixture's.
    engine::Vec3 world = engine::Camera::main()->ScreenToWorldPoint({200, 1450, 0});
    EXPECT_NEAR(holes[0]->transform().Position().x, world.x, 1e-4);
    EXPECT_NEAR(holes[0]->transform().Position().y, world.y, 1e-4);
    EXPECT_EQ(host->Methods().back(), "rate");
    Seconds(1);
    EXPECT_TRUE(Holes().empty());

    // Over an open panel a tap still clicks, but leaves no hole on the panel.
    menu->ShowSetting();
    Frame();
    TapAt({540, 960});
    // The count runs on from the three taps above, so this one makes four.
    EXPECT_EQ(Played(MainUI::ClickSound) - clicks, 4);
    EXPECT_TRUE(Holes().empty());
}

TEST_F(MainUITest, SwitchesFlipSaveAsOneOrZeroAndChangeTheirFaces) {
    Open();
    Tap("IconRow/SettingButton");
    EXPECT_EQ(host->Methods().back(), "ShowBinnerBigAd");
    // Pointers to members let one loop drive all three switches: the key in the store, the sprites
    // for on and off, and the image that shows one of them.
    struct Case {
        const char* button;
        std::string key;
        engine::SpriteRef MainUI::*on;
        engine::SpriteRef MainUI::*off;
        engine::Ref<engine::Image> MainUI::*face;
    };
    for (const Case& c :
         {Case{"SoundButton", PlayerSaver::SOUND, &MainUI::soundOpen, &MainUI::soundClose,
               &MainUI::soundImage},
          Case{"BGMButton", PlayerSaver::MUSIC, &MainUI::BGMOpen, &MainUI::BGMClose, &MainUI::BGMImage},
          Case{"VibrateButton", "vibrate", &MainUI::vibrateOpen, &MainUI::vibrateClose,
               &MainUI::vibrateImage}}) {
        SCOPED_TRACE(c.button);
        // Nothing is stored yet, so the switches begin switched on: the first tap turns one off
        // and saves 0, the second turns it on again and saves 1.
        Tap(std::string("SettingPop/Panel/") + c.button);
        // The switch beside the icon shows the state by its knob's side.
        auto* knob =
            Find(std::string("SettingPop/Panel/") + c.button + "/Switch")->GetComponent<engine::Image>();
        // The default of -1 tells a key that was not written apart from a stored 0.
        EXPECT_EQ(engine::Prefs::Current().GetInt(c.key, -1), 0);
        EXPECT_EQ((menu->*c.face)->sprite.path, (menu->*c.off).path);
        EXPECT_EQ(knob->sprite.path, "Sprites/UI/switch_off");
        Tap(std::string("SettingPop/Panel/") + c.button);
        EXPECT_EQ(engine::Prefs::Current().GetInt(c.key, -1), 1);
        EXPECT_EQ((menu->*c.face)->sprite.path, (menu->*c.on).path);
        EXPECT_EQ(knob->sprite.path, "Sprites/UI/switch_on");
    }
    EXPECT_TRUE(GameSound::Instance->canPlayOnShot);
    EXPECT_TRUE(GameSound::Instance->canPlayBackGround);
    EXPECT_TRUE(GameSound::Instance->audioSource->IsPlaying()) << "the music came back on";
    // One start when the menu opened with the music on, and one when the switch came back on.
    EXPECT_EQ(Played("Sound/Bgm"), 2);
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "the menu is not frozen";
    Tap("SettingPop/Panel/CloseSettingButton");
    EXPECT_FALSE(Shown("SettingPop"));
    // Opening the settings told the host to show its big ad, and closing them has to be told too.
    EXPECT_EQ(host->Methods().back(), "CloseBigBinner");

    // The desktop's own settings take the pop-up's place; back closes them, not the menu.
    menu->ShowSetting();
    Frame();
    Tap("SettingPop/Panel/MoreSettingsButton");
    EXPECT_FALSE(Shown("SettingPop"));
    ASSERT_TRUE(Shown("Settings/Backdrop"));
    Back();
    EXPECT_FALSE(Shown("Settings/Backdrop"));
    EXPECT_FALSE(Shown("ExitPanel"));
}

TEST_F(MainUITest, AnImportFromTheMenuReloadsItWithTheCarriedSavesAndThePanelStillOpen) {
    namespace fs = std::filesystem;
    // The random number keeps test runs that share the temp folder from using the same file.
    const fs::path file =
        fs::temp_directory_path() / ("zan-menu-saves-" + std::to_string(std::random_device{}()));
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before the import reads it.
    std::ofstream(file)
        << R"({"format": "zantrope-saves", "version": 1, "values": {"BESTSCORD": 777, "SOUND": 0}})";
    SavesFile::SetPlace(file);
    Open();
    menu->ShowSetting();
    Frame();
    Tap("SettingPop/Panel/MoreSettingsButton");
    Tap("Settings/Backdrop/Panel/SavesRow/Import");
    Frame();
    // The import has loaded the scene again, so the old menu pointer is no longer good.
    menu = engine::FindObjectOfType<MainUI>();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->HightScord->text.find("777"), std::string::npos) << menu->HightScord->text;
    // The imported SOUND of 0 has to reach the running sound object, not just the store.
    EXPECT_FALSE(GameSound::Instance->canPlayOnShot);
    EXPECT_TRUE(Shown("Settings/Backdrop"));
    EXPECT_TRUE(Shown("Settings/SavesToast"));
    EXPECT_EQ(Text("Settings/SavesToast"), "Saves imported from:\n" + file.string());
    SavesFile::SetPlace({});
    fs::remove(file);
}

TEST_F(MainUITest, TheBoardOffersTheKeptBestRunAndSaysWhenItCannotBePlayed) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("zan-menu-run-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    // The store is opened from a file here because the recording of the best run is looked for in
    // the folder that holds the prefs file. The recording is written to that same folder below.
    engine::Prefs::SetCurrent(engine::Prefs::OpenFile(folder / "prefs.db"));
    Open();
    menu->ShowLeaderboard(R"({"scores": []})");
    Frame();
    EXPECT_FALSE(Shown("LeaderboardPanel/Panel/WatchBestRunButton"));  // nothing kept yet
    menu->CloseLeaderboard();

    // The text breaks off in the middle of a value. The button is offered because the file is
    // there; that it cannot be read comes out when it is tapped.
    std::ofstream(folder / BestRun::FileName) << R"({"format": "zantrope-run", "version": 1, "score": )";
    ASSERT_TRUE(world.LoadSceneNow("Main"));
    menu = engine::FindObjectOfType<MainUI>();
    Frame();
    menu->ShowLeaderboard(R"({"scores": []})");
    Frame();
    ASSERT_TRUE(Shown("LeaderboardPanel/Panel/WatchBestRunButton"));
    EXPECT_EQ(Text("LeaderboardPanel/Panel/WatchBestRunButton"), "Watch best run");
    // The keys reach it as well as a finger.
    bool reached = false;
    // Steps the focus forward at most twenty times, so the test does not depend on the button's
    // exact place in the order and still ends if it is never reached.
    for (int i = 0; i < 20 && !reached; ++i) {
        input->Push({engine::InputEventType::Navigate, static_cast<int>(engine::NavDirection::Next), {}, {}});
        Frame();
        const engine::Selectable* at = engine::UiSystem::Current()->Focused();
        reached = at && at->gameObject().name == "WatchBestRunButton";
    }
    EXPECT_TRUE(reached);

    Tap("LeaderboardPanel/Panel/WatchBestRunButton");
    // A recording that cannot be played must leave the player in the menu, with the board closed
    // and a toast saying why.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    EXPECT_FALSE(Shown("LeaderboardPanel"));
    EXPECT_TRUE(Shown("ToastPop"));
    EXPECT_EQ(Text("ToastPop"), "The best run's recording cannot be played");
    EXPECT_TRUE(log.Contains((folder / BestRun::FileName).string() + ": byte ")) << log.Text();
    // The store is let go before its folder is removed, as its file lies inside.
    engine::Prefs::SetCurrent(nullptr);
    fs::remove_all(folder);
}

TEST_F(MainUITest, LeaderboardShowsTheDesktopsLocalTopTen) {
    zantrope::DesktopHost::Options options;
    // The host answers through a named object and method, so it has to be given the ones
    // PlexaCallAndroid listens on, or the board would not come back to the menu.
    options.callbackObject = PlexaCallAndroid::ObjectName;
    options.leaderboardMethod = PlexaCallAndroid::LeaderboardCallback;
    auto desktop = std::make_unique<zantrope::DesktopHost>(options);
    // Kept before ownership moves to the current host, so that the test can still add scores to
    // the board.
    zantrope::DesktopHost* board = desktop.get();
    UseHost(std::move(desktop));
    Open();

    Tap("IconRow/LeaderboardButton");
    Frame();  // the board comes back as a host message
    ASSERT_TRUE(Shown("LeaderboardPanel"));
    EXPECT_TRUE(Shown("LeaderboardPanel/Panel/Empty"));
    Tap("LeaderboardPanel/Panel/CloseLeaderboardButton");
    EXPECT_FALSE(Shown("LeaderboardPanel"));

    const auto day = std::chrono::sys_days{std::chrono::year{2026} / 12 / 1};
    // Every third one played with the relaxed assist: its row says so.
    for (int i = 1; i <= 12; ++i) board->Board().Add(i * 100, day + std::chrono::days{i}, i % 3 == 0);
    Tap("IconRow/LeaderboardButton");
    Frame();
    EXPECT_FALSE(Shown("LeaderboardPanel/Panel/Empty"));
    for (int rank = 1; rank <= 10; ++rank) {
        const std::string row = "LeaderboardPanel/Panel/List/Score" + std::to_string(rank);
        ASSERT_TRUE(Shown(row)) << row;
        EXPECT_EQ(Text(row + "/Rank"), std::to_string(rank));
        // Rank r is entry 13 - r: rank 1 is entry 12 with 1200 and rank 10 is entry 3 with 300.
        // Both numbers divide by three, so both rows carry the mark.
        EXPECT_EQ(Text(row + "/Score"), std::to_string((13 - rank) * 100));
        EXPECT_EQ(Text(row + "/Mark"), (13 - rank) % 3 == 0 ? "relaxed" : "") << row;
    }
    EXPECT_EQ(Text("LeaderboardPanel/Panel/List/Score1/Date"), "2026-12-13");
    EXPECT_FALSE(Shown("LeaderboardPanel/Panel/List/Score11"));
    // Back closes the board, not the menu.
    Back();
    EXPECT_FALSE(Shown("LeaderboardPanel"));
    EXPECT_FALSE(Shown("ExitPanel"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();

    // A board that cannot be read is said in the log and shows as empty.
    PlexaCallAndroid::instance->javaCallOnLeaderboard("{\"scores\": 3");
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_TRUE(Shown("LeaderboardPanel/Panel/Empty"));
}

TEST_F(MainUITest, SmokeShowsItsNineFramesAndSaysSoWhenFramesAreMissing) {
    Open();
    engine::Image* smoke = menu->BullSmokeImage.Get();
    // The menu may already be running a smoke of its own, and two at once would both change the
    // image.
    menu->StopAllCoroutines();
    menu->StartCoroutine(menu->BullSmokeTimer());
    for (int i = 0; i < MainUI::SmokeFrames; ++i) {
        // Checked before any time passes: the first sprite has to be set as soon as the coroutine
        // starts, and each later one after another menu->time.
        EXPECT_EQ(smoke->sprite.path, menu->sprites[i].path) << "frame " << i;
        Seconds(menu->time);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();

    // With four sprites left the animation has to stop on index 3 and say so in the log, rather
    // than reach past the end of the list.
    menu->sprites.resize(4);
    menu->StartCoroutine(menu->BullSmokeTimer());
    Seconds(1);
    EXPECT_EQ(smoke->sprite.path, menu->sprites[3].path);
    EXPECT_TRUE(log.Contains("the smoke needs 9 frames in sprites, it has 4")) << log.Text();
}

}  // namespace

namespace {

// The daily entry starts the day's run as a classic one, apart from the classic saves.
TEST_F(MainUITest, TheDailyEntryStartsTheDaysRunAndKeepsTheSavedClassicRun) {
    // Pinned so that the run and the streak do not depend on the day the test is run; the pin is
    // taken off again at the end.
    DailyChallenge::PinDate(CalendarDay::Parse("2027-01-02"));
    SaveRun(7);
    Open();
    EXPECT_EQ(Text("MenuExtras/Entry/DailyButton/Line"), "Today's best: 0   Streak: 0");
    // Kept for comparison: the daily run swaps in a level table of its own, and going back to the
    // menu has to put this one back.
    const auto shipped = game->date;
    Tap("MenuExtras/Entry/DailyButton");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_TRUE(game->isDaily);
    EXPECT_NE(game->date, shipped);
    EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::BOOMNUM), 4);
    EXPECT_TRUE(HostHeard({std::string("click_daily"), std::string("0"), std::string("fun_event")}));
    GameRule* rule = RuleOfThePlayScene();
    // Starting a level is driven once more by hand, and even then the daily run must not write
    // over the classic snapshot, whose level is still 7.
    rule->init();
    EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::LASTLEVEL), 7) << "the classic run's snapshot stays";
    EXPECT_TRUE(PlayerSaver::GetBool(PlayerSaver::CANLOADGAME, false));

    game->BackToMain();
    Frame();
    Frame();  // the menu's first frame
    EXPECT_FALSE(game->isDaily);
    EXPECT_EQ(game->date, shipped);
    // The streak has gone from 0 to 1 although the best is still 0, so a day counts without any
    // points scored.
    EXPECT_EQ(Text("MenuExtras/Entry/DailyButton/Line"), "Today's best: 0   Streak: 1");
    DailyChallenge::PinDate(std::nullopt);
}

TEST_F(MainUITest, TheAchievementsPanelPagesThroughEveryEntryAndBackClosesOnlyIt) {
    const std::vector<AchievementDef>& book = Achievements::Book();
    ASSERT_GT(book.size(), 10u);
    // Unlocks the second entry before the menu opens, which gives the 1 in the count below.
    PlayerSaver::SaveBool(Achievements::UnlockKey(book[1].id), true);
    Open();
    Tap("MenuExtras/Entry/AchievementsButton");
    ASSERT_TRUE(Shown("MenuExtras/AchievementsPanel"));
    EXPECT_EQ(Text("MenuExtras/AchievementsPanel/Panel/Count"), "1 / " + std::to_string(book.size()));
    std::vector<std::string> seen;
    // Two pages have to hold the whole book. If the book outgrows them, the size check below fails
    // and this loop needs another round.
    for (int page = 0; page < 2; ++page) {
        Frame();
        // Rows of the page before may still hang in the list while they are being destroyed, and
        // counting them would put entries in twice.
        for (auto& row : Find("MenuExtras/AchievementsPanel/Panel/List")->Children())
            if (row->activeSelf() && !row->IsDestroying()) seen.push_back(row->name);
        Tap("MenuExtras/AchievementsPanel/Panel/NextButton");
    }
    ASSERT_EQ(seen.size(), book.size());
    for (size_t i = 0; i < book.size(); ++i) EXPECT_EQ(seen[i], "Achievement_" + book[i].id);
    // Next was pressed on the last page as well, and the second entry is looked for again here, so
    // paging has to come round to the first page.
    const auto* medal = Find("MenuExtras/AchievementsPanel/Panel/List/Achievement_" + book[1].id + "/Medal");
    ASSERT_NE(medal, nullptr);

    Back();
    EXPECT_FALSE(Shown("MenuExtras/AchievementsPanel"));
    EXPECT_FALSE(Shown("ExitPanel")) << "back closed the panel only";
    // With the panel gone, the same key reaches the exit panel again.
    Back();
    EXPECT_TRUE(Shown("ExitPanel"));
}

}  // namespace
