#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Keys and a virtual game controller reach the game through SDL's own event queue.
class ControllerInputTest : public ::testing::Test {
protected:
    ControllerInputTest()
        : input(static_cast<InputSystem&>(world.AddSystem(std::make_unique<InputSystem>()))),
          sdl(
              input, [](Vec2 px) { return px * 2; }, 540, 960) {}
    void SetUp() override {
        ASSERT_TRUE(sdl.EnableControllers());
        int pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(pad, 0) << SDL_GetError();
        padIndex = pad;
        Pump();
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(padIndex));
        ASSERT_NE(joystick, nullptr) << "the controller was not opened on its arrival";
    }
    void TearDown() override { SDL_JoystickDetachVirtual(padIndex); }

    // What SDL queued, through the translator, then one frame.
    void Pump() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl.Translate(e);
        world.Step(1.0f / 120);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        SDL_JoystickUpdate();
        Pump();
    }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        Pump();
    }

    World world;
    InputSystem& input;
    SdlInputTranslator sdl;
    int padIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(ControllerInputTest, AAndSpaceFireWhereThePointerIsBAndStartAndEscapeAreBack) {
    struct Case {
        const char* name;
        std::function<void(bool)> press;
        bool fires, back;
    };
    const Case cases[] = {
        {"A", [&](bool d) { Button(SDL_CONTROLLER_BUTTON_A, d); }, true, false},
        {"Space", [&](bool d) { Key(SDLK_SPACE, d); }, true, false},
        {"B", [&](bool d) { Button(SDL_CONTROLLER_BUTTON_B, d); }, false, true},
        {"Start", [&](bool d) { Button(SDL_CONTROLLER_BUTTON_START, d); }, false, true},
        {"Escape", [&](bool d) { Key(SDLK_ESCAPE, d); }, false, true},
        {"X does nothing", [&](bool d) { Button(SDL_CONTROLLER_BUTTON_X, d); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press(true);
        EXPECT_EQ(Input::GetMouseButtonDown(0), c.fires);
        EXPECT_EQ(Input::GetBackKeyDown(), c.back);
        if (c.fires) {
            EXPECT_EQ(Input::MousePosition(), (Vec2{540, 960}));  // the window's centre
        }
        c.press(false);
        EXPECT_EQ(Input::GetMouseButtonUp(0), c.fires);
        Pump();
    }
}

TEST_F(ControllerInputTest, ShotsFromThePadAndTheMouseNeverDoubleUp) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 50;
    sdl.Translate(move);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Input::MousePosition(), (Vec2{200, 100}));  // fired where the pointer rests
    // Space while A holds the shot, and a mouse click meanwhile, add no press.
    Key(SDLK_SPACE, true);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    EXPECT_FALSE(sdl.Translate(click));
    Pump();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Key(SDLK_SPACE, false);
}

}  // namespace
}  // namespace engine
