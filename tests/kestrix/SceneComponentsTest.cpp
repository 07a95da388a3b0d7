/*
 * Runs toolkit components inside a small world and checks what they do to their objects after a
 * known number of frames. Nearly all steps are 0.02 seconds long, so frame counts translate
 * directly into elapsed time and expected distances. Random components draw from the seeded engine
 * generator and are checked by range. The last test builds components from JSON prefabs instead of
 * code.
 */
#include "kestrix/features/Destroyer.h"
#include "kestrix/features/Mover.h"
#include "kestrix/features/Randomizer.h"
#include "kestrix/helpers/ScreenBlinker.h"
#include "kestrix/localization/ITextTarget.h"
#include "kestrix/tween/TweenIdle.h"
#include "kestrix/ui/display/FPSDisplay.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"

#include "../engine/TestAssets.h"

#include "TextLabel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Kestrix;
using engine::GameObject;
using engine::Vec3;

namespace {

// Gives each test a fresh world and the same random sequence.
class Scene : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::Seed(21); }
    engine::World world;
};

}  // namespace

TEST_F(Scene, UniformRandomScaleThenTheRandomizerIsGone) {
    GameObject* go = world.CreateObject("r");
    auto* r = go->AddComponent<Randomizer>();
    r->useScale = r->useUniformSize = true;
    r->minSize = 0.5f;
    r->maxSize = 2;
    world.Step(0.02f);
    Vec3 s = go->transform().localScale;
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.y, s.z);
    EXPECT_GE(s.x, 0.5f);
    // The component does its work in the first step and then removes itself, while the object
    // stays with its new scale.
    EXPECT_EQ(go->GetComponent<Randomizer>(), nullptr);

    // An empty list leaves that part alone instead of failing.
    GameObject* other = world.CreateObject("r2");
    auto* empty = other->AddComponent<Randomizer>();
    empty->usePosition = empty->positionUseArray = true;
    world.Step(0.02f);
    EXPECT_EQ(other->transform().localPosition, (Vec3{}));
}

TEST_F(Scene, RealTimeMoverMovesWhileGameTimeIsFrozen) {
    GameObject* go = world.CreateObject("m");
    auto* mover = go->AddComponent<Mover>();
    mover->forceVector = {1, 0, 0};
    // Follows real time, so it keeps moving at a time scale of 0; the rotator below keeps its
    // default mode and stands still.
    mover->timeMode = TimeMode::UnscaledTime;
    GameObject* turner = world.CreateObject("t");
    turner->AddComponent<Rotator>()->forceVector = {0, 0, 90};
    engine::Time::timeScale = 0;
    world.RunFrames(50, 0.02f);
    // 50 frames of 0.02 seconds make one second, at one unit per second.
    EXPECT_NEAR(go->transform().localPosition.x, 1, 1e-4f);
    EXPECT_EQ(turner->transform().localRotation, 0);
    // The scale is static, so putting it back to 1 also keeps it from leaking into later tests.
    engine::Time::timeScale = 1;
    world.RunFrames(50, 0.02f);
    EXPECT_NEAR(turner->transform().localRotation, 90, 1e-3f);
}

TEST_F(Scene, DestroyerAndDeactivator) {
    // A Ref turns false once its object is destroyed, so the checks below can ask about objects
    // that are gone, which a plain pointer could not do.
    engine::Ref<GameObject> far(world.CreateObject("far"));
    auto* d = far->AddComponent<Destroyer>();
    d->useDistance = true;
    d->distance = 1;
    // 10 units per second are 0.2 per frame, so the distance of 1 is reached around the fifth
    // frame. The checks after 5 and 11 frames leave room on both sides.
    far->AddComponent<Mover>()->forceVector = {10, 0, 0};
    engine::Ref<GameObject> timed(world.CreateObject("timed"));
    auto* t = timed->AddComponent<Destroyer>();
    t->useTimer = true;
    t->timer = 0.5f;
    GameObject* off = world.CreateObject("off");
    off->AddComponent<Deactivator>()->delay = 0.4f;

    world.RunFrames(5, 0.02f);
    EXPECT_TRUE(far);
    world.RunFrames(6, 0.02f);
    EXPECT_FALSE(far);
    EXPECT_TRUE(off->activeSelf());
    // Now 21 frames or 0.42 seconds have passed: beyond the delay of 0.4 but short of the timer of
    // 0.5, so the second object must still be there.
    world.RunFrames(10, 0.02f);
    EXPECT_FALSE(off->activeSelf());
    // The deactivator also removes itself, so the object can be switched on again without being
    // turned off anew.
    EXPECT_EQ(off->GetComponent<Deactivator>(), nullptr);
    EXPECT_TRUE(timed);
    world.RunFrames(20, 0.02f);
    EXPECT_FALSE(timed);
}

TEST_F(Scene, FrameRateAndTimeDisplays) {
    GameObject* go = world.CreateObject("fps");
    auto* text = go->AddComponent<TextLabel>();
    go->AddComponent<FPSDisplay>();
    world.RunFrames(100, 0.02f);
    EXPECT_EQ(go->name, "FPSDisplay");
    // After 100 frames, two seconds, the display still shows its starting text; the first measured
    // rate, 1 / 0.02 = 50, arrives with the next frame.
    EXPECT_EQ(text->value, "FPS: 1234");
    world.RunFrames(1, 0.02f);
    EXPECT_EQ(text->value, "FPS: 50");

    // Leading units that are zero are dropped, but a zero between others stays: 3605 seconds keep
    // their "0m". Zero seconds still give a text.
    struct Case {
        long long seconds;
        std::string text;
    } cases[] = {{3605, "1h 0m 5s"}, {123, "2m 3s"}, {59, "59s"}, {0, "0s"}};
    for (auto& c : cases) EXPECT_EQ(TimeDisplay::TimeText(c.seconds), c.text);

    GameObject* clock = world.CreateObject("clock");
    auto* clockText = clock->AddComponent<TextLabel>();
    clock->AddComponent<TimeDisplay>();
    world.Step(0.02f);
    // 102 frames make 2.04 seconds, shown as whole seconds. The clock was added one frame ago, so
    // it shows the world's time and not its own age.
    EXPECT_EQ(clockText->value, "Time: 2s");
}

TEST_F(Scene, IdleWanderStaysInsideItsRanges) {
    GameObject* go = world.CreateObject("idle");
    // A start away from the origin shows that the range is an offset from the starting position: x
    // and y must stay between 4 and 6.
    go->transform().localPosition = {5, 5, 0};
    go->AddComponent<BlinkImage>();
    auto* idle = go->AddComponent<TweenIdle>();
    idle->usePosition = idle->useColor = idle->useRotation = true;
    idle->positionMinValue = {-1, -1, 0};
    idle->positionMaxValue = {1, 1, 0};
    idle->positionIntensityRange = {5, 10};
    idle->colorMinValue = {0, 0, 0, 1};
    idle->rotationMinValue = {0, 0, -10};
    idle->rotationMaxValue = {0, 0, 10};
    Vec3 previous = go->transform().localPosition;
    bool moved = false;
    for (int i = 0; i < 200; ++i) {
        world.Step(0.02f);
        Vec3 p = go->transform().localPosition;
        // An object that never moved would pass all the range checks, so movement is recorded
        // separately.
        moved = moved || !(p == previous);
        EXPECT_LE(std::fabs(p.x - 5), 1.0001f);
        EXPECT_LE(std::fabs(p.y - 5), 1.0001f);
        EXPECT_LE(std::fabs(go->transform().localRotation), 10.001f);
    }
    EXPECT_TRUE(moved);
}

TEST(KestrixTemplates, ComponentsLoadFromDataFiles) {
    TestAssets assets;
    // Colours may be given as a list of numbers or as a hex text, and enum values by their names.
    assets.Write("Prefab/toolkit.json", R"({"name": "toolkit", "components": [
        {"type": "Randomizer", "useColor": true, "useGradient": true,
         "gradient": [{"time": 0, "color": [1, 0, 0]}, {"time": 1, "color": "#0000ff"}]},
        {"type": "Mover", "forceVector": [1, 2, 3], "timeMode": "UnscaledTime", "space": "Self"},
        {"type": "Destroyer", "useTimer": true, "timer": 2.5},
        {"type": "BlinkImage"}]})");
    const GameObject* prototype = engine::Resources::Load("Prefab/toolkit");
    ASSERT_NE(prototype, nullptr);
    auto* mover = prototype->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->forceVector, (Vec3{1, 2, 3}));
    EXPECT_EQ(mover->timeMode, TimeMode::UnscaledTime);
    auto* r = prototype->GetComponent<Randomizer>();
    // Halfway between red and blue; alpha is 1 although neither key gives it.
    EXPECT_EQ(r->gradient.Evaluate(0.5f), (engine::Color{0.5f, 0, 0.5f, 1}));

    assets.Write("Prefab/bad.json", R"({"name": "bad", "components": [
        {"type": "Randomizer", "gradient": [{"time": 0}]}]})");
    // One gradient key without a colour makes the whole prefab fail to load, so no half-built
    // object is handed out.
    EXPECT_EQ(engine::Resources::Load("Prefab/bad"), nullptr);
}
