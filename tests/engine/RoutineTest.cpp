/*
 * Exercises coroutines, delayed calls and calls by method name on a component. A test makes a
 * Ticker in the fixture's world, starts something on it, advances time with RunFrames and then
 * reads what the Ticker noted down. Its members push to frames or change calls and lastText, so
 * order and timing can be checked afterwards. Names passed as strings are looked up among the
 * registered methods, so a renamed method needs its string changed in both places.
 */
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Ticker : public Component {
public:
    // Outer, Quick and StopsThenAwaits push fixed markers here instead of frame numbers.
    std::vector<long long> frames;  // frame of each step of the routine
    int calls = 0;
    std::string lastText;

    Routine WaitThenMark(float seconds) {
        co_await WaitForSeconds(seconds);
        frames.push_back(Time::frameCount);
    }
    Routine RealWaitThenMark(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        frames.push_back(Time::frameCount);
    }
    Routine EveryFrame() {
        while (true) {
            frames.push_back(Time::frameCount);
            co_await NextFrame();
        }
    }
    Routine Outer() {
        frames.push_back(1);
        co_await WaitThenMark(0.05f);
        frames.push_back(2);
    }
    Routine Blink() {
        while (true) {
            ++calls;
            co_await WaitForSeconds(0.1f);
        }
    }
    Routine Quick() {
        frames.push_back(-1);
        co_return;
    }
    // Stops itself, then reaches a suspension point: it must go no further.
    Routine StopsThenAwaits() {
        // The stop comes while this body is still running, so control returns here and reaches the
        // co_await. Were the await to go ahead, Quick would push -1 and the test's check for an
        // empty list would fail.
        StopAllCoroutines();
        co_await Quick();
        frames.push_back(-2);
    }
    void Count() { ++calls; }
    int Add(int n) { return calls += n; }
    void Say(std::string text) { lastText = std::move(text); }
};

}  // namespace

ZAN_REGISTER_COMPONENT(Ticker) {
    type.Method("Count", &Ticker::Count)
        .Method("Add", &Ticker::Add)
        .Method("Say", &Ticker::Say)
        .Method("Blink", &Ticker::Blink);
}

namespace {

constexpr float kFrame = 1.0f / 120.0f;

class RoutineTest : public ::testing::Test {
protected:
    // Create is given no world, so this relies on the fixture's world being alive. gtest builds a
    // new fixture for each test, so tickers are not shared.
    Ticker* NewTicker() { return GameObject::Create("ticker")->AddComponent<Ticker>(); }
    World world;
};

struct WaitCase {
    const char* name;
    float timeScale;
    bool realtime;
    bool resumes;  // within 60 frames
};

class WaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, ResumesAfterTheWaitOnlyWhenItsClockRuns) {
    const WaitCase& c = GetParam();
    Ticker* t = NewTicker();
    Time::timeScale = c.timeScale;
    long long startFrame = Time::frameCount;
    t->StartCoroutine(c.realtime ? t->RealWaitThenMark(0.1f) : t->WaitThenMark(0.1f));
    // 60 frames are 0.5 s, five times the wait, so an empty list means the clock stood still, not
    // that the run was too short.
    world.RunFrames(60, kFrame);
    if (!c.resumes) {
        EXPECT_TRUE(t->frames.empty());
        return;
    }
    ASSERT_EQ(t->frames.size(), 1u);
    // 0.1 s at 120 fps: the 12th frame after the start is the first at least that late.
    EXPECT_EQ(t->frames[0] - startFrame, 12);
}

INSTANTIATE_TEST_SUITE_P(Clocks, WaitTest,
                         ::testing::Values(WaitCase{"scaled", 1, false, true},
                                           WaitCase{"scaledFrozen", 0, false, false},
                                           WaitCase{"realtime", 1, true, true},
                                           WaitCase{"realtimeFrozen", 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrameEvenWhenFrozen) {
    Ticker* t = NewTicker();
    Time::timeScale = 0;
    long long now = Time::frameCount;
    t->StartCoroutine(t->EveryFrame());
    world.RunFrames(3, kFrame);
    EXPECT_EQ(t->frames, (std::vector<long long>{now, now + 1, now + 2, now + 3}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    Ticker* t = NewTicker();
    t->StartCoroutine(t->Outer());
    // Five frames are about 0.042 s, short of the 0.05 s wait, so just the first marker is there.
    // Ten frames are about 0.083 s, by which time the inner routine has pushed its frame number
    // and Outer has pushed 2 after it.
    world.RunFrames(5, kFrame);
    EXPECT_EQ(t->frames, (std::vector<long long>{1}));
    world.RunFrames(5, kFrame);
    ASSERT_EQ(t->frames.size(), 3u);
    EXPECT_EQ(t->frames[2], 2);
}

TEST_F(RoutineTest, StopByNameOrIdStartByRegisteredName) {
    Ticker* t = NewTicker();
    t->StartCoroutine("Blink");
    EXPECT_EQ(t->calls, 1);
    world.RunFrames(12, kFrame);
    EXPECT_EQ(t->calls, 2);
    t->StopCoroutine("Blink");
    world.RunFrames(60, kFrame);
    EXPECT_EQ(t->calls, 2);

    RoutineId id = t->StartCoroutine("Blink");
    ASSERT_NE(id, 0u);
    t->StopCoroutine(id);
    world.RunFrames(60, kFrame);
    // Blink counts once as it starts, before the stop by id, which takes calls from 2 to 3. The 60
    // frames after it add nothing.
    EXPECT_EQ(t->calls, 3);
}

TEST_F(RoutineTest, RoutinesEndWithDeactivationAndDestruction) {
    Ticker* a = NewTicker();
    a->StartCoroutine(a->EveryFrame());
    a->gameObject().SetActive(false);
    world.RunFrames(3, kFrame);
    EXPECT_EQ(a->frames.size(), 1u);

    Ticker* b = NewTicker();
    b->StartCoroutine(b->EveryFrame());
    Destroy(&b->gameObject());
    world.RunFrames(3, kFrame);  // b is freed; its coroutine frame must be too (ASan)
}

TEST_F(RoutineTest, ARoutineThatStopsItselfGoesNoFurther) {
    Ticker* t = NewTicker();
    t->StartCoroutine(t->StopsThenAwaits());
    world.RunFrames(3, kFrame);
    EXPECT_TRUE(t->frames.empty());
}

TEST_F(RoutineTest, InvokeRunsAfterItsDelayInScaledTime) {
    Ticker* t = NewTicker();
    t->Invoke("Count", 0.5f);
    EXPECT_TRUE(t->IsInvoking("Count"));
    // 59 frames are about 0.492 s, just under the delay. The 100 frozen frames add no scaled time,
    // so the single frame after them is the 60th that counts and reaches 0.5 s.
    world.RunFrames(59, kFrame);
    EXPECT_EQ(t->calls, 0);
    Time::timeScale = 0;
    world.RunFrames(100, kFrame);
    EXPECT_EQ(t->calls, 0);
    Time::timeScale = 1;
    world.RunFrames(1, kFrame);
    EXPECT_EQ(t->calls, 1);
    EXPECT_FALSE(t->IsInvoking("Count"));
}

TEST_F(RoutineTest, CancelInvokeAndDestructionDropTheCall) {
    Ticker* t = NewTicker();
    t->Invoke("Count", 0.1f);
    t->CancelInvoke("Count");
    EXPECT_FALSE(t->IsInvoking());
    Ticker* doomed = NewTicker();
    doomed->Invoke("Count", 0.1f);
    Destroy(&doomed->gameObject());
    // 30 frames are 0.25 s, past both 0.1 s delays. The check reads t alone, as doomed has been
    // destroyed by then.
    world.RunFrames(30, kFrame);
    EXPECT_EQ(t->calls, 0);
}

TEST_F(RoutineTest, InvokeRepeatingAndMethodsByName) {
    Ticker* t = NewTicker();
    t->InvokeRepeating("Count", 0, 0.25f);
    world.RunFrames(120, kFrame);  // at 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_EQ(t->calls, 5);
    EXPECT_TRUE(t->CallMethod("Say", std::string("hi")));
    EXPECT_EQ(t->lastText, "hi");
}

TEST_F(RoutineTest, UnknownMethodOrWrongArgumentIsAnError) {
    LogCapture log;
    Ticker* t = NewTicker();
    t->Invoke("Missing", 0.1f);
    EXPECT_FALSE(t->IsInvoking());
    EXPECT_TRUE(log.Contains("no method \"Missing\""));
    EXPECT_FALSE(t->CallMethod("Say", 3.0));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    // Numbers that do not fit a whole-number parameter are refused, not wrapped.
    EXPECT_TRUE(t->CallMethod("Add", 2.0));
    // The first two lie outside the range of a 32-bit int, about 2.1e9 either way, and NaN has no
    // whole value. calls stays at the 2 left by the accepted 2.0, which shows that Add was not
    // entered.
    for (double bad : {1e20, -3e9, std::nan("")}) EXPECT_FALSE(t->CallMethod("Add", bad)) << bad;
    EXPECT_EQ(t->calls, 2);
}

}  // namespace
