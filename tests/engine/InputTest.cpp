/*
 * Drives the input system through its sources (a text script, events pushed directly and
 * translated SDL events) and checks what the static Input queries report after a world step.
 * Events are queued and consumed a frame at a time, so a press and its lift queued together show
 * on two frames. Scripts are also parsed alone, for error messages, memory use and event order.
 * The recording tests run a small physics session twice, the second time from the file written by
 * the first, and compare both the final state and the recordings. That comparison needs the same
 * seed and frame length in both runs.
 */
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// What the queries show after one step. The phase and position carry meaning when touches is above
// zero; the tests skip them otherwise.
struct FrameView {
    int touches;
    TouchPhase phase;  // of the first touch
    Vec2 position;
    bool down, held, up;
};

class InputTest : public ::testing::Test {
protected:
    // The world owns the system; the fixture keeps a reference for pushing events. Members
    // initialize in declaration order, so world must stay declared before input.
    InputTest() : input(static_cast<InputSystem&>(world.AddSystem(std::make_unique<InputSystem>()))) {}

    void Play(const std::string& script) { input.SetScript(InputScript::Parse(script, "test.txt")); }
    FrameView Frame() {
        world.Step(1.0f / 120.0f);
        Touch t = Input::GetTouch(0);
        return {Input::TouchCount(),
                t.phase,
                t.position,
                Input::GetMouseButtonDown(0),
                Input::GetMouseButton(0),
                Input::GetMouseButtonUp(0)};
    }

    World world;
    InputSystem& input;
};

TEST_F(InputTest, TapHoldAndDragGiveTheirPhases) {
    Play(
        "1 tap 100 200\n"
        "4 hold 540 960 3\n"
        "10 drag 0 0 100 50 2\n");
    struct Expect {
        int touches;
        TouchPhase phase;
        Vec2 position;
        bool down, held, up;
    };
    // A tap lifts on the frame after its press. The hold of 3 starting at 4 lifts at 4 + 3 = 7.
    // The drag in 2 steps presses at 10, moves by (50, 25) on 11 and 12, and lifts at 13, one
    // frame after it arrives.
    const Expect frames[] = {
        {1, TouchPhase::Began, {100, 200}, true, true, false},        // 1
        {1, TouchPhase::Ended, {100, 200}, false, false, true},       // 2
        {0, TouchPhase::Began, {}, false, false, false},              // 3
        {1, TouchPhase::Began, {540, 960}, true, true, false},        // 4
        {1, TouchPhase::Stationary, {540, 960}, false, true, false},  // 5
        {1, TouchPhase::Stationary, {540, 960}, false, true, false},  // 6
        {1, TouchPhase::Ended, {540, 960}, false, false, true},       // 7
        {0, TouchPhase::Began, {}, false, false, false},              // 8
        {0, TouchPhase::Began, {}, false, false, false},              // 9
        {1, TouchPhase::Began, {0, 0}, true, true, false},            // 10
        {1, TouchPhase::Moved, {50, 25}, false, true, false},         // 11
        {1, TouchPhase::Moved, {100, 50}, false, true, false},        // 12
        {1, TouchPhase::Ended, {100, 50}, false, false, true},        // 13
    };
    for (const Expect& e : frames) {
        FrameView v = Frame();
        SCOPED_TRACE("frame " + std::to_string(Time::frameCount));
        ASSERT_EQ(v.touches, e.touches);
        EXPECT_EQ(v.down, e.down);
        EXPECT_EQ(v.held, e.held);
        EXPECT_EQ(v.up, e.up);
        if (e.touches == 0) continue;
        EXPECT_EQ(v.phase, e.phase);
        EXPECT_EQ(v.position, e.position);
    }
    EXPECT_EQ(Input::MousePosition(), (Vec2{100, 50}));  // kept after release
}

TEST_F(InputTest, DownAndUpInOneFrameAreSeenOnTwo) {
    // A press and a lift of one finger in the same frame would hide the touch from code that polls
    // once a frame, so the lift waits. The two back presses are spread the same way.
    input.Push({InputEventType::Down, 0, {10, 10}, {}});
    input.Push({InputEventType::Up, 0, {10, 10}, {}});
    input.Push({InputEventType::Back, 0, {}, {}});
    input.Push({InputEventType::Back, 0, {}, {}});
    FrameView first = Frame();
    EXPECT_TRUE(first.down);
    EXPECT_TRUE(Input::GetBackKeyDown());
    FrameView second = Frame();
    EXPECT_TRUE(second.up);
    EXPECT_TRUE(Input::GetBackKeyDown());  // the second press
    FrameView third = Frame();
    EXPECT_EQ(third.touches, 0);
    EXPECT_FALSE(Input::GetBackKeyDown());
}

TEST_F(InputTest, TouchesCarryWorldPositionsAndFingerIds) {
    Play(
        "1 down 0 540 960\n"
        "1 down 1 640 760\n"
        "2 move 1 740 760\n"
        "3 text \"h\\u00e9 #1\"\n"
        "3 key back\n");
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // The reference projection puts the screen point (540, 960) at the world origin, with 100
    // units of screen to one of world and y turned upwards: (640, 760) becomes (100 / 100, 200 /
    // 100) = (1, 2).
    EXPECT_EQ(Input::GetTouch(0).worldPosition, (Vec2{0, 0}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).worldPosition, (Vec2{1, 2}));
    Frame();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{100, 0}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // The camera's projection replaces the reference one.
    input.SetScreenToWorld([](Vec2 s) { return Vec2{s.x * 2, s.y * 2}; });
    Frame();
    // Finger 1 has stayed at (740, 760) since frame 2, so the doubling projection gives (1480,
    // 1520) without a new event.
    EXPECT_EQ(Input::GetTouch(1).worldPosition, (Vec2{1480, 1520}));
    // The quoted text takes a Unicode escape, read out as UTF-8, and a # inside the quotes does
    // not start a comment.
    EXPECT_EQ(Input::InputString(), "h\xc3\xa9 #1");
    EXPECT_TRUE(Input::GetBackKeyDown());
}

TEST(InputScriptFile, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"# fine\n\n5 tapp 1 2\n", "s.txt:3: unknown command \"tapp\""},
        {"0 tap 1 2\n", "s.txt:1: frame 0 is out of range"},
        {"x tap 1 2\n", "s.txt:1: frame \"x\" is not a whole number"},
        {"1 tap 1\n", "s.txt:1: missing y"},
        {"1 tap 1 nan\n", "s.txt:1: y \"nan\" is not a number"},
        {"1 tap 1 2 3 4\n", "s.txt:1: unexpected \"4\" at the end of the line"},
        {"1 down 12 1 2\n", "s.txt:1: finger 12 is out of range (0 to 9)"},
        {"1 hold 1 2 0\n", "s.txt:1: frames 0 is out of range"},
        {"1 key home\n", "s.txt:1: unknown key \"home\""},
        {"1 text hello\n", "s.txt:1: text needs one quoted string"},
        {"1 down 0 1 2\n2 down 0 3 4\n", "s.txt:2: finger 0 is already down at frame 2 (since line 1)"},
        {"1 tap 5 5\n3 move 0 1 1\n", "s.txt:2: finger 0 is not down at frame 3"},
        {"4 up 2\n", "s.txt:1: finger 2 is not down at frame 4"},
        {"1 nav sideways\n", "s.txt:1: unknown direction \"sideways\""},
        {"1 stick 2 0\n", "s.txt:1: a stick reads from -1 to 1"},
        {"1 submit twice\n", "s.txt:1: submit takes \"down\", \"up\" or nothing"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.text, "s.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(InputScript::Load("/nonexistent/script.txt"), DataError);
}

// Long drags cost nothing until their frames come: 300 lines of 65536 steps read in
// a child held to a small address space, and the moves still come one a frame, each
// in its line's place among the other lines of that frame.
TEST(InputScriptFile, LongDragsExpandOnlyAsTheirFramesCome) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
#else
    std::string many;
    // A drag of 65536 steps ends 65537 frames after its press, which is inside the 70000 between
    // starts, so the same finger is free again for the next line.
    for (int i = 0; i < 300; ++i) many += std::to_string(1 + i * 70000) + " drag 0 0 1000 1000 65536\n";
    // EXPECT_EXIT runs the block in a child process, so the limit set there can't starve the other
    // tests. The limit is the child's present size, read from statm in pages taken as 4096 bytes,
    // plus 256 MiB. The exit code is 0 when the last frame is that of the final drag's lift, 299 *
    // 70000 + 1 + 65537.
    EXPECT_EXIT(
        {
            std::ifstream statm("/proc/self/statm");
            long pages = 0;
            statm >> pages;
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages) * 4096 + (256u << 20);
            setrlimit(RLIMIT_AS, &limit);
            InputScript script = InputScript::Parse(many, "long.txt");
            std::exit(script.LastFrame() == 299LL * 70000 + 1 + 65537 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
#endif
    // The drag uses finger 1 and takes 3 steps of 10 in x: press at 2, moves at 3, 4 and 5, lift
    // at 6. Finger 0 comes and goes meanwhile on frames 3 and 4.
    InputScript script = InputScript::Parse("2 drag 0 0 30 60 3 1\n3 down 0 5 5\n4 up 0\n", "d.txt");
    std::deque<InputEvent> queue;
    std::vector<std::string> seen;
    for (long long frame = 1; frame <= 6; ++frame) {
        script.Take(frame, queue);
        for (const InputEvent& e : queue)
            seen.push_back(std::to_string(frame) + ":" + std::to_string(static_cast<int>(e.type)) + "/" +
                           std::to_string(e.finger) + "@" + std::to_string(static_cast<int>(e.position.x)));
        queue.clear();
    }
    auto code = [](InputEventType t) { return std::to_string(static_cast<int>(t)); };
    std::string down = code(InputEventType::Down), move = code(InputEventType::Move),
                up = code(InputEventType::Up);
    // On frame 3 the drag's move precedes the press of finger 0 because its line stands earlier in
    // the script, though the move is generated late.
    std::vector<std::string> expected = {"2:" + down + "/1@0",  "3:" + move + "/1@10", "3:" + down + "/0@5",
                                         "4:" + move + "/1@20", "4:" + up + "/0@5",    "5:" + move + "/1@30",
                                         "6:" + up + "/1@30"};
    EXPECT_EQ(seen, expected);
}

// Directories and oversized scripts are refused with the file's name.
TEST(InputScriptFile, FoldersAndFloodsAreRefused) {
    auto dir = std::filesystem::temp_directory_path() / "zan-script-dir";
    std::filesystem::create_directories(dir);
    try {
        InputScript::Load(dir);
        ADD_FAILURE() << "a folder was read as a script";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("is a folder"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
    std::string flood;
    // A bare submit is a press and a release, thus two entries. One line more than half of
    // kMaxEntries is therefore enough to pass the limit.
    for (size_t i = 0; i <= InputScript::kMaxEntries / 2; ++i) flood += "1 submit\n";
    EXPECT_THROW(InputScript::Parse(flood, "flood.txt"), DataError);
}

// Spawns a ball where each tap lands, thrown at a random speed; the state at
// the end depends on every tap's frame and place and on the random source.
class Thrower : public Component {
public:
    // Throws at most one ball a frame, even when two fingers land together. A second touch, when
    // present, sets the place, otherwise the mouse position does. A throw draws two random
    // numbers, so a missed or extra one changes the speeds of those that follow.
    void Update() override {
        if (!Input::GetMouseButtonDown(0) &&
            !(Input::TouchCount() > 1 && Input::GetTouch(1).phase == TouchPhase::Began))
            return;
        Vec2 at = Input::TouchCount() > 1 ? Input::GetTouch(1).worldPosition
                                          : Input::ScreenToWorld(Input::MousePosition());
        GameObject* ball = GameObject::Create("ball");
        ball->transform().localPosition = at;
        ball->AddComponent<Rigidbody2D>()->SetVelocity(
            {Random::Range(-3.0f, 3.0f), Random::Range(0.0f, 5.0f)});
        ball->AddComponent<CircleCollider2D>()->radius = 0.2f;
    }
};

// Runs 300 frames on a world of its own and returns the x and y of the balls in the order the tag
// search yields them. An empty recordTo leaves recording off.
std::vector<float> RunSession(const InputScript& script, const std::filesystem::path& recordTo) {
    World world;
    // The random source is shared state, so it must be seeded again for each session, or the
    // second would throw at other speeds.
    Random::Seed(42);
    auto& input = static_cast<InputSystem&>(world.AddSystem(std::make_unique<InputSystem>()));
    input.SetScript(script);
    if (!recordTo.empty()) {
        std::string error;
        input.SetRecorder(InputRecorder::Open(recordTo, error));
        EXPECT_NE(input.Recorder(), nullptr) << error;
    }
    GameObject::Create("floor")->AddComponent<CircleCollider2D>()->radius = 3;
    GameObject::Create("thrower")->AddComponent<Thrower>();
    world.RunFrames(300, 1.0f / 120.0f);
    std::vector<float> state;
    for (GameObject* b : GameObject::FindGameObjectsWithTag("Untagged"))
        if (b->name == "ball")
            state.insert(state.end(), {b->transform().Position().x, b->transform().Position().y});
    return state;
}

TEST(InputRecording, ReplaysToTheSameFinalState) {
    auto dir =
        std::filesystem::temp_directory_path() / ("zan-input-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    InputScript script = InputScript::Parse(
        "3 tap 540 300\n"
        "3 tap 100 400 1\n"
        "20 drag 200 200 900 500 7\n"
        "40 hold 333.3 123.45 5\n"
        "41 down 1 700 100\n"
        "41 up 1\n"
        "60 key back\n"
        "61 text \"go\"\n"
        "70 nav previous\n"
        "72 stick 1 -0.25\n"
        "72 stick 0 0\n"
        "80 submit\n",
        "session.txt");
    std::vector<float> original = RunSession(script, dir / "first.txt");
    // Four balls of two floats: presses at frames 3, 20, 40 and 41. The two taps of frame 3 make
    // one ball, and finger 1 at 41 lands while the hold is still down.
    ASSERT_GE(original.size(), 8u);
    std::vector<float> replayed = RunSession(InputScript::Load(dir / "first.txt"), dir / "second.txt");
    EXPECT_EQ(replayed, original);
    // Recording the replay gives the same file.
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(read(dir / "second.txt"), read(dir / "first.txt"));
    std::string recorded = read(dir / "first.txt");
    // The lift that came in the frame of its touch is written where it took effect.
    EXPECT_NE(recorded.find("\n41 down 1 700 100\n42 up 1 700 100\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\n61 text \"go\"\n"), std::string::npos) << recorded;
    // A flick of the stick within one frame is held for a frame, like a quick tap.
    EXPECT_NE(
        recorded.find("\n70 nav previous\n72 stick 1 -0.25\n73 stick 0 0\n80 submit down\n81 submit up\n"),
        std::string::npos)
        << recorded;
    std::filesystem::remove_all(dir);
}

TEST(InputRecording, UnwritableFileIsRefused) {
    std::string error;
    EXPECT_EQ(InputRecorder::Open("/nonexistent/dir/rec.txt", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/dir/rec.txt: cannot be written"), std::string::npos);
}

TEST_F(InputTest, SdlEventsBecomeFingersKeysAndText) {
    // Window pixels to reference coordinates: a window half the reference size.
    SdlInputTranslator sdl(
        input, [](Vec2 px) { return px * 2; }, 540, 960);
    auto mouse = [](Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
        }
        return e;
    };
    EXPECT_TRUE(sdl.Translate(mouse(SDL_MOUSEBUTTONDOWN, 10, 20)));
    EXPECT_FALSE(sdl.Translate(mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID)));  // a touch's echo
    FrameView v = Frame();
    EXPECT_TRUE(v.down);
    EXPECT_EQ(v.position, (Vec2{20, 40}));
    sdl.Translate(mouse(SDL_MOUSEMOTION, 30, 20));
    EXPECT_EQ(Frame().phase, TouchPhase::Moved);
    sdl.Translate(mouse(SDL_MOUSEBUTTONUP, 30, 20));
    EXPECT_TRUE(Frame().up);

    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    // SDL's own ids can be large and scattered; the translator hands out small ones from 0.
    sdl.Translate(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    sdl.Translate(finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // 0.5 of 540 by 960 is pixel (270, 480), doubled to (540, 960).
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{540, 960}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    sdl.Translate(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    // The first frame reports the lift; by the second the touch has left the list.
    Frame();
    Frame();
    // The freed id goes to the next finger down.
    sdl.Translate(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    Frame();
    // Touches are listed by arrival, so the new finger is second although its id is 0. Mouse
    // button 0 follows finger 0, wherever it stands in the list.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    EXPECT_TRUE(sdl.Translate(key));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "ok");
    sdl.Translate(text);
    SDL_Event backspace{};
    backspace.type = SDL_KEYDOWN;
    backspace.key.keysym.sym = SDLK_BACKSPACE;
    backspace.key.repeat = 1;  // a held backspace keeps erasing
    EXPECT_TRUE(sdl.Translate(backspace));
    Frame();
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_EQ(Input::InputString(), "ok\b");
}

}  // namespace
