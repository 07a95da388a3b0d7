// An achievement unlocked while a level plays keeps off the wheel until play pauses, then
// shows without covering the pausing panel's title or buttons.
#include "PlaySceneFixture.h"
#include "ScreenBoxes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/classic/GameRule.h"
#include "game/state/Boot.h"
#include "game/ui/AchievementToast.h"
#include "game/ui/Pause.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace zantrope;

namespace {

class AchievementBannerTest : public play_scene::PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        Load(0);
        Tap("GameStartButton");
        Frames(30);
        ASSERT_TRUE(rule->isGameing);
        engine::Instantiate(engine::Resources::Load(AchievementToast::TemplatePath));
        toast = AchievementToast::instance;
        ASSERT_NE(toast, nullptr);
    }
    void TearDown() override {
        engine::Letterbox::SetOutput(static_cast<int>(engine::kReferenceWidth),
                                     static_cast<int>(engine::kReferenceHeight));
        PlaySceneTest::TearDown();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 120 + 0.5f)); }
    // The name on the banner, empty while none is up.
    std::string Banner() const { return toast->box->activeSelf() ? toast->nameText->text : std::string(); }
    // Every banner seen, in order, over `s` seconds of frames.
    std::vector<std::string> Watch(float s) {
        std::vector<std::string> seen;
        for (int frame = 0; frame < static_cast<int>(s * 120); ++frame) {
            Frames(1);
            const std::string now = Banner();
            if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
        }
        return seen;
    }
    // The pieces of `root` named in `names` that the banner lies over.
    std::vector<std::string> Covered(engine::GameObject& root, const std::vector<std::string>& names) {
        const engine::UiRect banner = test_boxes::ScreenBox(*toast->box->GetComponent<engine::RectTransform>());
        std::vector<std::string> covered;
        for (const std::string& name : names) {
            engine::GameObject* piece = play_scene::Descendant(root, name);
            if (!piece) {
                ADD_FAILURE() << "no " << name << " under " << root.name;
                continue;
            }
            if (test_boxes::Overlap(banner, test_boxes::ScreenBox(*piece->GetComponent<engine::RectTransform>())))
                covered.push_back(name);
        }
        return covered;
    }

    AchievementToast* toast = nullptr;
};

TEST_F(AchievementBannerTest, AnUnlockInPlayWaitsForTheLevelCardAndShowsThereInOrder) {
    toast->Queue("First Glass");
    toast->Queue("Combo 10");
    EXPECT_EQ(Watch(5), std::vector<std::string>{}) << "shown over the wheel while the level plays";
    ASSERT_TRUE(rule->isGameing);

    rule->ToNextLevel();
    Seconds(0.3f);
    ASSERT_TRUE(Shown("NextLevelUi"));
    EXPECT_EQ(Banner(), "First Glass");
    EXPECT_EQ(Covered(*Find("NextLevelUi"), {"Header", "NextLevelText", "AddButtleText", "NextLevelButton"}),
              std::vector<std::string>{});
    // The card waits for its button, so both have their turn on it.
    EXPECT_EQ(Watch(8), (std::vector<std::string>{"First Glass", "Combo 10"}));
    EXPECT_EQ(Banner(), "");
}

// Going on to the next level takes the banner away at once; one barely seen comes back at
// the next pause, one that had time to be read does not.
TEST_F(AchievementBannerTest, PlayResumingTakesTheBannerAway) {
    const struct {
        const char* name;
        float upFor;  // seconds on the card before the player goes on
        bool again;   // shown again on the next card
    } cases[] = {{"barely seen", 0.1f, true}, {"read", 1.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toast->Queue(c.name);
        Seconds(0.5f);
        rule->ToNextLevel();
        Seconds(c.upFor);
        ASSERT_EQ(Banner(), c.name);
        Tap("NextLevelButton");
        Frames(1);
        ASSERT_TRUE(rule->isGameing);
        EXPECT_EQ(Banner(), "");
        EXPECT_EQ(Watch(3), std::vector<std::string>{}) << "shown over the next level";
        rule->ToNextLevel();
        EXPECT_EQ(Watch(4), c.again ? std::vector<std::string>{c.name} : std::vector<std::string>{});
        Tap("NextLevelButton");
        Frames(2);
    }
}

// The other pauses of a classic level let a waiting banner through, clear of the panel's
// title and buttons, on a phone and a tall phone.
TEST_F(AchievementBannerTest, EveryPauseShowsItClearOfItsPanel) {
    Pause* pause = engine::FindObjectOfType<Pause>();
    ASSERT_NE(pause, nullptr);
    const struct {
        const char* name;
        std::function<void()> stop, resume;
        std::function<engine::GameObject*()> panel;
        std::vector<std::string> pieces;
    } pauses[] = {
        {"pause panel", [&] { pause->OnPause(); }, [&] { pause->NotPause(); },
         [&] { return pause->pausePanel.Get(); }, {"Title", "Resume", "Menu"}},
        {"settings", [&] { Tap("SettingButton"); }, [&] { ui->MissSetting(); }, [&] { return Find("SettingPop"); },
         {"Title", "SoundButton", "BGMButton", "MoreSettingsButton", "ReturnMainButton", "CloseSettingButton"}},
        // The second chance plays on.
        {"game over", [&] { rule->isGameOver = true; }, [&] { ui->KeepLife(); }, [&] { return Find("GameOver"); },
         {"GameoverText", "PlayAgainButton", "GameOverButton"}},
    };
    for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2340}}) {
        for (const auto& p : pauses) {
            SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(w) + "x" + std::to_string(h));
            engine::Letterbox::SetOutput(w, h);
            engine::UiSystem::Of(world).SetScreenSize({float(w), float(h)});
            toast->Queue("First Glass");
            Seconds(1);
            ASSERT_EQ(Banner(), "") << "shown in play";
            p.stop();
            Seconds(0.5f);
            engine::GameObject* panel = p.panel();
            ASSERT_TRUE(panel && panel->activeInHierarchy());
            ASSERT_EQ(Banner(), "First Glass");
            EXPECT_EQ(Covered(*panel, p.pieces), std::vector<std::string>{});
            Seconds(3);  // gone
            p.resume();
            Frames(2);
            ASSERT_TRUE(rule->isGameing);
        }
    }
}

// A box in world units: the menu's canvas lies in the world, the banner's over the screen.
engine::Bounds2D WorldBox(const engine::RectTransform& rect) {
    const engine::Canvas* canvas = rect.GetCanvas();
    const engine::UiRect r = rect.CanvasRect();
    engine::Vec2 a = canvas->CanvasToWorld(r.min), b = canvas->CanvasToWorld(r.max);
    if (canvas->IsOverlay()) {
        const engine::Camera* camera = engine::Camera::main();
        const engine::Letterbox box = engine::Letterbox::Current();
        a = camera->ScreenToWorldPoint(engine::Vec3(box.WindowToReference(canvas->CanvasToScreen(r.min)))).XY();
        b = camera->ScreenToWorldPoint(engine::Vec3(box.WindowToReference(canvas->CanvasToScreen(r.max)))).XY();
    }
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// On the menu the banner hangs above the title and the high score instead of across them;
// in a level it takes its place under the top row again, and moves when the scene changes.
TEST(AchievementBannerOnTheMenu, KeepsOffTheTitleAndTheButtons) {
    engine::LogCapture log;
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    engine::World world;
    ASSERT_TRUE(Boot()) << log.Text();
    ASSERT_TRUE(world.LoadSceneNow("Main")) << log.Text();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 120);
    };
    frames(2);
    engine::Instantiate(engine::Resources::Load(AchievementToast::TemplatePath));
    AchievementToast* toast = AchievementToast::instance;
    ASSERT_NE(toast, nullptr);
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    auto* rect = toast->box->GetComponent<engine::RectTransform>();
    const float playTop = rect->anchoredPosition.y;
    for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2340}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Letterbox::SetOutput(w, h);
        engine::UiSystem::Of(world).SetScreenSize({float(w), float(h)});
        toast->Queue("First Glass");
        frames(60);
        ASSERT_TRUE(toast->box->activeSelf()) << "the menu is no live play";
        const engine::Bounds2D banner = WorldBox(*rect);
        for (const char* name : {"Title", "HightScordBack", "Buttons", "IconRow"}) {
            engine::GameObject* piece = play_scene::Descendant(*canvas, name);
            ASSERT_NE(piece, nullptr) << name;
            EXPECT_FALSE(banner.Overlaps(WorldBox(*piece->GetComponent<engine::RectTransform>())))
                << "the achievement banner covers " << name;
        }
        EXPECT_LE(banner.max.y, engine::Camera::main()->ViewBounds().max.y) << "off the screen";
        frames(360);  // gone
    }
    engine::Letterbox::SetOutput(static_cast<int>(engine::kReferenceWidth),
                                 static_cast<int>(engine::kReferenceHeight));
    engine::UiSystem::Of(world).SetScreenSize({engine::kReferenceWidth, engine::kReferenceHeight});
    ASSERT_TRUE(world.LoadSceneNow("Menu")) << log.Text();
    frames(2);
    GameRule* rule = engine::FindObjectOfType<GameRule>();
    ASSERT_NE(rule, nullptr);
    rule->isGameing = false;  // the level has ended
    toast->Queue("First Glass");
    frames(60);
    ASSERT_TRUE(toast->box->activeSelf());
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, playTop);
    // Left for the menu while it is up: it moves off the menu's title.
    ASSERT_TRUE(world.LoadSceneNow("Main")) << log.Text();
    frames(2);
    ASSERT_TRUE(toast->box->activeSelf());
    EXPECT_FALSE(WorldBox(*rect).Overlaps(
        WorldBox(*play_scene::Descendant(*engine::GameObject::Find("Canvas"), "Title")->GetComponent<engine::RectTransform>())));
}

}  // namespace
