// The challenge result panel from its real template, the chapter-passed mark and the
// fort's health bar.
#include "engine/app/Host.h"
#include "engine/app/private/RecordingHost.h"
#include "engine/audio/Audio.h"
#include "engine/audio/private/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/GameInstance.h"
#include "game/state/GameSound.h"
#include "game/ui/challenge/HeathBarControl.h"
#include "game/ui/challenge/PassedControl.h"
#include "game/ui/challenge/WinControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace zantrope;
using engine::AudioRequest;

namespace {

// Builds the panel as the game finds it: under a canvas, with the sound player, game state and
// bridge objects in the scene. Members are destroyed in reverse order, so the world goes first and
// the log still captures what its objects say on the way out.
class WinControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences, audio and host are replaced before the first object is created, so
        // components that reach for them while starting get the in-memory and recording ones.
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        audio = &engine::Audio::UseRecording();
        engine::Host::SetCurrent(std::make_unique<engine::RecordingHost>());
        engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
        engine::GameObject::Create(PlexaCallAndroid::ObjectName)->AddComponent<PlexaCallAndroid>();
        engine::Instantiate(engine::Resources::Load("Prefab/GameSound"));
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* made = engine::Instantiate(engine::Resources::Load("Prefab/UI/GameWin"), canvas);
        ASSERT_NE(made, nullptr);
        panel = made->GetComponent<WinControl>();
        ASSERT_NE(panel, nullptr);
        // A HUD created after the panel, as the rule creates its HUD.
        engine::GameObject::Create("HUD", canvas)->AddComponent<engine::RectTransform>();
        // Gives the new components their first frame before a test touches them.
        Frames(1);
    }
    // A fixed step of 1/120 second, so 120 frames make one second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 120);
    }
    // Counts over the requests recorded so far, not just those still sounding, so a clip started
    // twice is noticed even if the first play has ended.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const AudioRequest& r : audio->Requests())
            if (r.kind == AudioRequest::Kind::Play && r.clip == clip) ++n;
        return n;
    }
    // Takes a looping voice for music; a one-shot sound such as the result jingle does not count.
    bool MusicPlaying() const {
        auto voices = audio->Playing();
        return std::any_of(voices.begin(), voices.end(), [](const AudioRequest& r) { return r.loop; });
    }

    engine::LogCapture log;
    engine::World world;
    engine::RecordingAudioBackend* audio = nullptr;
    engine::GameObject* canvas = nullptr;
    WinControl* panel = nullptr;
};

// What a win or a loss must look and sound like. The rays are judged by the alpha of their image,
// not by whether the object is active.
struct Outcome {
    bool win;
    const char* ribbon;
    const char* sound;
    bool raysShown;
};

class WinControlOutcomeTest : public WinControlTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(WinControlOutcomeTest, DressesThePanelStopsTheMusicAndPlaysItsSoundOnce) {
    const Outcome& c = GetParam();
    // Music has to be running first, or finding silence after ShowControl would prove nothing.
    GameSound::Instance->PlayBacksound("Sound/Challenge", true);
    ASSERT_TRUE(MusicPlaying());
    // Hidden beforehand so that the two outcomes differ: a win has to switch the button on, while
    // a loss must leave it off.
    panel->Continue->gameObject().SetActive(false);

    panel->ShowControl(c.win);
    Frames(2);

    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->binnertext->text, c.ribbon);
    EXPECT_FALSE(MusicPlaying());
    EXPECT_EQ(Plays(c.sound), 1);
    EXPECT_EQ(panel->LightImage->color.a > 0, c.raysShown);
    EXPECT_EQ(panel->CenterImage->sprite.path, (c.win ? panel->winCenter : panel->LoseCenter).path);
    EXPECT_EQ(panel->BinnerImage->sprite.path, (c.win ? panel->winBinner : panel->LoseBinner).path);
    EXPECT_EQ(panel->FlyImage->sprite.path, (c.win ? panel->winFly : panel->LoseFly).path);
    // A loss leaves the Continue button as it was; a win shows it.
    EXPECT_EQ(panel->Continue->gameObject().activeSelf(), c.win);
    // Drawn over the HUD that came after it.
    EXPECT_EQ(&canvas->Children().back()->transform(), &panel->gameObject().transform());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, WinControlOutcomeTest,
                         ::testing::Values(Outcome{false, "LOSE", "Sound/GameOver", false},
                                           Outcome{true, "SUCCESS", "Sound/ScoreTally", true}),
                         [](const auto& info) { return std::string(info.param.win ? "Win" : "Loss"); });

TEST_F(WinControlTest, RaysTurnOnlyOnceThePanelHasLanded) {
    panel->ShowControl(true);
    const float before = panel->light->transform().localRotation;
    // The frames make one second in all. The expected turn is 0.7 of a second at RaySpeed, which
    // leaves about 0.3 for the landing, when the rays stand still.
    Frames(120);  // the pop-in ends with RoteLight, then a second of turning
    EXPECT_TRUE(panel->canRote);
    EXPECT_NEAR(panel->light->transform().localRotation - before, WinControl::RaySpeed * 0.7f, 1.0f);
}

// What blocks further presses is a scene load waiting to happen, not the press itself. Continue
// loads nothing here and leaves the buttons working; Replay asks for a scene, and from then on the
// presses are ignored.
TEST_F(WinControlTest, APressThatLeavesTheSceneEndsThePanel) {
    int replays = 0, continues = 0, returns = 0;
    panel->ReplayAction = [&] {
        ++replays;
        engine::SceneManager::LoadScene("Challenge");
    };
    panel->ContinueAction = [&] { ++continues; };  // the last catalogue row: nothing to load
    panel->ReturnAction = [&] {
        ++returns;
        engine::SceneManager::LoadScene("Main");
    };
    panel->ShowControl(true);
    panel->AddButtonListener();
    panel->AddButtonListener();  // wired again: still one listener a button

    panel->Continue->Click();
    // This is where a doubled listener would show: Continue leaves nothing pending that could stop
    // a second call, so the count would be 2.
    EXPECT_EQ(continues, 1);
    EXPECT_FALSE(panel->ActionTaken());  // nothing left the scene: the other buttons still work

    panel->Replay->Click();
    panel->Replay->Click();
    panel->Return->Click();
    panel->Continue->Click();
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(continues, 1);
    // No frame has run since the clicks, so the load is still waiting. Had Return got through, it
    // would have asked for "Main".
    EXPECT_EQ(world.PendingSceneLoad(), "Challenge");
}

TEST_F(WinControlTest, SkipRunsItsActionOnceAfterTheVideo) {
    int skips = 0;
    panel->SkipAction = [&] {
        ++skips;
        engine::SceneManager::LoadScene("Challenge");
    };
    panel->ShowControl(false);
    panel->AddButtonListener();
    // Switched on by hand, so the test does not depend on whether a loss shows this button.
    panel->Skip->gameObject().SetActive(true);
    panel->Skip->Click();
    panel->Skip->Click();
    // No frame is stepped after the clicks, so with the recording host the video's answer arrives
    // within the first click. The scene load it asks for then stops the second.
    EXPECT_EQ(skips, 1);
}

TEST_F(WinControlTest, ToastShowsTheTextAsGivenAndHidesAfterTwoFades) {
    panel->ShowControl(true);
    panel->ShowToast("Level_not_unlocked");
    engine::Image* toast = panel->ToastPop.Get();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->gameObject().activeSelf());
    // The text must come out exactly as passed in, even when it looks like a lookup key.
    EXPECT_EQ(toast->gameObject().GetComponentInChildren<engine::Text>(true)->text, "Level_not_unlocked");
    // Half a second in, the toast is at full strength. The 70 frames after that bring the total to
    // 130, just over a second, by when it has faded out and switched itself off.
    Frames(60);
    EXPECT_NEAR(toast->color.a, 1, 0.05);
    Frames(70);
    EXPECT_FALSE(toast->gameObject().activeSelf());
}

TEST_F(WinControlTest, TheStarBurstsAboveTheCentrePicture) {
    panel->ShowControl(true);
    Frames(60);
    engine::Transform* star = panel->gameObject().transform().Find("ChallengeStar");
    ASSERT_NE(star, nullptr);
    auto* rect = star->gameObject().GetComponent<engine::RectTransform>();
    auto* centre = panel->CenterImage->gameObject().GetComponent<engine::RectTransform>();
    // StarRise times 100 gives the distance in canvas units. The absolute value leaves open which
    // way the y axis runs.
    EXPECT_NEAR(std::abs(rect->CanvasRect().Center().y - centre->CanvasRect().Center().y),
                WinControl::StarRise * 100, 1);
    // Last among the panel's children, and so drawn over the others.
    EXPECT_EQ(&panel->gameObject().Children().back()->transform(), star);
}

TEST_F(WinControlTest, DestroyedPanelForgetsItsActions) {
    panel->ContinueAction = [] {};
    panel->ReplayAction = [] {};
    // Called directly rather than by destroying the object, so the panel is still there to have
    // its actions read.
    panel->OnDestroy();
    EXPECT_FALSE(panel->ContinueAction);
    EXPECT_FALSE(panel->ReplayAction);
}

// ---- the chapter mark and the health bar ----

class ChallengeWidgetTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 120);
    }
    engine::LogCapture log;
    engine::World world;
};

TEST_F(ChallengeWidgetTest, PassedMarkRunsItsActionOnce) {
    engine::GameObject* go = engine::GameObject::Create("Passed");
    auto* mark = go->AddComponent<PassedControl>();
    mark->light = engine::GameObject::Create("Light", go);
    // Created outside the mark on purpose: the mark switches itself off at the end, and a child of
    // it would not be seen.
    engine::GameObject* passImage = engine::GameObject::Create("Pass");
    passImage->SetActive(false);
    mark->pass = passImage->AddComponent<engine::Image>();
    int runs = 0;
    mark->PassAction = [&] { ++runs; };

    mark->CanRote();
    Frames(120);
    // One second of turning, so the angle equals RaySpeed itself.
    EXPECT_NEAR(mark->light->transform().localRotation, PassedControl::RaySpeed, 0.5f);
    mark->AnimEnd();
    // The end of the animation is reported twice; the action must still run once.
    mark->AnimEnd();

    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(passImage->activeSelf());
    EXPECT_FALSE(mark->canrote);
}

TEST_F(ChallengeWidgetTest, HealthBarFadesOnlySegmentsItHas) {
    engine::GameObject* bar = engine::GameObject::Create("HeathBar");
    bar->AddComponent<engine::RectTransform>()->sizeDelta = {600, 80};
    auto* health = bar->AddComponent<HeathBarControl>();
    health->layoutGroup = bar->AddComponent<engine::HorizontalLayoutGroup>();
    engine::GameObject* segment = engine::GameObject::Create("Item", bar);
    segment->AddComponent<engine::RectTransform>()->sizeDelta = {40, 60};
    segment->AddComponent<engine::Image>();
    // The template is inactive, so the copies made from it have to be switched on one by one,
    // which the check after CreatHeathBar looks at.
    segment->SetActive(false);
    health->itemBar = segment;

    health->CreatHeathBar(3);
    ASSERT_EQ(health->images.size(), 3u);
    for (auto& image : health->images) EXPECT_TRUE(image->gameObject().activeSelf());

    // Three segments have indices 0 to 2, so 3 is the first one past the end. These calls must
    // neither crash nor start a fade.
    for (int item : {3, 7, -1}) health->Reduc(item);  // past the end: nothing
    health->Reduc(1);
    // Three quarters of a second is enough for the fade to finish: segment 1 is fully clear and
    // its neighbours are untouched.
    Frames(90);
    EXPECT_FLOAT_EQ(health->images[0]->color.a, 1);
    EXPECT_FLOAT_EQ(health->images[1]->color.a, 0);
    EXPECT_FLOAT_EQ(health->images[2]->color.a, 1);
}

}  // namespace
