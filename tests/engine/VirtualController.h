#pragma once

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {

// A world with input from a virtual game controller and keys, reaching it through SDL's own
// event queue and the real translator (window pixels are half reference pixels).
class VirtualControllerTest : public ::testing::Test {
protected:
    VirtualControllerTest()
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
    void Pump(float seconds = 1.0f / 120) {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl.Translate(e);
        world.Step(seconds);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        SDL_JoystickUpdate();
        Pump();
    }
    // The left stick, each axis -1..1.
    void Stick(float x, float y) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y * 32767));
        SDL_JoystickUpdate();
        Pump();
    }
    void Key(SDL_Keycode key, bool down, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        Pump();
    }

    World world;
    InputSystem& input;
    SdlInputTranslator sdl;
    int padIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

}  // namespace engine
