/*
 * Tests tween steps, the coroutines that repeat them, and shakes, in a live engine world. Direct
 * Tween calls move a value once by the global Time::deltaTime, so a test sets that first and can
 * work out the result by hand; a true result means the target was reached. Routines and shakes
 * advance through world.Step or RunFrames instead. The shake tests also depend on a transform
 * having one current shake, which GetShakeItem looks up.
 */
#include "kestrix/helpers/ScreenBlinker.h"
#include "kestrix/tools/Tools.h"
#include "kestrix/tween/Tween.h"
#include "kestrix/tween/TweenRoutine.h"
#include "kestrix/tween/shake/TweenShake.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Kestrix;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Runs a shake routine and notes when it has ended.
class ShakeRunner : public engine::Component {
public:
    bool ended = false;
    engine::Routine Run(engine::Routine shake) {
        co_await std::move(shake);
        ended = true;
    }
};

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::Seed(7); }
    engine::World world;
};

}  // namespace

TEST_F(TweenFixture, SimpleColorStepMovesByIntensityTimesFrameTime) {
    GameObject* go = world.CreateObject("flash");
    auto* image = go->AddComponent<BlinkImage>();
    image->color = {0, 0, 0, 1};
    ColorWrapper wrapper(go);
    engine::Time::deltaTime = 0.02f;
    // Intensity 5 times 0.02 s is a share of 0.1, so red goes from 0 to 0.1; the step returns
    // false because the target is still far off.
    EXPECT_FALSE(Tween::Color(wrapper, {1, 1, 1, 1}, 5, LerpType::Simple, TimeMode::ScaledTime));
    EXPECT_NEAR(image->color.r, 0.1f, 1e-6f);

    bool done = false;
    image->StartCoroutine(TweenRoutine::Color(wrapper, {1, 1, 1, 1}, 5, LerpType::Simple,
                                              TimeMode::ScaledTime, [&] { done = true; }));
    // Each frame leaves 0.9 of the gap, so the squared distance, three channels times the gap
    // squared, drops below 0.01 after about 28 steps. The limit of 200 ends the loop if the
    // callback never comes.
    for (int i = 0; i < 200 && !done; ++i) {
        world.Step(0.02f);
        if (!done) {
            EXPECT_GT(Tools::SqrDistance(image->color, {1, 1, 1, 1}), 0.01f);
        }
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));

    GameObject* bare = world.CreateObject("bare");
    ColorWrapper none(bare);
    EXPECT_THROW(Tween::Alpha(none, 0, 1), std::runtime_error);
}

TEST_F(TweenFixture, TowardsPositionArrivesWithinOneStep) {
    GameObject* go = world.CreateObject("p");
    go->transform().localPosition = {0, 0, 3};
    engine::Time::deltaTime = 0.5f;
    // The longest move is 2 * 0.5 = 1, more than the 0.8 left, so the step lands exactly on the
    // target. The 2D step after it has 4.2 to go and returns false.
    EXPECT_TRUE(Tween::Position3D(go->transform(), {0.8f, 0, 3}, 2, Space::World, LerpType::Towards));
    EXPECT_EQ(go->transform().localPosition, (Vec3{0.8f, 0, 3}));
    // The 2D step keeps z.
    EXPECT_FALSE(Tween::Position2D(go->transform(), {5, 0}, 2, Space::Self, LerpType::Towards));
    EXPECT_FLOAT_EQ(go->transform().localPosition.z, 3);
}

TEST_F(TweenFixture, RotationTakesTheShortWayRound) {
    GameObject* go = world.CreateObject("r");
    go->transform().localRotation = 350;
    engine::Time::deltaTime = 0.1f;
    // The short way from 350 to 10 is +20, and a share of 5 * 0.1 = 0.5 adds 10. The long way
    // would give 180. The angle is left at 360, not wrapped to 0.
    Tween::Rotation2D(go->transform(), 10, 5, Space::Self, LerpType::Simple);
    EXPECT_NEAR(go->transform().localRotation, 360, 1e-4f);
    go->transform().localRotation = 350;
    // Up to 30 degrees are allowed and 20 are needed, so it arrives. WrapAngle makes the check
    // hold for 370 as well as for 10.
    EXPECT_TRUE(Tween::Rotation2D(go->transform(), 10, 300, Space::Self, LerpType::Towards));
    EXPECT_NEAR(Tools::WrapAngle(go->transform().localRotation), 10, 1e-4f);
}

TEST(TweenTools, InterpolationAndInvalidValues) {
    struct Case {
        float a, b, k;
        LerpType type;
        float expected;
    } cases[] = {
        {0, 10, 0.25f, LerpType::Simple, 2.5f}, {0, 10, 2, LerpType::Simple, 10},
        {0, 10, 3, LerpType::Towards, 3},       {0, -10, 3, LerpType::Towards, -3},
        {0, 2, 3, LerpType::Towards, 2},
    };
    // For Simple, k is a share of the way and stops at 1, so 2 still gives 10; for Towards it is a
    // largest distance, taken in the direction of b.
    for (auto& c : cases) EXPECT_FLOAT_EQ(Tools::Lerp(c.a, c.b, c.k, c.type), c.expected);
    EXPECT_FLOAT_EQ(Tools::WrapAngle(190), -170);
    EXPECT_FLOAT_EQ(Tools::WrapAngle(-190), 170);
    try {
        Tween::GetSimilarRotation(static_cast<LerpType>(7));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid 7!");
    }
    EXPECT_THROW(Tools::Lerp(0.0f, 1.0f, 1.0f, static_cast<LerpType>(2)), std::invalid_argument);
    GameObject loose;
    EXPECT_THROW(Tween::GetPosition(loose.transform(), static_cast<Space>(3)), std::invalid_argument);
}

TEST_F(TweenFixture, ReplacingShakeNeedsEqualOrHigherPriority) {
    GameObject* go = world.CreateObject("s");
    int firstEnded = 0;
    auto first = TweenShake::SimpleReplace2D(
        go->transform(), 1, 0.5f, 0, 10, 30, Space::World, TimeMode::ScaledTime, [&] { ++firstEnded; }, 5);
    ASSERT_TRUE(first->Start());
    auto lower = TweenShake::SimpleReplace2D(go->transform(), 1, 0.5f, 0, 10, 30, Space::World,
                                             TimeMode::ScaledTime, {}, 4);
    // Priority 4 is below the running 5, so Start returns false and the holder stays; a plain
    // shake is refused as well.
    EXPECT_FALSE(lower->Start());
    auto plain =
        TweenShake::Simple2D(go->transform(), 1, 0.5f, 0, 10, 30, Space::World, TimeMode::ScaledTime);
    EXPECT_FALSE(plain->Start());
    EXPECT_EQ(TweenShake::GetShakeItem(go->transform()), first);

    auto equal = TweenShake::SimpleReplace2D(go->transform(), 1, 0.5f, 0, 10, 30, Space::World,
                                             TimeMode::ScaledTime, {}, 5);
    EXPECT_TRUE(equal->Start());
    EXPECT_EQ(TweenShake::GetShakeItem(go->transform()), equal);
    // The takeover swaps the item instead of adding one: the replaced shake never completes and
    // never calls its callback, even over the 5 seconds run below.
    EXPECT_EQ(Executor::instance()->items.size(), 1u);
    world.RunFrames(300, 1.0f / 60);
    EXPECT_TRUE(equal->isCompleted());
    EXPECT_FALSE(first->isCompleted());
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(TweenShake::GetShakeItem(go->transform()), nullptr);
}

TEST_F(TweenFixture, SpringShakeHalvesAndEndsAtItsCentre) {
    GameObject* go = world.CreateObject("s");
    go->transform().localPosition = {2, 3, 0};
    bool ended = false;
    // At speed 1000 a frame covers about 16.7 units against a radius of 1. Halving both keeps that
    // ratio, so the later frames arrive too.
    auto item = TweenShake::Spring2D(go->transform(), 1, 0.5f, 0, 1000, 45, Space::World,
                                     TimeMode::ScaledTime, [&] { ended = true; });
    ASSERT_TRUE(item->Start());
    std::vector<float> radii{item->radius};
    for (int i = 0; i < 20 && !ended; ++i) {
        world.Step(1.0f / 60);
        // Only changes are stored, so radii.size() - 1 is the number of halvings, which the speed
        // check below uses as its exponent.
        if (item->radius != radii.back()) radii.push_back(item->radius);
    }
    EXPECT_TRUE(ended);
    // Every frame is an arrival at this speed: radius and speed halve each time.
    for (size_t i = 1; i < radii.size(); ++i) EXPECT_FLOAT_EQ(radii[i], radii[i - 1] * 0.5f);
    EXPECT_LT(item->radius, TweenShake::breakRadius);
    EXPECT_FLOAT_EQ(item->intensity, 1000 * std::pow(0.5f, static_cast<float>(radii.size() - 1)));
    EXPECT_EQ(go->transform().localPosition, (Vec3{2, 3, 0}));
}

TEST_F(TweenFixture, ShakeRoutinesEndWithTheirShakeOrWhenTakenOver) {
    GameObject* go = world.CreateObject("s");
    auto* first = go->AddComponent<ShakeRunner>();
    first->StartCoroutine(first->Run(TweenShake::Timed::SimpleReplace2D(
        go->transform(), 1, 0.5f, 0, 10, 30, Space::World, TimeMode::ScaledTime, {}, 1)));
    auto* refused = go->AddComponent<ShakeRunner>();
    refused->StartCoroutine(refused->Run(TweenShake::Timed::Simple2D(go->transform(), 1, 0.5f, 0, 10, 30,
                                                                     Space::World, TimeMode::ScaledTime)));
    // A refused shake ends its routine inside StartCoroutine, before a frame has passed.
    EXPECT_TRUE(refused->ended);
    world.Step(1.0f / 60);
    EXPECT_FALSE(first->ended);

    auto* second = go->AddComponent<ShakeRunner>();
    // Priority 2 beats the running 1. The first routine has to end then, or whoever awaits it
    // would hang on a shake that no longer runs.
    second->StartCoroutine(second->Run(TweenShake::Timed::SpringReplace2D(
        go->transform(), 1, 0.5f, 0, 10, 30, Space::World, TimeMode::ScaledTime, {}, 2)));
    world.Step(1.0f / 60);
    EXPECT_TRUE(first->ended);
    EXPECT_FALSE(second->ended);
    world.RunFrames(300, 1.0f / 60);
    EXPECT_TRUE(second->ended);
}

TEST_F(TweenFixture, LookAtTurnsTheLookDirectionToTheTarget) {
    GameObject* go = world.CreateObject("turret");
    GameObject* aim = world.CreateObject("aim");
    aim->transform().localPosition = {3, 0, 0};
    // The runner serves only as a component to host the coroutine. Simple steps close 20 / 60, a
    // third, of the remaining angle per frame, hence the tolerance of 1 degree.
    go->AddComponent<ShakeRunner>()->StartCoroutine(TweenRoutine::LookAt2DSmooth(
        go->transform(), aim->transform(), 20, LerpType::Simple, TimeMode::ScaledTime));
    world.RunFrames(120, 1.0f / 60);
    // Straight up turned clockwise onto +x.
    EXPECT_NEAR(Tools::WrapAngle(go->transform().localRotation), -90, 1.0f);
}
