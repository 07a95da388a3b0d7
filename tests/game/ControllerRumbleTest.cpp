/*
 * Checks that the desktop host's vibrator drives a game controller, using a virtual SDL joystick
 * in place of a device. The pad's callback notes each rumble request as "on" or "off", and the
 * tests compare that history with the calls they made. The pad has to be attached before the host
 * is built and stay until the host is gone. A second test makes the same kinds of calls with no
 * pad and expects a quiet log.
 */
#include "game/bridge/DesktopHost.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// A game controller made in software, so the rumble can be seen without a device.
class VirtualPad {
public:
    VirtualPad() {
        ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!ready) return;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        desc.userdata = this;
        // SDL takes a plain function pointer, so the lambda can capture nothing and gets its pad
        // through userdata. The lock is there because a pattern's rumbles may come from a timer's
        // thread while the test reads the list.
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            auto* pad = static_cast<VirtualPad*>(self);
            std::lock_guard lock(pad->mutex);
            pad->rumbles.push_back(low == 0 && high == 0 ? "off" : "on");
            return 0;
        };
        index = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualPad() {
        // The joystick has to be detached while the subsystem that holds it is still running.
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        if (ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    std::vector<std::string> Rumbles() {
        std::lock_guard lock(mutex);
        return rumbles;
    }

    bool ready = false;
    int index = -1;

private:
    std::mutex mutex;
    std::vector<std::string> rumbles;
};

TEST(ControllerRumbleTest, TheDesktopVibratorRumblesAPluggedInController) {
    LogCapture log;
    VirtualPad pad;
    ASSERT_TRUE(pad.ready) << SDL_GetError();
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    zantrope::DesktopHost host({});
    HostVibrator* vibrator = host.Vibrator();
    ASSERT_NE(vibrator, nullptr);

    vibrator->Vibrate(300);
    vibrator->Cancel();
    // The "off" comes from Cancel, not from the 300 ms running out, because nothing waits between
    // the calls.
    EXPECT_EQ(pad.Rumbles(), (std::vector<std::string>{"on", "off"})) << log.Text();

    // A pattern plays from a timer: wait 50 ms, rumble 100 ms, wait 300 ms, rumble again. The
    // app's event pump ends each rumble when its time is up; here the loop pumps.
    vibrator->Vibrate({50, 100, 300, 100}, -1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Two entries are already there and the pattern adds on, off, on. The last is due after about
    // 450 ms; the five-second limit only keeps a failure from hanging.
    while (pad.Rumbles().size() < 5 && std::chrono::steady_clock::now() < deadline) {
        SDL_JoystickUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(pad.Rumbles(), (std::vector<std::string>{"on", "off", "on", "off", "on"}));
}

TEST(ControllerRumbleTest, WithoutAControllerNothingHappens) {
    LogCapture log;
    zantrope::DesktopHost host({});
    HostVibrator* vibrator = host.Vibrator();
    ASSERT_NE(vibrator, nullptr);
    vibrator->Vibrate(300);
    vibrator->Vibrate({0, 50}, 0);
    vibrator->Vibrate();
    vibrator->Cancel();
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.Text();
}

}  // namespace
}  // namespace engine
