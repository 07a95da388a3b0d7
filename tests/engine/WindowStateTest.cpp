/*
 * Checks how a window's place, size and full-screen state are stored and fitted to the displays,
 * and how SDL events on a real window reach the game's key handler, the music, the focus listeners
 * and the audio output. The first two tests use plain WindowPlacement values and need no window.
 * The others push made-up events onto SDL's queue, where they have no effect until PumpEvents
 * delivers them, so a pump has to come between a push and its check.
 */
#include "engine/app/AppFocus.h"
#include "engine/app/WindowBackend.h"
#include "engine/app/WindowPlacement.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMix.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

using Rect = WindowPlacement::Rect;

bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(WindowPlacement, StoredStateRoundTripsAndDamageIsIgnored) {
    auto prefs = Prefs::InMemory();
    EXPECT_FALSE(WindowPlacement::Load(*prefs));
    // A negative x is a legal position, as on a display left of the main one, so loading must not
    // take it for damage.
    WindowPlacement saved{{-40, 30, 700, 900}, true};
    saved.Save(*prefs);
    auto loaded = WindowPlacement::Load(*prefs);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(Same(loaded->window, saved.window));
    EXPECT_TRUE(loaded->fullscreen);

    prefs->SetInt("window.width", 0);  // a size nothing could show
    EXPECT_FALSE(WindowPlacement::Load(*prefs));
    // A missing key refuses the whole placement too, although the other saved values are still in
    // the store.
    prefs->DeleteKey("window.width");
    EXPECT_FALSE(WindowPlacement::Load(*prefs));
}

TEST(WindowPlacement, ClampedOntoTheDisplayItOverlapsMost) {
    // The second display starts at x 1920 and ends at 3200, so a 540 wide window at 3000 moves
    // left to 3200 - 540 = 2660. A window that overlaps neither display goes to the nearest corner
    // of the first: 1920 - 540 = 1380 and 1040 - 960 = 80. Sizes are settled before positions: a
    // height of 2000 is cut to 1040, which leaves only y 0. The least size of 160 gives way when
    // the display itself is smaller.
    const std::vector<Rect> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        Rect window;
        std::vector<Rect> displays;
        Rect expected;
    };
    const Case cases[] = {
        {"fits as it is", {100, 50, 540, 960}, two, {100, 50, 540, 960}},
        {"on the second display", {2000, 10, 540, 960}, two, {2000, 10, 540, 960}},
        {"hanging off the right edge", {3000, 10, 540, 960}, two, {2660, 10, 540, 960}},
        {"above the top", {100, -300, 540, 960}, two, {100, 0, 540, 960}},
        {"taller than the display", {100, 100, 540, 2000}, two, {100, 0, 540, 1040}},
        {"on a display that is gone", {5000, 3000, 540, 960}, two, {1380, 80, 540, 960}},
        {"too small to grab", {10, 10, 20, 20}, two, {10, 10, 160, 160}},
        {"a display smaller than the least size", {0, 0, 540, 960}, {{0, 0, 120, 100}}, {0, 0, 120, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect got = WindowPlacement{c.window, false}.ClampedTo(c.displays).window;
        EXPECT_TRUE(Same(got, c.expected)) << got.x << "," << got.y << " " << got.width << "x" << got.height;
    }
}

// A real window on SDL's invisible video driver: no display needed.
class WindowStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver is chosen when SDL's video starts, so this has to come before Open.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = WindowBackend::Open("test", 540, 960, "", error);
        ASSERT_TRUE(window) << error;
        // Records just the presses the window passes on; a key it handles itself leaves no entry.
        window->SetEventHandler([this](const SDL_Event& e) {
            if (e.type == SDL_KEYDOWN) keys.push_back(e.key.keysym.sym);
        });
    }
    // The handler writes to keys, which would be destroyed before window because it is declared
    // after it. Closing the window here keeps the handler from outliving the list.
    void TearDown() override {
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    // Queues a press and its release. SDL copies each event as it is pushed, so one local can
    // serve for both.
    void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    }
    // The desktop flag contains the plain full-screen bit, so a nonzero result means either kind
    // of full screen.
    bool Fullscreen() { return (SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

    std::unique_ptr<WindowBackend> window;
    std::vector<SDL_Keycode> keys;
};

TEST_F(WindowStateTest, F11AndAltEnterToggleFullScreenAndNeverReachTheGame) {
    Key(SDLK_F11);
    window->PumpEvents();
    EXPECT_TRUE(Fullscreen());
    Key(SDLK_RETURN, KMOD_LALT);
    window->PumpEvents();
    EXPECT_FALSE(Fullscreen());
    Key(SDLK_RETURN);  // a plain Enter is the game's
    Key(SDLK_SPACE);
    window->PumpEvents();
    // The exact list also proves the toggles were held back: F11 or the Return pressed with Alt
    // would stand before these two.
    EXPECT_EQ(keys, (std::vector<SDL_Keycode>{SDLK_RETURN, SDLK_SPACE}));
}

TEST_F(WindowStateTest, ThePlacementIsRememberedThroughTheStoreAcrossRuns) {
    auto prefs = Prefs::InMemory();
    // Differs from the 540x960 that Open is given, so the size checked at the end can only come
    // from the store.
    window->Place({{30, 40, 600, 700}, false});
    window->PumpEvents();
    Key(SDLK_F11);
    window->PumpEvents();
    // Full screen keeps the windowed size to come back to.
    WindowPlacement now = window->Placement();
    EXPECT_TRUE(now.fullscreen);
    EXPECT_TRUE(Same(now.window, {30, 40, 600, 700}));
    now.Save(*prefs);

    window.reset();
    std::string error;
    window = WindowBackend::Open("test", 540, 960, "", error);
    ASSERT_TRUE(window) << error;
    auto stored = WindowPlacement::Load(*prefs);
    ASSERT_TRUE(stored);
    window->Place(stored->ClampedTo(WindowBackend::Displays()));
    EXPECT_TRUE(Fullscreen());
    int w = 0, h = 0;
    // Leaves full screen with the stored rectangle, so that the real window's size can be compared
    // with what was saved.
    window->Place({stored->window, false});
    SDL_GetWindowSize(window->Window(), &w, &h);
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 700);
}

TEST_F(WindowStateTest, LosingFocusOrMinimisingHoldsTheMusicUntilTheWindowIsBack) {
    // Delivers one window event and returns whether the music is held afterwards. Each loss below
    // is followed by its return, so the minimise check starts with the music running.
    auto away = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(window->Window());
        SDL_PushEvent(&e);
        window->PumpEvents();
        return AudioMix::MusicPaused();
    };
    EXPECT_TRUE(away(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(away(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(away(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(away(SDL_WINDOWEVENT_RESTORED));
}

// The window's focus events become the app's focus notice. A listener may drop
// another (or itself) while being told: the dropped one hears nothing more.
TEST_F(WindowStateTest, FocusEventsReachTheAppFocusListeners) {
    std::vector<std::string> heard;
    int second = 0;
    // Captures second by reference because its id is not known until the next Listen. Being told
    // first, this listener drops the other in the middle of the first loss, so "b-" is never
    // heard.
    int first = AppFocus::Listen([&](bool focused) {
        heard.push_back(focused ? "a+" : "a-");
        if (!focused) AppFocus::Unlisten(second);
    });
    second = AppFocus::Listen([&](bool focused) { heard.push_back(focused ? "b+" : "b-"); });
    auto send = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(window->Window());
        SDL_PushEvent(&e);
        window->PumpEvents();
    };
    send(SDL_WINDOWEVENT_FOCUS_GAINED);
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(AppFocus::Focused());
    send(SDL_WINDOWEVENT_FOCUS_GAINED);
    AppFocus::Unlisten(first);
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    send(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The focus state is still followed when no listener is left.
    EXPECT_TRUE(AppFocus::Focused());
    EXPECT_EQ(heard, (std::vector<std::string>{"a+", "b+", "a-", "a+"}));
}

TEST_F(WindowStateTest, OutputDeviceEventsReachTheAudioButMicrophonesDoNot) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    int opens = 0;
    // Counts the attempts to open an output and refuses each one, so no real device is needed.
    Audio::SetDeviceOpener([&](std::string& error) -> std::unique_ptr<AudioBackend> {
        ++opens;
        error = "none here";
        return nullptr;
    });
    Audio::UseDeviceOrRecording();
    window->PumpEvents();  // the driver announces its own devices as it starts
    opens = 0;
    // Returns the running total of attempts, not those of this event alone: the microphone leaves
    // it at 0 and the output brings it to 1.
    auto device = [&](Uint32 type, Uint8 capture) {
        SDL_Event e{};
        e.type = type;
        e.adevice.iscapture = capture;
        SDL_PushEvent(&e);
        window->PumpEvents();
        return opens;
    };
    EXPECT_EQ(device(SDL_AUDIODEVICEADDED, 1), 0);
    EXPECT_EQ(device(SDL_AUDIODEVICEADDED, 0), 1);
    Audio::SetBackend(nullptr);
    // The opener refers to the local counter, so it must be gone before the test returns.
    Audio::SetDeviceOpener(nullptr);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
}  // namespace engine
