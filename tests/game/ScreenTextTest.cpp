/*
 * Steps the game through its menu, settings, level, pop-ups and score cards, and measures the
 * words on them at several output sizes. A test run covers one language: SetUp chooses it, UseSize
 * puts a software target under the renderer, and the test body moves from screen to screen with
 * Step. Check then draws a single frame and reads back the boxes and text blocks laid out in it.
 * The target, the letterbox output and the language outlive a single screen, so TearDown puts them
 * back.
 */
#include "PlaySceneFixture.h"
#include "engine/base/SystemLanguage.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/classic/GameRule.h"
#include "game/state/GameInstance.h"
#include "game/state/Localisation.h"
#include "game/ui/LevelUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/SettingsPanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zantrope;

namespace {

using play_scene::PathOf;

struct Size {
    const char* name;
    int width, height;
};
// Width over height runs from about 0.46 (1080x2340) through 0.56 (540x960) to 1.78 (1600x900), so
// tall, ordinary portrait and landscape layouts are all tried.
constexpr Size kSizes[] = {{"540x960", 540, 960}, {"1080x2340", 1080, 2340}, {"1600x900", 1600, 900}};

// Every screen the player meets, drawn in one language at each size: no text may be
// wider or taller than its box (lines break only between words, so a word that does
// not fit shows here too). With ZAN_SCREENS_DIR set each screen is also saved there.
class ScreenText : public play_scene::PlaySceneTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        auto language = engine::LanguageFromName(GetParam());
        ASSERT_TRUE(language) << GetParam();
        engine::SetSystemLanguageOverride(*language);
        // Words already loaded for another language are dropped before the base SetUp runs.
        Localisation::Unload();
        PlaySceneTest::SetUp();
        if (const char* dir = std::getenv("ZAN_SCREENS_DIR")) out = dir;
    }
    void TearDown() override {
        // The renderer holds a plain pointer to the target, so it must let go before the target is
        // freed.
        engine::RenderSystem::Of(world).SetTarget(nullptr);
        target.reset();
        engine::Letterbox::SetOutput(static_cast<int>(engine::kReferenceWidth),
                                     static_cast<int>(engine::kReferenceHeight));
        PlaySceneTest::TearDown();
        engine::SetSystemLanguageOverride(engine::SystemLanguage::English);
        Localisation::Unload();
    }

    void UseSize(const Size& size) {
        std::string error;
        // Detached first: the assignment below frees the previous size's target.
        engine::RenderSystem::Of(world).SetTarget(nullptr);
        target = engine::SoftwareTarget::Create(size.width, size.height, error);
        ASSERT_NE(target, nullptr) << error;
        engine::RenderSystem::Of(world).SetTarget(target.get());
        this->size = size;
    }

    // Draws the next frame and checks every text that is on screen.
    void Check(const std::string& screen) {
        if (engine::UiSystem* ui = engine::UiSystem::Current())
            ui->SetScreenSize({float(size.width), float(size.height)});
        // Drawing is forced for just this frame, and the measurements below are those it leaves
        // behind.
        target->drawEveryFrame = true;
        Frames(1);
        target->drawEveryFrame = false;
        const std::string where = std::string(GetParam()) + " " + size.name + " " + screen;
        for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
            if (text->text.empty() || !text->IsActiveAndEnabled() || text->color.a <= 0.01f) continue;
            if (text->LaidBox().x < 1 || text->LaidBox().y < 1) continue;  // scaled away: not on screen
            // A text's own box is its budget: 3 % of its width, and for accents over capitals a
            // sixth of its height.
            EXPECT_FALSE(text->Overflows(0.03f, 0.16f))
                << where << ": " << PathOf(text->gameObject()) << " \"" << text->text << "\" is "
                << text->LastBlock().size.x << " x " << text->LastBlock().size.y << " px, its box "
                << text->LaidBox().x << " x " << text->LaidBox().y;
        }
        if (!out.empty()) {
            std::filesystem::create_directories(out);
            // The name joins language, size and screen, as in German-540x960-menu.png, so no two
            // pictures of a run collide.
            target->SavePng((std::filesystem::path(out) / (std::string(GetParam()) + "-" + size.name + "-" +
                                                            screen + ".png"))
                                .string());
        }
    }

    // Game time at 120 frames a second, cut to whole frames: 0.25 gives 30.
    void Step(float seconds) { Frames(static_cast<int>(seconds * 120)); }
    void Panel(const char* name, bool shown) {
        engine::GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->SetActive(shown);
    }

    std::unique_ptr<engine::SoftwareTarget> target;
    Size size{};
    std::string out;
};

TEST_P(ScreenText, EveryScreenFitsItsWords) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.name);
        // An assertion inside a helper returns from the helper alone; the wrapper stops the test
        // too, before it uses a missing target.
        ASSERT_NO_FATAL_FAILURE(UseSize(s));
        engine::Letterbox::SetOutput(s.width, s.height);

        // The menu and its settings.
        ASSERT_TRUE(world.LoadSceneNow("Main")) << log.Text();
        Step(0.5f);
        Check("menu");
        MainUI* menu = engine::FindObjectOfType<MainUI>();
        ASSERT_NE(menu, nullptr);
        menu->ShowSetting();
        Step(0.5f);
        Check("menu-settings");
        menu->MissSetting();
        // A scene without this panel skips the screen instead of failing.
        if (auto* panel = engine::FindObjectOfType<SettingsPanel>()) {
            panel->Open();
            Step(0.5f);
            Check("menu-settings-panel");
        }

        // The level: the intro, play, a combo of 50, the card, the pop-ups, game over.
        ASSERT_NO_FATAL_FAILURE(Load(0));
        Step(0.5f);
        Check("level-intro");
        ui->GameStart();
        Step(1);
        Check("level");
        for (int n = 1; n <= 50; ++n) ui->SetContinuouNum(n);
        Step(0.25f);
        Check("combo-50");
        GameInstance::instance->bonusBull = 2;
        ui->NextLevelAnim(10);
        Step(0.5f);
        Check("level-card");
        ui->NextLevel();
        Step(1);
        ui->ShowSetting();
        Step(0.3f);
        Check("settings");
        ui->MissSetting();
        for (const char* pop : {"gift", "BombPop", "LaserPop", "infinitePop", "GunPop", "ChallengePop", "exitPanel"}) {
            Panel(pop, true);
            Step(0.3f);
            Check(pop);
            // Hidden again so that it does not lie over the next pop-up.
            Panel(pop, false);
        }
        ui->ShowGameOverUI();
        Step(1);
        Check("game-over");

        // The special levels' score cards, each with some hits counted.
        for (int kind = 0; kind < 3; ++kind) {
            // Loaded anew for each kind, so that no card starts from the counts left by the one
            // before.
            ASSERT_NO_FATAL_FAILURE(Load(0));
            ui->GameStart();
            Step(0.5f);
            ui->ShowSpecialAnim(kind);
            Step(0.2f);
            ui->SpecialAnimEnd();
            Step(0.2f);
            // The counts are written in directly instead of being played for, just before the card
            // is asked for.
            rule->SpecialAllButtleNum = 40;
            rule->SpecialBottleNum = 30;
            rule->BottleNum = 10;
            rule->BeforeBowiNum = 60;
            rule->SpecialBowiNum = 5;
            ui->lassTime = 1234;
            ui->ShowScoreAnim();
            Step(2);
            Check("score-card-" + std::to_string(kind));
        }
    }
}

// Seven runs, one a language. The strings must be names LanguageFromName knows, and they also
// serve as test names, where gtest takes just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenText,
                         ::testing::Values("English", "German", "French", "Spanish", "Portuguese", "Russian",
                                           "ChineseSimplified"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
