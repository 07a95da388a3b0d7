/*
 * Sends controller button and key presses through SDL and checks what the game reads back: mouse
 * button 0 and the pointer position, the back key, and page steps. The fixture's Button and Key
 * make the presses, sdl translates single events by hand, and the results are read through Input
 * and input. Table cases end with a release and an extra Pump, so one case's press and release
 * edges are gone before the next starts.
 */
#include "VirtualController.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Keys and a virtual game controller reach the game through SDL's own event queue.
using ControllerInputTest = VirtualControllerTest;

TEST_F(ControllerInputTest, AAndSpaceFireWhereThePointerIsBAndStartAndEscapeAreBack) {
    struct Case {
        const char* name;
        std::function<void(bool)> press;
        // With both flags false the press must leave the shot and the back key alone.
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
            // No mouse motion is sent in this test, so the pointer still has its starting place.
            EXPECT_EQ(Input::MousePosition(), (Vec2{540, 960}));  // the window's centre
        }
        c.press(false);
        EXPECT_EQ(Input::GetMouseButtonUp(0), c.fires);
        Pump();
    }
}

TEST_F(ControllerInputTest, ShoulderButtonsAndPageKeysTurnPages) {
    struct Case {
        const char* name;
        std::function<void(bool)> press;
        NavDirection direction;
    };
    const Case cases[] = {
        {"left shoulder", [&](bool d) { Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, d); }, NavDirection::PageBack},
        {"right shoulder", [&](bool d) { Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, d); }, NavDirection::PageOn},
        {"Page Up", [&](bool d) { Key(SDLK_PAGEUP, d); }, NavDirection::PageBack},
        {"Page Down", [&](bool d) { Key(SDLK_PAGEDOWN, d); }, NavDirection::PageOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press(true);
        // Comparing the whole list also checks that one press gives exactly one page step.
        EXPECT_EQ(input.Navigation(), (std::vector<NavDirection>{c.direction}));
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        c.press(false);
        EXPECT_TRUE(input.Navigation().empty());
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
    // Motion to (100, 50) reads back as (200, 100), so window coordinates are doubled here on
    // their way to the game.
    EXPECT_EQ(Input::MousePosition(), (Vec2{200, 100}));  // fired where the pointer rests
    // Space while A holds the shot, and a mouse click meanwhile, add no press.
    Key(SDLK_SPACE, true);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    // Translate is called directly to see its return value: false, as the click is not taken while
    // A holds the shot.
    EXPECT_FALSE(sdl.Translate(click));
    Pump();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The shot ends with A, the button that began it, although Space is still down.
    Button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Key(SDLK_SPACE, false);
}

}  // namespace
}  // namespace engine
