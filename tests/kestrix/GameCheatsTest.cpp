/*
 * Checks the cheat panel: the ways to open it, its pages and commands, and its life as a
 * singleton. The fixture tests build the panel by hand, and those about opening it feed it
 * scripted input and step the world until the menu shows; the scene tests load it from scene data.
 * The code setting and the touch switch are static, so they are put back after the tests that
 * change them.
 */
#include "kestrix/game/GameCheats.h"
#include "kestrix/helpers/ToolkitSettings.h"
#include "kestrix/localization/ITextTarget.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"

#include "TextLabel.h"
#include "../engine/TestAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Kestrix;
using engine::GameObject;

namespace {

// A panel built by hand: three pages under a canvas that starts inactive, which is why the menu
// counts as closed until something opens it.
class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        // The world owns the input system; the plain pointer kept here is for feeding it scripts.
        input = static_cast<engine::InputSystem*>(&world.AddSystem(std::make_unique<engine::InputSystem>()));
        GameObject* root = world.CreateObject("Cheats");
        cheats = root->AddComponent<GameCheats>();
        canvas = world.CreateObject("Canvas", root);
        canvas->SetActive(false);
        cheats->canvas.Reset(canvas);
        cheats->menuButtons.Reset(world.CreateObject("Menu", canvas));
        cheats->languageButtons.Reset(world.CreateObject("Languages", canvas));
        cheats->levelButtons.Reset(world.CreateObject("Levels", canvas));
    }
    void TearDown() override {
        ToolkitSettings::Reset();
        GameCheats::touchPlatform = false;
    }
    void Script(const std::string& text) { input->SetScript(engine::InputScript::Parse(text, "test.txt")); }
    // Returns how many steps after this call the menu appeared, starting from 1, or -1 if it did
    // not within the limit. Script lines count frames from the start of the world instead, so the
    // two differ after the first call.
    int FramesUntilShown(int limit) {
        for (int i = 1; i <= limit; ++i) {
            world.Step(1.0f / 60);
            if (cheats->MenuShown()) return i;
        }
        return -1;
    }

    engine::World world;
    engine::InputSystem* input = nullptr;
    GameCheats* cheats = nullptr;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(Panel, TypedCodeOpensTheMenuOnItsLastLetter) {
    // The "x" on frame 3 breaks the match begun by "q" and "v". It starts over with the "q" on
    // frame 4 and is complete on frame 8.
    Script(
        "1 text \"q\"\n2 text \"v\"\n3 text \"x\"\n4 text \"q\"\n5 text \"v\"\n6 text \"t\"\n7 text \"e\"\n"
        "8 text \"l\"\n");
    EXPECT_EQ(FramesUntilShown(20), 8);
    EXPECT_TRUE(cheats->menuButtons->activeSelf());
    EXPECT_FALSE(cheats->levelButtons->activeSelf());
}

TEST_F(Panel, AnEmptyCodeSettingKeepsThePanelShut) {
    ToolkitSettings::cheatCode = "";
    Script("1 text \"q\"\n2 text \"v\"\n3 text \"t\"\n4 text \"e\"\n5 text \"l\"\n");
    EXPECT_EQ(FramesUntilShown(10), -1);
    // The setting also holds for a direct ShowMenu, not just for typing.
    cheats->ShowMenu();
    EXPECT_FALSE(cheats->MenuShown());

    ToolkitSettings::cheatCode = "ab";
    // Ten frames have passed, so these letters fall on the first and second step of the next call,
    // which therefore returns 2.
    Script("11 text \"a\"\n12 text \"b\"\n");
    EXPECT_EQ(FramesUntilShown(10), 2);
}

TEST_F(Panel, ThreeFingersHeldForASecondOnTouchScreens) {
    GameCheats::touchPlatform = true;
    // Each line holds one finger down for 90 frames from frame 1, the last number telling the
    // fingers apart. One second is 60 frames, so the menu is due at about frame 61.
    Script("1 hold 100 100 90 0\n1 hold 200 100 90 1\n1 hold 300 100 90 2\n");
    int shown = FramesUntilShown(100);
    EXPECT_NEAR(shown, 61, 2);

    cheats->HideMenu();
    ToolkitSettings::cheatCode = "";
    Script("100 hold 100 100 90 0\n100 hold 200 100 90 1\n100 hold 300 100 90 2\n");
    EXPECT_EQ(FramesUntilShown(150), -1);
    // The holds begun on frame 100 end at about 190, and some 211 frames have gone by, so the
    // gesture had its full time and still opened nothing.
    EXPECT_EQ(engine::Input::TouchCount(), 0);
}

TEST_F(Panel, CommandsAndLevelButtons) {
    GameObject* label = world.CreateObject("Immortal");
    auto* caption = label->AddComponent<TextLabel>();
    engine::LogCapture log;
    // Each call flips the state and rewrites the caption on the object passed in: green "On"
    // first, red "Off" after the second call.
    cheats->SetImmortal(label);
    EXPECT_TRUE(cheats->isImmortal());
    EXPECT_EQ(caption->value, "Immortal [<color=#008000ff>On</color>]");
    cheats->SetImmortal(label);
    EXPECT_EQ(caption->value, "Immortal [<color=#ff0000ff>Off</color>]");
    EXPECT_TRUE(log.Contains("set immortal False"));

    GameObject* prefab = world.CreateObject("LevelButton");
    world.CreateObject("Label", prefab)->AddComponent<TextLabel>();
    // The template is inactive, so the panel has to switch its copies on, as checked below.
    prefab->SetActive(false);
    cheats->levelButtonPrefab.Reset(prefab);
    cheats->levelButtonsContent.Reset(world.CreateObject("Content", cheats->levelButtons.Get()));
    cheats->levelCount = 3;
    cheats->ShowLevelButtons();
    // Showing the page a second time must not add a second set: three buttons, not six. Their
    // names and labels count from 1.
    cheats->ShowLevelButtons();
    auto& buttons = cheats->levelButtonsContent->Children();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[2]->name, "3");
    EXPECT_TRUE(buttons[2]->activeSelf());
    EXPECT_EQ(buttons[2]->Children()[0]->GetComponent<TextLabel>()->value, "3");
    EXPECT_TRUE(cheats->levelButtons->activeSelf());
    EXPECT_FALSE(cheats->menuButtons->activeSelf());

    // Showing one page hides the one shown before.
    cheats->ShowLanguageButtons();
    EXPECT_TRUE(cheats->languageButtons->activeSelf());
    EXPECT_FALSE(cheats->levelButtons->activeSelf());
    // Called by name, as a number in a double, and still received as level 4.
    EXPECT_TRUE(cheats->CallMethod("LoadLevel", 4.0));
    EXPECT_TRUE(log.Contains("load level 4"));
}

TEST(PanelScene, ASceneCopyBecomesTheSingletonAndSurvivesTheNextLoad) {
    TestAssets assets;
    // The panel object sits between two others. It leaves the scene for good during the load, and
    // its neighbours on both sides must still be created.
    assets.Write("Scenes/Panel.json", R"({"name": "Panel", "objects": [
        {"name": "Before"},
        {"name": "Cheats", "components": [{"type": "GameCheats", "levelCount": 4,
            "canvas": {"ref": "Cheats/Canvas"}}],
         "children": [{"name": "Canvas", "active": false}]},
        {"name": "After"}]})");
    assets.Write("Scenes/Empty.json", R"({"name": "Empty", "objects": []})");
    engine::World world;
    ASSERT_TRUE(world.LoadSceneNow("Panel"));
    ASSERT_TRUE(GameCheats::HasInstance());
    GameCheats* cheats = GameCheats::instance();
    // The count from the scene data shows that the scene's own component became the instance, not
    // one made on demand.
    EXPECT_EQ(cheats->levelCount, 4);
    EXPECT_EQ(cheats->canvas->name, "Canvas");
    EXPECT_NE(GameObject::Find("Before"), nullptr);
    EXPECT_NE(GameObject::Find("After"), nullptr);
    ASSERT_TRUE(world.LoadSceneNow("Empty"));
    EXPECT_EQ(GameCheats::instance(), cheats);
    // The ordinary object is gone after the second load, so the panel's survival is not due to the
    // scene being kept.
    EXPECT_EQ(GameObject::Find("After"), nullptr);
}

TEST_F(Panel, LevelButtonsLoadTheirOwnLevelWhenPressed) {
    GameObject* prefab = world.CreateObject("LevelButton");
    prefab->AddComponent<engine::Button>();
    prefab->SetActive(false);
    cheats->levelButtonPrefab.Reset(prefab);
    cheats->levelButtonsContent.Reset(world.CreateObject("Content", cheats->levelButtons.Get()));
    cheats->levelCount = 3;
    cheats->ShowMenu();
    cheats->ShowLevelButtons();
    cheats->ShowLevelButtons();
    engine::LogCapture log;
    // The second button must load level 2 and nothing else: a shared level number or a second
    // binding to another level would show up in the log.
    cheats->levelButtonsContent->Children()[1]->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(log.Contains("load level 2"));
    EXPECT_FALSE(log.Contains("load level 1"));
    EXPECT_FALSE(log.Contains("load level 3"));
    // The template itself stays unbound, so a later copy does not load twice.
    EXPECT_TRUE(prefab->GetComponent<engine::Button>()->listeners.empty());
}

// The toolkit scene opens the panel at start only while the code setting is set.
TEST(ToolkitScene, OpensThePanelOnlyWithACheatCode) {
    for (std::string code : {"qvtel", ""}) {
        SCOPED_TRACE(code);
        // Set before the scene is loaded, since the panel decides at its start whether to open.
        ToolkitSettings::cheatCode = code;
        engine::World world;
        ASSERT_TRUE(world.LoadSceneNow("Toolkit"));
        world.Step(1.0f / 60);
        ASSERT_TRUE(GameCheats::HasInstance());
        GameCheats* cheats = GameCheats::instance();
        EXPECT_EQ(cheats->MenuShown(), !code.empty());
        cheats->ShowLevelButtons();
        // The buttons are built from the scene's level count whether or not the menu is open.
        EXPECT_EQ(cheats->levelButtonsContent->Children().size(), 12u);
        ToolkitSettings::Reset();
    }
}
