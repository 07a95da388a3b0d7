/*
 * Drives the pause screen of a loaded scene with queued input events and focus changes, and checks
 * that the static Pause::isPause flag, the panel and engine::Time::timeScale move together. Back
 * and Tap push events and step the world, so a press has acted when the helper returns. The flag
 * can outlive a scene but not a world, so set-up dirties it before loading and the last test looks
 * at both ends of a world's life. The keep-awake test builds its own world and puts the shared
 * statics back itself.
 */
#include "engine/app/AppFocus.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/DisplaySettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arena/Roulette.h"
#include "game/state/Boot.h"
#include "game/ui/Pause.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zantrope;

namespace {

// Stands in for the window: keeps each keep-awake wish it is told.
class AwakeWindow : public engine::DisplayWindow {
public:
    void SetVsync(bool, int) override {}
    void SetFullscreen(bool) override {}
    bool IsFullscreen() const override { return false; }
    // Keeps repeats as well, so a wish sent twice in a row would show as an extra entry.
    void SetKeepAwake(bool on) override { wishes.push_back(on); }
    std::vector<bool> wishes;
};

// The shipped "Menu" scene with its pause screen, driven through the real input path.
class PauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        ASSERT_TRUE(Boot()) << log.Text();
        input = static_cast<engine::InputSystem*>(&world.AddSystem(std::make_unique<engine::InputSystem>()));
        Pause::isPause = true;  // left over from an earlier scene: set-up must clear it
        engine::Time::timeScale = 0;
        ASSERT_TRUE(world.LoadSceneNow("Menu")) << log.Text();
        pause = engine::FindObjectOfType<Pause>();
        ASSERT_NE(pause, nullptr);
        ASSERT_TRUE(pause->pausePanel);
        Frame();
    }
    void Frame() { world.Step(1.0f / 120); }
    // Works while timeScale is 0 too: the step still delivers input, which is what lets a second
    // Back resume.
    void Back() {
        input->Push({engine::InputEventType::Back, 0, {}, {}});
        Frame();
    }
    // Taps the middle of a panel element the way a finger would.
    void Tap(const char* path) {
        engine::Transform* t = pause->pausePanel->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        engine::UiRect r = t->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
        // Input counts y from the other edge than CanvasRect, hence the mirroring at the reference
        // height; x stays as it is.
        engine::Vec2 at{r.Center().x, engine::kReferenceHeight - r.Center().y};
        input->Push({engine::InputEventType::Down, 0, at, {}});
        Frame();
        input->Push({engine::InputEventType::Up, 0, at, {}});
        Frame();
    }
    // Flag, panel and clock must agree; a pause that left one of them behind would fail here.
    void ExpectPaused(bool paused) {
        EXPECT_EQ(Pause::isPause, paused);
        EXPECT_EQ(pause->pausePanel->activeInHierarchy(), paused);
        EXPECT_EQ(engine::Time::timeScale, paused ? 0.0f : 1.0f);
    }

    engine::LogCapture log;
    engine::World world;
    engine::InputSystem* input = nullptr;
    Pause* pause = nullptr;
};

TEST_F(PauseTest, BackKeyTogglesThePanelAndTheResumeButtonCloses) {
    ExpectPaused(false);
    Back();
    ExpectPaused(true);
    Back();
    ExpectPaused(false);

    Back();
    Tap("Panel/Resume");
    ExpectPaused(false);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
}

TEST_F(PauseTest, PanelShowsItsWordsInTheCurrentLanguage) {
    Back();
    Frame();  // texts translate as they start
    auto text = [&](const char* path) {
        return pause->pausePanel->transform().Find(path)->gameObject().GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(text("Panel/Title"), "PAUSED");
    EXPECT_EQ(text("Panel/Resume/Label"), "RESUME");
    EXPECT_EQ(text("Panel/Menu/Label"), "Back to menu");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(PauseTest, FocusLossPausesAndFocusGainDoesNotResume) {
    engine::AppFocus::Changed(false);
    ExpectPaused(true);
    // A second loss while paused must leave it paused; a handler that toggled would resume here.
    engine::AppFocus::Changed(false);
    engine::AppFocus::Changed(true);
    Frame();
    ExpectPaused(true);

    // Once the scene is gone nobody is left listening.
    Back();
    // The Back above resumed first, so the flag is false as the scene goes. Leaving while paused
    // can keep it set, as the menu button test shows, and the check below could then not tell a
    // stray listener from that.
    ASSERT_TRUE(world.LoadSceneNow("Main"));
    engine::AppFocus::Changed(false);
    engine::AppFocus::Changed(true);
    EXPECT_FALSE(Pause::isPause);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(PauseTest, WheelStandsStillWhilePaused) {
    auto* wheel = engine::FindObjectOfType<Roulette>();
    ASSERT_NE(wheel, nullptr);
    wheel->GameIsStart = true;
    wheel->complexRotation = true;
    // Equal limits leave nothing to chance: the speed comes out as 2 and the time as 10 whatever
    // is drawn.
    wheel->minRotationSpeed = wheel->maxRotationSpeed = 2;
    wheel->minRotationTime = wheel->maxRotationTime = 10;
    wheel->maxAcceleration = 1;
    Frame();
    Frame();
    const float turning = wheel->transform().localRotation;
    EXPECT_NE(turning, 0.0f);

    Back();
    // Read after Back's own frame, in which the wheel may still have turned before the pause took
    // hold; the 30 frames after it must not move the wheel.
    const float paused = wheel->transform().localRotation;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(wheel->transform().localRotation, paused);

    Back();
    Frame();
    EXPECT_GT(wheel->transform().localRotation, paused);
}

TEST_F(PauseTest, MenuButtonLoadsMainWithTimeRunningAndTheFlagStillSet) {
    Back();
    Tap("Panel/Menu");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    // Time runs again although the flag stays set, so on this path the two part and ExpectPaused
    // would not fit.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(Pause::isPause);  // the next scene with a pause screen clears it

    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    EXPECT_FALSE(Pause::isPause);
}

TEST(ScreenAwakeTest, LitWhileALevelPlaysNotWhilePausedNorInTheMenu) {
    engine::LogCapture log;
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    AwakeWindow window;
    engine::DisplaySettings::Attach(&window);
    {
        // This world ends before the wishes are compared, so a wish sent while it comes down would
        // count too; Main has let go by then and none is expected.
        engine::World world;
        ASSERT_TRUE(Boot()) << log.Text();
        world.Step(1.0f / 120);
        EXPECT_FALSE(engine::DisplaySettings::KeepAwake());

        ASSERT_TRUE(world.LoadSceneNow("Menu")) << log.Text();
        world.Step(1.0f / 120);
        EXPECT_TRUE(engine::DisplaySettings::KeepAwake());
        Pause* pause = engine::FindObjectOfType<Pause>();
        ASSERT_NE(pause, nullptr);
        pause->OnPause();
        world.Step(1.0f / 120);
        EXPECT_FALSE(engine::DisplaySettings::KeepAwake());
        pause->NotPause();
        world.Step(1.0f / 120);
        EXPECT_TRUE(engine::DisplaySettings::KeepAwake());

        // Going from level to level shows in the list as false then true: Menu's hold ends before
        // Challenge's begins. In order the entries are attach, Menu, pause, resume, this pair, and
        // Main.
        ASSERT_TRUE(world.LoadSceneNow("Challenge")) << log.Text();
        world.Step(1.0f / 120);
        EXPECT_TRUE(engine::DisplaySettings::KeepAwake());
        ASSERT_TRUE(world.LoadSceneNow("Main")) << log.Text();
        world.Step(1.0f / 120);
        EXPECT_FALSE(engine::DisplaySettings::KeepAwake());
    }
    // Attaching hands the window the wish as it stands; each level holds it, a pause and the
    // menu let it go.
    EXPECT_EQ(window.wishes, (std::vector<bool>{false, true, false, true, false, true, false}));
    // The window is a local of this test, so it is detached before it goes; the statics below are
    // reset for the tests that follow.
    engine::DisplaySettings::Detach(&window);
    Pause::isPause = false;
    engine::Time::timeScale = 1;
    engine::Prefs::SetCurrent(nullptr);
}

}  // namespace

TEST(PauseFlagTest, OutlivesAScenesPauseScreenButNotTheWorld) {
    Pause::isPause = true;  // left over from before any world
    {
        engine::World world;
        // Building the world clears the flag by itself, with no scene loaded.
        EXPECT_FALSE(Pause::isPause);
        Pause::isPause = true;  // "to menu" leaves it set for the next scene
    }
    EXPECT_FALSE(Pause::isPause);
}
