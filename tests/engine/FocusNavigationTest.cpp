/*
 * Feeds simulated controller, stick, keyboard and finger input to a canvas of buttons and checks
 * where the focus goes and what gets clicked. Grid builds the buttons, and each adds its own name
 * to clicks when it fires. Input enters through the base fixture's helpers or input.Push, and
 * Focus reads the result back from the UiSystem as an object name or "none". A change made
 * directly to the objects needs a Pump before the focus follows it.
 */
#include "VirtualController.h"

#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// A grid of buttons on a screen canvas, moved through by the controller and keys.
class FocusNavigationTest : public VirtualControllerTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, as the canvas and the UiSystem lookup rely on what it
        // prepares.
        VirtualControllerTest::SetUp();
        root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        ui = &UiSystem::Of(world);
    }

    // Buttons "r<row>c<col>", 200 x 120, 300 apart, above the screen's middle (where a shot would land).
    void Grid(int rows, int cols) {
        grid = GameObject::Create("Grid", root);
        grid->AddComponent<RectTransform>()->Stretch();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                std::string name = "r" + std::to_string(r) + "c" + std::to_string(c);
                GameObject* go = GameObject::Create(name, grid);
                auto* rt = go->AddComponent<RectTransform>();
                rt->SetAnchor({0, 1});
                // Offsets run right and down from the top left anchor: r1c2 gets (470, -500).
                // Columns step by 160 and rows by 300, so buttons of 120 never overlap.
                rt->anchoredPosition = {150.0f + 160.0f * static_cast<float>(c),
                                        -200.0f - 300.0f * static_cast<float>(r)};
                rt->sizeDelta = {120, 120};
                go->AddComponent<Image>();
                // Inside the fixture plain Button means the inherited input helper, so the
                // component needs its namespace.
                auto* b = go->AddComponent<engine::Button>();
                // The name is captured by value because the loop variable is gone by the time a
                // click comes.
                b->listeners.push_back([this, name] { clicks.push_back(name); });
            }
    }
    // Sends both halves, because the click comes on the release.
    void Tap(SDL_GameControllerButton button) {
        Button(button, true);
        Button(button, false);
    }
    void PressKey(SDL_Keycode key, Uint16 mod = 0) {
        Key(key, true, mod);
        Key(key, false, mod);
    }
    std::string Focus() const {
        Selectable* f = ui->Focused();
        return f ? f->gameObject().name : "none";
    }
    // The result of Find is used unchecked, so the name must exist under the current grid.
    GameObject* Get(const std::string& name) { return &grid->transform().Find(name)->gameObject(); }

    GameObject* root = nullptr;
    GameObject* grid = nullptr;
    UiSystem* ui = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(FocusNavigationTest, TheControllerMovesTheFocusAcrossAGridAndAPressesTheFocusedButton) {
    Grid(3, 3);
    EXPECT_EQ(Focus(), "none");
    // The first move shows the focus on the first control; then the nearest in each direction.
    struct Step {
        std::function<void()> press;
        const char* focus;
    };
    // Each step starts from the focus the one before it left, so their order matters. Negative
    // stick y means up, and the stronger axis decides: (-0.2, -0.9) goes from r2c2 to r1c2. The
    // stick returns to the centre between pushes so that the next push counts as a new move.
    const Step steps[] = {
        {[&] { Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }, "r0c0"},
        {[&] { Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }, "r0c1"},
        {[&] { Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }, "r1c1"},
        {[&] { Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }, "r2c1"},
        {[&] { Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }, "r2c1"},  // the edge: it stays
        {[&] { Stick(1, 0.1f); }, "r2c2"},
        {[&] { Stick(0, 0); }, "r2c2"},
        {[&] { Stick(-0.2f, -0.9f); }, "r1c2"},
        {[&] { Stick(0, 0); }, "r1c2"},
    };
    for (const Step& s : steps) {
        s.press();
        EXPECT_EQ(Focus(), s.focus);
    }
    EXPECT_TRUE(input.FocusShown());
    Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(clicks.empty());                 // a press clicks on its release, as a finger does
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // and fires no shot
    Button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(clicks, (std::vector<std::string>{"r1c2"}));
    EXPECT_EQ(Focus(), "r1c2");
}

TEST_F(FocusNavigationTest, KeysMoveThroughTheReadingOrderAndEnterPresses) {
    Grid(2, 2);
    PressKey(SDLK_RETURN);  // nothing has the focus: Enter does nothing
    PressKey(SDLK_TAB);
    EXPECT_EQ(Focus(), "r0c0");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        PressKey(SDLK_TAB);
        seen.push_back(Focus());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"r0c1", "r1c0", "r1c1", "r0c0"}));  // and round again
    // Shift turns the order round, and going back from the first button wraps to the last.
    PressKey(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(Focus(), "r1c1");
    // Up goes from r1c1 to r0c1, then Left to r0c0.
    PressKey(SDLK_UP);
    PressKey(SDLK_LEFT);
    EXPECT_EQ(Focus(), "r0c0");
    PressKey(SDLK_RETURN);
    PressKey(SDLK_SPACE);
    // Enter and Space give one click each; the Enter sent before anything had the focus added
    // none.
    EXPECT_EQ(clicks, (std::vector<std::string>{"r0c0", "r0c0"}));
}

TEST_F(FocusNavigationTest, AControlThatCanNoLongerBeReachedLosesTheFocus) {
    // The focus sits on r0c1 of a row of two when the change comes.
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* focus;
    };
    const Case cases[] = {
        {"made inactive", [&] { Get("r0c1")->SetActive(false); }, "none"},
        {"made not interactable", [&] { Get("r0c1")->GetComponent<engine::Button>()->interactable = false; },
         "none"},
        {"covered by a panel with a control",
         [&] {
             // Made under the grid, so the panel is destroyed along with it at the end of the
             // case.
             GameObject* panel = GameObject::Create("Panel", grid);
             panel->AddComponent<RectTransform>()->Stretch();
             panel->AddComponent<Image>();
             GameObject* ok = GameObject::Create("ok", panel);
             ok->AddComponent<RectTransform>()->sizeDelta = {300, 150};
             ok->AddComponent<Image>();
             ok->AddComponent<engine::Button>();
         },
         "ok"},
        {"covered by a panel without controls",
         [&] {
             GameObject* panel = GameObject::Create("Panel", grid);
             panel->AddComponent<RectTransform>()->Stretch();
             panel->AddComponent<Image>();
         },
         "none"},
        {"a finger goes down",
         [&] {
             input.Push({InputEventType::Down, 1, {1000, 1800}, {}});
         },
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid(1, 2);
        // The first press only shows the focus on r0c0; the second moves it to r0c1.
        PressKey(SDLK_RIGHT);
        PressKey(SDLK_RIGHT);
        ASSERT_EQ(Focus(), "r0c1");
        c.change();
        Pump();
        EXPECT_EQ(Focus(), c.focus);
        EXPECT_EQ(input.FocusShown(), std::string(c.focus) != "none");
        // Lifts the finger from the last case, so that no touch is left held.
        input.Push({InputEventType::Up, 1, {1000, 1800}, {}});
        Destroy(grid);
        // The pump carries out the Destroy before the next case builds buttons with the same
        // names, and clearing the focus lets that case start from "none".
        Pump();
        ui->SetFocus(nullptr);
    }
}

TEST_F(FocusNavigationTest, APanelThatOpensTakesTheFocusAndGivesItBackWhenItCloses) {
    Grid(1, 2);
    GameObject* panel = GameObject::Create("Panel", root);
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>();  // covers the grid
    GameObject* ok = GameObject::Create("ok", panel);
    ok->AddComponent<RectTransform>()->sizeDelta = {300, 150};
    ok->AddComponent<Image>();
    ok->AddComponent<engine::Button>()->listeners.push_back([&] { panel->SetActive(false); });
    // Starts closed, so the grid can take the focus first; the listener on r0c1 opens it.
    panel->SetActive(false);
    Get("r0c1")->GetComponent<engine::Button>()->listeners.push_back([&] { panel->SetActive(true); });

    PressKey(SDLK_TAB);
    PressKey(SDLK_TAB);
    ASSERT_EQ(Focus(), "r0c1");
    Tap(SDL_CONTROLLER_BUTTON_A);
    Pump();
    EXPECT_EQ(Focus(), "ok");
    // Pressing ok closes the panel from its own listener. The focus must return to r0c1, the
    // button that opened it, and not to the first in the grid.
    Tap(SDL_CONTROLLER_BUTTON_A);
    Pump();
    EXPECT_EQ(Focus(), "r0c1");
}

TEST_F(FocusNavigationTest, TheStickMovesPastItsDeadZoneAndRepeatsWhileHeld) {
    Grid(1, 6);
    PressKey(SDLK_TAB);
    ASSERT_EQ(Focus(), "r0c0");
    Stick(0.3f, 0);  // inside the dead zone
    EXPECT_EQ(Focus(), "r0c0");
    Stick(0.7f, 0);
    EXPECT_EQ(Focus(), "r0c1");
    // Held: nothing for the repeat delay (0.4 s), then a move every interval (0.12 s), in frames
    // of 0.03 s.
    std::vector<int> movedAt;
    std::string last = Focus();
    // The delay ends at 0.4 s, between frames 13 (0.39 s) and 14 (0.42 s), so the first repeat
    // shows at 14. The next are due at 0.52, 0.64 and 0.76 s and show at 18, 22 and 26. Those four
    // moves go from r0c1 to r0c5, the last button, so a repeat at frame 30 has nowhere to go.
    for (int frame = 1; frame <= 30; ++frame) {
        Pump(0.03f);
        if (Focus() != last) movedAt.push_back(frame);
        last = Focus();
    }
    EXPECT_EQ(movedAt, (std::vector<int>{14, 18, 22, 26}));
    EXPECT_EQ(Focus(), "r0c5");
    // Letting go ends the repeat, and the new push to the left moves one step at once, without
    // waiting for the delay.
    Stick(0, 0);
    Stick(-1, 0);
    EXPECT_EQ(Focus(), "r0c4");
}

}  // namespace
}  // namespace engine
