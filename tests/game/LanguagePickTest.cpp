#include "PlaySceneFixture.h"
#include "engine/base/SystemLanguage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/Localisation.h"
#include "game/ui/LevelUI.h"
#include "game/ui/SettingsPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using namespace zantrope;

namespace {

using play_scene::PathOf;

// A language picked in the settings reaches every text on screen at once: the menu or the
// level under the panel, and the panel itself, read as they read when started in it.
class LanguagePick : public play_scene::PlaySceneTest {
protected:
    void SetUp() override {
        engine::SetSystemLanguageOverride(engine::SystemLanguage::English);
        Localisation::Unload();
        PlaySceneTest::SetUp();
    }
    void TearDown() override {
        PlaySceneTest::TearDown();
        Localisation::SetRunLanguage(std::nullopt);
        Localisation::Unload();
    }

    // Every shown text by where it is; a place that holds two gets a number.
    static std::map<std::string, std::string> ShownTexts() {
        std::map<std::string, std::string> out;
        for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
            if (text->text.empty() || !text->IsActiveAndEnabled()) continue;
            std::string at = PathOf(text->gameObject());
            while (out.contains(at)) at += "'";
            out[at] = text->text;
        }
        return out;
    }
    SettingsPanel* OpenPanel() {
        auto* panel = engine::FindObjectOfType<SettingsPanel>();
        EXPECT_NE(panel, nullptr);
        if (panel) panel->Open();
        Frames(2);
        return panel;
    }
    // Picks French in the panel, then starts the same screen afresh in French.
    void ExpectTheSameAsAFreshStart(const std::function<void()>& openScreen) {
        openScreen();
        SettingsPanel* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        const auto english = ShownTexts();
        panel->LanguageUp();  // English
        panel->LanguageUp();  // French
        Frames(1);
        const auto picked = ShownTexts();

        Localisation::Unload();  // the next start reads the stored pick
        openScreen();
        OpenPanel();
        const auto fresh = ShownTexts();
        EXPECT_EQ(Localisation::CurrentLanguage, engine::SystemLanguage::French);
        EXPECT_NE(english, fresh);
        for (const auto& [at, words] : fresh) {
            auto it = picked.find(at);
            ASSERT_NE(it, picked.end()) << at;
            EXPECT_EQ(it->second, words) << at;
        }
        EXPECT_EQ(picked.size(), fresh.size());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
    }
};

TEST_F(LanguagePick, TheMenuAndItsPanelChangeAtOnce) {
    ExpectTheSameAsAFreshStart([&] {
        ASSERT_TRUE(world.LoadSceneNow("Main")) << log.Text();
        Frames(60);
    });
}

TEST_F(LanguagePick, TheLevelsHudAndItsPanelChangeAtOnce) {
    ExpectTheSameAsAFreshStart([&] {
        Load(0);
        Tap("GameStartButton");
        Frames(120);
        ui->ShowSetting();
        Frames(30);
    });
}

}  // namespace
