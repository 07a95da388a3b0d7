/*
 * Drives tweens by stepping a world with fixed frame times and then reads the values they wrote to
 * transforms, sprites and cameras. A test creates a target, starts tweens or a sequence on it, and
 * advances time only through Step, so the expected numbers follow from the summed frame lengths.
 * Callbacks record into locals captured by reference, which shows when and how often they ran.
 * Time scale, current prefs and the random seed are set outside the world object; the first two
 * are put back by the tests that change them.
 */
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Accessibility.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

constexpr float kTweenFrame = 0.02f;

GameObject* Thing(Vec3 at = {}) {
    GameObject* go = GameObject::Create("thing");
    go->transform().localPosition = at;
    return go;
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float seconds;  // one frame this long; each play is 0.05 s
    float expected;
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

// Where a looping move ends: a yoyo with an even count comes back to the start.
TEST_P(TweenLoops, EndValue) {
    const LoopCase& c = GetParam();
    World world;
    GameObject* go = Thing();
    bool completed = false;
    // OutBack runs past its end value before settling, so a last frame evaluated even slightly
    // early would not land exactly on 0 or 1.
    Tweens::MoveY(go->transform(), 1, 0.05f).SetEase(Ease::OutBack).SetLoops(c.loops, c.type).OnComplete([&] {
        completed = true;
    });
    // One long frame passes several plays at once: the end must still be exact.
    world.Step(c.seconds);
    EXPECT_FLOAT_EQ(go->transform().localPosition.y, c.expected) << c.name;
    EXPECT_EQ(completed, c.loops > 0) << c.name;
}

// Three yoyo plays go out, back and out, so 0.15 s ends at 1; two end at 0, even when the frame
// lasts 0.25 s and the plays only 0.1 s. The endless case stands at 0 after two plays but must not
// report completion. Tests are named by index because the case names contain spaces and commas,
// which test names may not.
INSTANTIATE_TEST_SUITE_P(Tween, TweenLoops,
                         ::testing::Values(LoopCase{"yoyo 2", 2, LoopType::Yoyo, 0.1f, 0},
                                           LoopCase{"yoyo 3", 3, LoopType::Yoyo, 0.15f, 1},
                                           LoopCase{"yoyo 6", 6, LoopType::Yoyo, 0.3f, 0},
                                           LoopCase{"restart 2", 2, LoopType::Restart, 0.1f, 1},
                                           LoopCase{"yoyo 2, frame longer than all", 2, LoopType::Yoyo, 0.25f,
                                                    0},
                                           LoopCase{"endless yoyo at a turn", -1, LoopType::Yoyo, 0.1f, 0}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(Tween, YoyoPassesThroughTheEndAndBack) {
    World world;
    GameObject* go = Thing();
    Tweens::MoveY(go->transform(), 0.2f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    std::vector<float> ys;
    for (int i = 0; i < 10; ++i) {
        world.Step(kTweenFrame);
        ys.push_back(go->transform().localPosition.y);
    }
    // Entry i is taken after (i + 1) * 0.02 s. Entry 6 is therefore at 0.14 s, 0.04 s into the way
    // back: 0.2 - 0.2 * 0.4 = 0.12.
    EXPECT_NEAR(ys[4], 0.2f, 1e-5f);  // 0.1 s: the far end
    EXPECT_NEAR(ys[6], 0.12f, 1e-5f);
    EXPECT_NEAR(ys[9], 0, 1e-5f);
}

TEST(Tween, DelayWaitsAndStartValueIsReadAfterIt) {
    World world;
    GameObject* go = Thing({0, 0, 0});
    Tweens::MoveX(go->transform(), 10, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
    world.Step(0.05f);
    go->transform().localPosition.x = 5;  // moved by something else during the delay
    world.Step(0.05f);
    // At 0.1 s the delay has just ended and no play time has passed, so x is still where the other
    // mover left it.
    EXPECT_FLOAT_EQ(go->transform().localPosition.x, 5);
    world.Step(0.05f);
    // Halfway from 5 to 10 is 7.5. A start value read when the tween was created would give 5
    // instead.
    EXPECT_NEAR(go->transform().localPosition.x, 7.5f, 1e-4f);
}

// A callback that kills its own tween, or every tween of the target, and starts a
// new one, must not run twice, crash, or kill the new tween.
TEST(Tween, KillInsideOnCompleteIsSafe) {
    World world;
    GameObject* go = Thing();
    int calls = 0;
    // Declared ahead of the tween because the callback captures it by reference; it is assigned
    // before the first step can run the callback.
    Tween* self = nullptr;
    self = &Tweens::MoveY(go->transform(), 1, 0.05f).OnComplete([&] {
        ++calls;
        // The tween is already finishing here, so Kill must not disturb it and Complete must not
        // call back again. The new move starts last, after both calls by target, and has to
        // survive the cleanup of the old one.
        self->Kill();
        Tweens::Kill(go->transform());
        Tweens::Complete(go->transform());
        Tweens::MoveX(go->transform(), 3, 0.05f).SetEase(Ease::Linear);
    });
    world.Step(0.05f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(go->transform().localPosition.y, 1);
    // The first move is over, so only the one started in the callback can make this true.
    EXPECT_TRUE(Tweens::IsTweening(&*go));
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(go->transform().localPosition.x, 3);
    EXPECT_EQ(calls, 1);
}

TEST(Tween, CompleteByTargetJumpsToTheEndAndCallsBack) {
    World world;
    GameObject* a = Thing();
    GameObject* b = Thing();
    int done = 0;
    Tweens::Scale(a->transform(), 2, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++done; });
    Tweens::Scale(b->transform(), 2, 1);
    world.Step(kTweenFrame);
    // The return value is the number of tweens affected; the tween on the other object is not
    // counted.
    EXPECT_EQ(Tweens::Complete(a->transform()), 1);
    EXPECT_FLOAT_EQ(a->transform().localScale.x, 2);  // three plays end at the far end
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::Kill(b->transform()), 1);
    // Kill leaves the value where the last frame put it, without a jump to the end, so the next
    // step must not change it.
    float bx = b->transform().localScale.x;
    world.Step(kTweenFrame);
    EXPECT_FLOAT_EQ(b->transform().localScale.x, bx);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tweens::IsTweening(a));
}

// The tween stops without touching the dead target and without its callback
// (ASan reports any touch).
TEST(Tween, TargetDestroyedMidTweenStopsIt) {
    World world;
    GameObject* go = Thing();
    auto* sprite = go->AddComponent<SpriteRenderer>();
    bool called = false;
    Tweens::Fade(*sprite, 0, 1).OnComplete([&] { called = true; });
    Tweens::MoveY(go->transform(), 5, 1).OnComplete([&] { called = true; });
    // The sequence has no target: it plays on past its dead part.
    bool sequenceCalled = false;
    Sequence& seq = Tweens::NewSequence();
    seq.Append(Tweens::Rotate(go->transform(), 90, 0.5f)).AppendCallback([&] { sequenceCalled = true; });
    world.Step(kTweenFrame);
    Destroy(go);
    world.Step(kTweenFrame);
    // 100 frames of 0.02 s make 2 s, longer than each tween here, so a callback that was merely
    // late would have run by now.
    for (int i = 0; i < 100; ++i) world.Step(kTweenFrame);
    EXPECT_FALSE(called);
    EXPECT_TRUE(sequenceCalled);
    // Stopped tweens must also leave the system, not just stay idle in it.
    EXPECT_EQ(TweenSystem::Of(world).ActiveCount(), 0);
}

TEST(Tween, UnscaledTimeRunsWhileTimeIsFrozen) {
    World world;
    GameObject* scaled = Thing();
    GameObject* real = Thing();
    Tweens::MoveY(scaled->transform(), 1, 0.1f).SetEase(Ease::Linear);
    Tweens::MoveY(real->transform(), 1, 0.1f).SetEase(Ease::Linear).SetUnscaledTime();
    // The ten frames last 0.2 s of real time, twice the tween's length, while scaled time stands
    // still.
    Time::timeScale = 0;
    for (int i = 0; i < 10; ++i) world.Step(kTweenFrame);
    // The scale is not a member of this world, so it is put back for whatever runs next.
    Time::timeScale = 1;
    EXPECT_FLOAT_EQ(scaled->transform().localPosition.y, 0);
    EXPECT_FLOAT_EQ(real->transform().localPosition.y, 1);
}

TEST(Tween, SequenceAppendJoinInsertIntervalAndCallbacks) {
    World world;
    GameObject* a = Thing();
    GameObject* b = Thing();
    std::vector<std::string> log;
    Sequence& seq = Tweens::NewSequence();
    // The timeline is: both x moves from 0 to 0.1 s, the interval to 0.2 s, the callback there,
    // then the y move to 0.3 s. Join shares the start of the part before it. InsertCallback takes
    // a time from the sequence's start, so it runs first although it is added last. The steps
    // below end at 0.05, 0.15, 0.25 and 0.35 s.
    seq.Append(Tweens::MoveX(a->transform(), 1, 0.1f).SetEase(Ease::Linear))
        .Join(Tweens::MoveX(b->transform(), 2, 0.1f).SetEase(Ease::Linear))
        .AppendInterval(0.1f)
        .AppendCallback([&] { log.push_back("after interval"); })
        .Append(Tweens::MoveY(a->transform(), 1, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("y done");
        }))
        .InsertCallback(0.05f, [&] { log.push_back("insert"); });
    seq.OnComplete([&] { log.push_back("sequence done"); });
    world.Step(0.05f);
    EXPECT_NEAR(a->transform().localPosition.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b->transform().localPosition.x, 1.0f, 1e-5f);
    world.Step(0.1f);  // inside the interval
    EXPECT_FLOAT_EQ(a->transform().localPosition.x, 1);
    EXPECT_FLOAT_EQ(a->transform().localPosition.y, 0);
    world.Step(0.1f);
    EXPECT_NEAR(a->transform().localPosition.y, 0.5f, 1e-5f);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(a->transform().localPosition.y, 1);
    // The order follows the timeline, and a part's own completion comes before that of the whole
    // sequence.
    EXPECT_EQ(log, (std::vector<std::string>{"insert", "after interval", "y done", "sequence done"}));
}

// An empty sequence's callback runs on the next tween pass.
TEST(Tween, EmptySequenceCallbackRunsOnNextPass) {
    World world;
    int calls = 0;
    Tweens::NewSequence().AppendCallback([&] { ++calls; });
    // Appending only schedules the callback; it must not run inside the call.
    EXPECT_EQ(calls, 0);
    world.Step(kTweenFrame);
    EXPECT_EQ(calls, 1);
    world.Step(kTweenFrame);
    EXPECT_EQ(calls, 1);
}

TEST(Tween, ColourAndFadeOnSpritesAndRotateTheShortWay) {
    World world;
    GameObject* go = Thing();
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->color = {1, 1, 1, 1};
    go->transform().localRotation = 350;
    Tweens::ColorTo(*sprite, Color{0, 0, 0, 1}, 0.1f).SetEase(Ease::Linear);
    Tweens::Rotate(go->transform(), 10, 0.1f).SetEase(Ease::Linear);
    world.Step(0.05f);
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-5f);
    // From 350 to 10 the short way is 20 degrees up through 360, so halfway is 360; the long way
    // would pass 180. The angle is not wrapped to 0 on the way.
    EXPECT_NEAR(go->transform().localRotation, 360, 1e-3f);
    world.Step(0.05f);
    Tweens::Fade(*sprite, 0.25f, 0.1f);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
    // Fade changes only alpha, so red stays at the 0 that the colour tween left.
    EXPECT_FLOAT_EQ(sprite->color.r, 0);
}

TEST(Tween, CameraShakeMovesTheViewAndComesBack) {
    World world;
    // A fixed seed keeps the random shake the same from run to run, so the lower bound on its size
    // below cannot fail by chance.
    Random::Seed(3);
    GameObject* cam = Thing({0, 1, -10});
    auto* camera = cam->AddComponent<Camera>();
    Tweens::ShakeCamera(*camera, 0.5f, {0.2f, 0.2f, 0}, 10, 90, true);
    float largest = 0;
    for (int i = 0; i < 10; ++i) {
        world.Step(kTweenFrame);
        largest = std::max(largest, std::abs(camera->shakeOffset.x) + std::abs(camera->shakeOffset.y));
        EXPECT_LE(std::abs(camera->shakeOffset.x), 0.2f + 1e-5f);
    }
    EXPECT_GT(largest, 0.05f);
    // These 0.6 s carry the shake past its 0.5 s. The offset must then be exactly zero, not merely
    // small.
    for (int i = 0; i < 30; ++i) world.Step(kTweenFrame);
    EXPECT_EQ(camera->shakeOffset, Vec3{});
    // The shake goes into the camera's offset and leaves the transform alone, so the position can
    // be compared exactly.
    EXPECT_EQ(cam->transform().localPosition, (Vec3{0, 1, -10}));
}

// Reduced motion: the view stays put, yet whatever waits on the shake still runs on time.
TEST(Tween, ShakesWithReducedMotionMoveNothingAndStillCompleteOnTime) {
    World world;
    // The setting lives in the current prefs, so the test installs a store in memory and removes
    // it at the end.
    Prefs::SetCurrent(Prefs::InMemory());
    Accessibility::SetReduceMotion(Prefs::Current(), true);
    GameObject* cam = Thing({0, 1, -10});
    auto* camera = cam->AddComponent<Camera>();
    GameObject* box = Thing({2, 3, 0});
    int cameraDone = 0, boxDone = 0;
    Tweens::ShakeCamera(*camera, 0.2f, {0.5f, 0.5f, 0}).OnComplete([&] { ++cameraDone; });
    Tweens::ShakePosition(box->transform(), 0.2f, {0.5f, 0.5f, 0}).OnComplete([&] { ++boxDone; });
    // Something else may move the box during the shake; the shake must not pin it.
    for (int i = 0; i < 9; ++i) {
        world.Step(kTweenFrame);
        box->transform().localPosition.x += 0.1f;
        EXPECT_EQ(camera->shakeOffset, Vec3{});
    }
    EXPECT_EQ(cameraDone, 0);
    // Nine frames reach 0.18 s, short of the 0.2 s. The tenth lands on the end, where rounding of
    // the summed frames could fall just short, so an eleventh follows.
    world.Step(kTweenFrame);
    world.Step(kTweenFrame);
    EXPECT_EQ(cameraDone, 1);
    EXPECT_EQ(boxDone, 1);
    EXPECT_EQ(camera->shakeOffset, Vec3{});
    // The nine nudges of 0.1 add up to 2 + 0.9 = 2.9; a shake that wrote back its start position
    // would undo them.
    EXPECT_NEAR(box->transform().localPosition.x, 2.9f, 1e-4f);
    EXPECT_FLOAT_EQ(box->transform().localPosition.y, 3);

    // Switched on mid-shake, the view settles back at once rather than freezing aside.
    Accessibility::SetReduceMotion(Prefs::Current(), false);
    Tweens::ShakeCamera(*camera, 0.5f, {0.5f, 0.5f, 0}, 10, 90, false);
    world.Step(kTweenFrame);
    world.Step(kTweenFrame);
    // Proves that the shake had really moved the view, without which the zero check after the
    // switch would mean nothing.
    EXPECT_NE(camera->shakeOffset, Vec3{});
    Accessibility::SetReduceMotion(Prefs::Current(), true);
    world.Step(kTweenFrame);
    EXPECT_EQ(camera->shakeOffset, Vec3{});
    Prefs::SetCurrent(nullptr);
}

TEST(Tween, EasesStartAtZeroAndEndAtOne) {
    // Walks the enum's name table, so an ease added there is checked without a change here.
    for (auto& [name, ease] : EnumNames<Ease>::values) {
        EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0) << name;
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6f) << name;
        // Just before the end the curve must already be close to 1, which catches one that reaches
        // it only through a jump at the last moment.
        EXPECT_NEAR(Evaluate(ease, 0.999f), 1, 0.05f) << name;
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);  // back eases overshoot
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
}

}  // namespace
