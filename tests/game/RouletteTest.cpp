/*
 * These tests drive the two wheels, `big` and `small`, that the arena fixture supplies. A test
 * writes a table row as text, has the big wheel lay it out, lets frames or seconds pass, and then
 * reads the bottles' transforms, the wheels' speed fields, the log or the event bus. Most calls go
 * to `big`, and several tests check that `small` follows. Removed bottles go only at the end of a
 * frame, so tests that count children run a frame first.
 */
#include "ArenaFixture.h"

#include "engine/physics/Collision2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/arena/BottleControl.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"

#include <cmath>
#include <set>

using namespace zantrope;
using arena_test::ArenaTest;

namespace {

// fmod keeps the sign of its input, so a negative angle needs a full turn added: -30 becomes 330,
// and 390 becomes 30.
float Wrap(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}

// The bottle's own up must point away from the wheel's centre, at the given distance.
void ExpectFacingOutwards(const engine::GameObject& bottle, float radius) {
    const engine::Vec3 p = bottle.transform().localPosition;
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), radius, 1e-4f) << bottle.name;
    const float a = bottle.transform().localRotation * 3.14159265f / 180;
    // Angle 0 is the top of the wheel and angles grow anticlockwise: at 90 degrees with radius 5
    // the bottle stands at (-5, 0).
    EXPECT_NEAR(p.x, -radius * std::sin(a), 1e-4f) << bottle.name;
    EXPECT_NEAR(p.y, radius * std::cos(a), 1e-4f) << bottle.name;
}

// The bottle must carry a Target, since the pointer is used unchecked. The code equals the kind
// number written in the table cell.
int CodeOf(const engine::GameObject& bottle) {
    return bottle.GetComponent<Target>()->TargetSoundType;
}

}  // namespace

TEST_F(ArenaTest, NormalLevelPutsEachBottleOnItsOwnSlotFacingOutwards) {
    // Groups are split by "|" and pairs by ";", each pair being kind,count. Group 0 here asks for
    // three bottles of kind 1 and two of kind 2, five in all.
    big->InitGameStart(AddStage(0, 0, "1,3;2,2|0,0|0,0|0,0"));
    auto bottles = Bottles(*big);
    ASSERT_EQ(bottles.size(), 5u);
    std::set<int> slots;
    for (auto* b : bottles) {
        ExpectFacingOutwards(*b, 5);
        // Twelve slots share the circle, 30 degrees apart, so a bottle on a slot gives a whole
        // number here.
        const float slot = Wrap(b->transform().localRotation) / 30;
        EXPECT_NEAR(slot, std::round(slot), 1e-3f);
        // An angle just short of 360 rounds to slot 12, which is slot 0 again; the remainder keeps
        // the two from counting as different slots.
        slots.insert(static_cast<int>(std::lround(slot)) % 12);
    }
    EXPECT_EQ(slots.size(), 5u);
    std::vector<int> codes;
    for (auto* b : bottles) codes.push_back(CodeOf(*b));
    // The slots are shuffled, yet the bottles come in the order the row lists them.
    EXPECT_EQ(codes, (std::vector<int>{1, 1, 1, 2, 2}));
    EXPECT_EQ(big->TargetCount(), 5);
    EXPECT_FALSE(small->gameObject().activeSelf());
    EXPECT_TRUE(big->GameIsStart);
    EXPECT_TRUE(small->GameIsStart);
}

TEST_F(ArenaTest, SmallWheelLevelsDrawInFrontAndSwitchTheBigWheelsColliderOff) {
    struct Case {
        const char* name;
        int type;
        std::string target;
        // The target's groups 0 to 3 hold kinds 1, 4, 3 and 2, a different one in each, so the
        // code on the small wheel tells which group was read: 3 means group 2, and 2 means group
        // 3.
        int smallKindCode;
    } cases[] = {
        {"normal reads group 2", 0, "1,1|4,1|3,1|2,1", 3},
        {"boss reads group 3", 1, "1,1|4,1|3,1|2,1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        big->InitGameStart(AddStage(c.type, 2, c.target));
        EXPECT_TRUE(small->gameObject().activeSelf());
        EXPECT_FALSE(big->GetComponent<engine::CircleCollider2D>()->enabled());
        auto bottles = Bottles(*small);
        ASSERT_EQ(bottles.size(), 1u);
        ExpectFacingOutwards(*bottles[0], 1.5f);
        EXPECT_EQ(CodeOf(*bottles[0]), c.smallKindCode);
        EXPECT_EQ(bottles[0]->GetComponent<engine::SpriteRenderer>()->sortingOrder, 2);
        // Asked of the big wheel, the count covers both wheels: one bottle on each.
        EXPECT_EQ(big->TargetCount(), 2);
        Frames(1);
    }
    // The next level starts with the big wheel's collider back on.
    big->InitGameStart(AddStage(0, 0, "1,1"));
    EXPECT_TRUE(big->GetComponent<engine::CircleCollider2D>()->enabled());
}

TEST_F(ArenaTest, CrazyLevelSpacesBottlesEvenlyInWrittenOrder) {
    big->CleanAllChild();
    big->InitCrazyLevel(AddSpecial(1, 0, "1,2;2,2;3,2;4,2;5,2"));
    auto bottles = Bottles(*big);
    ASSERT_EQ(bottles.size(), 10u);
    EXPECT_EQ(big->CrazyBottleNum, 10);
    std::vector<int> codes;
    for (size_t i = 0; i < bottles.size(); ++i) {
        // Ten bottles share 360 degrees, 36 apart, with no shuffling: the bottle at index 3 stands
        // at 108.
        EXPECT_NEAR(bottles[i]->transform().localRotation, 36.0f * static_cast<float>(i), 1e-3f);
        ExpectFacingOutwards(*bottles[i], 5);
        codes.push_back(CodeOf(*bottles[i]));
    }
    EXPECT_EQ(codes, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
}

TEST_F(ArenaTest, BadTargetCellsStopTheLayoutAndNameTheRowAndCell) {
    struct Case {
        const char* name;
        int kind;  // 0 normal, 1 boss, 2 crazy
        std::string target;
        // Bottles left on the wheel when the layout stops. With "1,2;9,1;2,2" the two of kind 1
        // are already up when kind 9 is met, and the pair after it is not laid. With "1,10;2,3"
        // thirteen are asked for and the first twelve stay.
        size_t placed;
        const char* says;
    } cases[] = {
        {"crazy group without kind 5", 2, "1,2;2,2;3,2;4,2", 0, "group 0 has no kind 5"},
        {"kind outside 1 to 7", 0, "1,2;9,1;2,2", 2, "kind 9 is not a bottle"},
        {"more than twelve bottles", 0, "1,10;2,3", 12, "more than 12 bottles"},
        {"boss row without its group", 1, "1,1", 0, "no group 1"},
        {"cell that does not parse", 0, "1,x", 0, "count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, text logged by an earlier case could satisfy the checks below.
        log.Clear();
        big->CleanAllChild();
        // Lets the bottles of the case before really go, so that the count at the end sees this
        // case's alone.
        Frames(1);
        if (c.kind == 2) {
            const int row = AddSpecial(1, 0, c.target);
            // The crazy row goes in through initLevelType here, not through InitCrazyLevel
            // directly.
            big->initLevelType(2, row);
            EXPECT_TRUE(log.Contains("Specialstagetable row " + std::to_string(row))) << log.Text();
        } else {
            // Kinds 0 and 1 double as the stage type that AddStage writes.
            const int row = AddStage(c.kind, 0, c.target);
            big->InitGameStart(row);
            EXPECT_TRUE(log.Contains("Stagetable row " + std::to_string(row))) << log.Text();
        }
        EXPECT_TRUE(log.Contains("DataAssets/DateManager")) << log.Text();
        EXPECT_TRUE(log.Contains("target")) << log.Text();
        EXPECT_TRUE(log.Contains(c.says)) << log.Text();
        EXPECT_EQ(Bottles(*big).size(), c.placed);
    }
}

TEST_F(ArenaTest, SlotPermutationIsCompleteAndNeverDrawsTheLastEntryFirst) {
    // The draw is random, so one run proves little. If 11 could come first one time in twelve, 200
    // runs would all miss it with a chance below one in ten million.
    for (int run = 0; run < 200; ++run) {
        std::vector<int> p = Roulette::GetIndexRandomNum(0, 12);
        ASSERT_EQ(p.size(), 12u);
        std::set<int> values(p.begin(), p.end());
        ASSERT_EQ(values.size(), 12u);
        // Twelve different values with 0 lowest and 11 highest can only be the full set 0 to 11.
        EXPECT_EQ(*values.begin(), 0);
        EXPECT_EQ(*values.rbegin(), 11);
        // The draw is from [0, last): 11 sits at `last` and is never taken while others are left.
        EXPECT_NE(p[0], 11);
    }
    // The range is half open: from 3 up to but not including 4 leaves just 3, and 5 to 5 leaves
    // nothing.
    EXPECT_EQ(Roulette::GetIndexRandomNum(3, 4), (std::vector<int>{3}));
    EXPECT_TRUE(Roulette::GetIndexRandomNum(5, 5).empty());
}

TEST_F(ArenaTest, TurningSteadyAndVaried) {
    big->InitGameStart(AddStage(0, 0, "1,1"));
    // Steady: degrees a second, pause or not.
    big->complexRotation = false;
    // Set on purpose: the steady turn carries on through a pause, where the varied one further
    // down stops.
    Pause::isPause = true;
    big->transform().localRotation = 0;
    Seconds(1);
    EXPECT_NEAR(big->transform().localRotation, 15, 0.2f);

    // Varied: a new phase first (no turn), then a lerp towards the target once a frame.
    Pause::isPause = false;
    big->complexRotation = true;
    // Equal minimum and maximum take the chance out of the random draws, so the expected angles
    // can be exact.
    big->minRotationSpeed = big->maxRotationSpeed = 2;
    big->minRotationTime = big->maxRotationTime = 10;
    big->maxAcceleration = 0.5f;
    big->rotationSpeed = 0;
    // More time has passed than the phase lasts (100 against 0), so the next frame begins a new
    // phase.
    big->thisRotationTime = 100;
    big->actualRotationTime = 0;
    big->transform().localRotation = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(big->transform().localRotation, 0);
    EXPECT_FLOAT_EQ(big->targetRotationSpeed, 2);
    Frames(3);
    // With a factor of 0.5 the speed goes from 0 halfway to 2 on each frame: 1, 1.5, 1.75. Each is
    // added to the angle as degrees per frame, not per second, giving 4.25.
    EXPECT_NEAR(big->transform().localRotation, 1 + 1.5f + 1.75f, 1e-4f);

    // Paused: no turn and no phase time.
    Pause::isPause = true;
    const float before = big->thisRotationTime;
    Frames(5);
    EXPECT_NEAR(big->transform().localRotation, 4.25f, 1e-4f);
    EXPECT_FLOAT_EQ(big->thisRotationTime, before);
    Pause::isPause = false;

    // An acceleration above 1 is held to 1; a special level or a stopped game does not turn.
    big->maxAcceleration = 5;
    Frames(1);
    // Held to 1, the lerp lands exactly on the target. A factor of 5 taken as it is would carry
    // 1.75 past it, to 3.
    EXPECT_FLOAT_EQ(big->rotationSpeed, 2);
    // The plus signs turn both lambdas into plain function pointers; the list needs one common
    // type, and two lambdas never share one.
    for (auto stop :
         {+[](Roulette& w) { w.HappyLevel = true; }, +[](Roulette& w) { w.GameIsStart = false; }}) {
        // Both flags are put back to the turning state first, so each case is stopped by its own
        // flag alone.
        big->HappyLevel = false;
        big->GameIsStart = true;
        stop(*big);
        const float angle = big->transform().localRotation;
        Frames(3);
        EXPECT_FLOAT_EQ(big->transform().localRotation, angle);
    }
}

// The relaxed assist turns the classic wheel at four fifths of its speed, steady or varied,
// from the frame it is set; the phases themselves are as the table makes them.
TEST_F(ArenaTest, TheRelaxedAssistTurnsTheWheelSlower) {
    big->InitGameStart(AddStage(0, 0, "1,1"));
    // The second false shows that full speed returns once the assist is off.
    for (bool relaxed : {false, true, false}) {
        SCOPED_TRACE(relaxed);
        GameOption::SetRelaxed(relaxed);
        const float pace = relaxed ? Roulette::RelaxedPace : 1.0f;
        big->complexRotation = false;
        big->transform().localRotation = 0;
        Seconds(1);
        EXPECT_NEAR(big->transform().localRotation, 15 * pace, 0.2f);

        big->complexRotation = true;
        big->minRotationSpeed = big->maxRotationSpeed = 2;
        // Speed and target already agree, so the lerp changes nothing and the turn is 2 degrees on
        // each frame.
        big->rotationSpeed = big->targetRotationSpeed = 2;
        big->maxAcceleration = 1;
        big->thisRotationTime = 0;
        // The phase has 10 to run from 0, so it cannot end, and draw new values, within the four
        // frames below.
        big->actualRotationTime = 10;
        big->transform().localRotation = 0;
        Frames(4);
        // Four frames of 2 degrees make 8, or 6.4 at the relaxed pace.
        EXPECT_NEAR(big->transform().localRotation, 8 * pace, 1e-4f);
        // The pace scales the turn as it is applied; the stored target speed stays as drawn.
        EXPECT_FLOAT_EQ(big->targetRotationSpeed, 2);
    }
}

TEST_F(ArenaTest, InitSpeedStartsTheSmallWheelFromStandstillOnTheBigWheelsRanges) {
    big->minRotationSpeed = big->maxRotationSpeed = 3;
    big->minRotationTime = big->maxRotationTime = 4;
    // Planted values: the small wheel's 9 must be cleared, while the big wheel's 1 must survive.
    small->rotationSpeed = 9;
    big->rotationSpeed = 1;
    big->initSpeed(0);
    // An elapsed time of 100 against a phase of 4 means the phase is already over, so the next
    // varied turn draws a new one.
    EXPECT_FLOAT_EQ(big->thisRotationTime, 100);
    EXPECT_FLOAT_EQ(small->thisRotationTime, 100);
    EXPECT_FLOAT_EQ(small->rotationSpeed, 0);
    // Only the big wheel's ranges were set above, so 3 and 4 on the small wheel must have come
    // from there.
    EXPECT_FLOAT_EQ(small->targetRotationSpeed, 3);
    EXPECT_FLOAT_EQ(small->actualRotationTime, 4);
    EXPECT_FLOAT_EQ(big->rotationSpeed, 1);
}

TEST_F(ArenaTest, BulletOnTheWheelSparksFlashesAndBouncesOnce) {
    big->InitGameStart(AddStage(0, 0, "1,1"));
    big->light = engine::GameObject::Create("RouletteLight")->AddComponent<engine::Light2D>();
    // The flash has to end on the colour it started from, which the check near the end compares.
    big->light->color = engine::Color{0, 0, 0, 1};
    // Every contact is a new bullet, and the wheel takes its tag away as it is hit.
    auto contact = [&] {
        engine::GameObject* shot = engine::GameObject::Create("shot");
        shot->tag = "Bullet";
        engine::Collision2D hit;
        hit.gameObject = shot;
        // The count has to agree with the contacts filled in: one point, at index 0.
        hit.contactCount = 1;
        hit.contacts[0].point = {1, 0};
        big->OnCollisionEnter2D(hit);
        EXPECT_EQ(shot->tag, "Untagged");
    };
    contact();
    EXPECT_TRUE(big->isDoAnim);
    Seconds(0.05f);
    const float high = big->transform().Position().y;
    // 4.2 is the wheel's resting height, so anything above it is the hop under way.
    EXPECT_GT(high, 4.2f);
    // Arrives 0.05 seconds into the hop, while isDoAnim is still true, so it must not start
    // another.
    contact();
    Seconds(0.1f);
    EXPECT_LT(big->transform().Position().y, high + 0.01f);  // no second hop on top of the first
    EXPECT_GT(engine::Tweens::IsTweening(big->light.Get()), 0);
    Seconds(0.3f);
    EXPECT_FALSE(big->isDoAnim);
    EXPECT_NEAR(big->transform().Position().y, 4.2f, 1e-4f);
    EXPECT_EQ(big->light->color, (engine::Color{0, 0, 0, 1}));
    int sparks = 0;
    for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>())
        sparks += ps->gameObject().name == "Spark";
    // Only the hop is held to one at a time: both contacts gave a spark and an event.
    EXPECT_EQ(sparks, 2);
    EXPECT_EQ(bus->seen, (std::vector<std::string>{"HitTargetEvent 0 0", "HitTargetEvent 0 0"}));
    // Any hit on the bus bounces both wheels.
    GameEvents::DispatchEvent(Events::HitTargetEvent(1, 3));
    EXPECT_TRUE(big->isDoAnim);
    EXPECT_TRUE(small->isDoAnim);
}

TEST_F(ArenaTest, PropsChangeTheNextPhaseAndThePictures) {
    big->InitGameStart(AddStage(0, 0, "1,1"));
    for (Roulette* w : {big, small}) {
        w->complexRotation = true;
        w->minRotationSpeed = w->maxRotationSpeed = 2;
        w->minRotationTime = w->maxRotationTime = 0.5f;
        w->maxAcceleration = 1;
    }
    // The first frame starts a phase without turning, and the second, with a factor of 1, brings
    // the speed straight to 2.
    Frames(2);
    ASSERT_FLOAT_EQ(big->rotationSpeed, 2);
    big->PropSlow();
    // Called on the big wheel alone, the prop reaches the small one too.
    EXPECT_FLOAT_EQ(small->speedchang, 0.5f);
    EXPECT_EQ(big->sprite->sprite.path, "Sprites/Arena/wheel_big_ice");
    EXPECT_EQ(small->sprite->sprite.path, "Sprites/Arena/wheel_small_ice");
    Frames(1);
    EXPECT_FLOAT_EQ(big->rotationSpeed, 2);  // the current phase keeps its turn
    // Longer than the 0.5 second phase, so a new one begins and draws 2 times speedchang 0.5,
    // which is 1.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(big->targetRotationSpeed, 1);
    EXPECT_FLOAT_EQ(big->IceBgsprite->color.a, 1);
    big->ResetProp();
    EXPECT_FLOAT_EQ(big->speedchang, 1);
    EXPECT_EQ(big->sprite->sprite.path, "Sprites/Arena/wheel_big");
    EXPECT_EQ(small->sprite->sprite.path, "Sprites/Arena/wheel_small");
    // The factor and the pictures are back at once, but the ice overlay fades, so its alpha is
    // read only after a wait.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(big->IceBgsprite->color.a, 0);
    big->PropFast();
    EXPECT_FLOAT_EQ(big->speedchang, 2);
    EXPECT_FLOAT_EQ(small->speedchang, 2);
}

TEST_F(ArenaTest, WheelsSlideOffTheTopAndBack) {
    big->MoveBackAnim();  // nothing to come back from
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(big->transform().Position().y, 4.2f);
    big->MoveToTopAnim();
    Seconds(1.1f);
    EXPECT_TRUE(big->isMoveToTop);
    EXPECT_FLOAT_EQ(big->transform().Position().y, 15);
    EXPECT_FLOAT_EQ(small->transform().Position().y, 15);
    // Moved sideways while out of sight; coming back must put x at 0 at once, before any time
    // passes.
    small->transform().SetPosition({2, 15, 0});
    big->MoveBackAnim();
    EXPECT_FLOAT_EQ(small->transform().Position().x, 0);
    Seconds(1.1f);
    EXPECT_FALSE(big->isMoveToTop);
    EXPECT_FLOAT_EQ(big->transform().Position().y, 4.2f);
    EXPECT_FLOAT_EQ(small->transform().Position().y, 4.2f);
}

TEST_F(ArenaTest, TargetCountAndCleaning) {
    // Two bottles on the big wheel from group 0 and three on the small one from group 2.
    big->InitGameStart(AddStage(0, 2, "1,2|0,0|2,3"));
    EXPECT_EQ(big->TargetCount(), 5);
    // A cleaned wheel counts nothing at once, though the bottles go at the end of the frame.
    big->CleanAllChild();
    EXPECT_EQ(big->TargetCount(), 0);
    Frames(1);
    EXPECT_TRUE(big->gameObject().Children().empty());
    EXPECT_TRUE(small->gameObject().Children().empty());

    big->HappyLevel = true;
    big->CrazyBottleNum = 7;
    // Both wheels are empty by now: in a special level the count comes from CrazyBottleNum, not
    // from the children.
    EXPECT_EQ(big->TargetCount(), 7);
    engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
    Frames(1);
    ASSERT_NE(GameInstance::instance, nullptr);
    GameInstance::instance->isDoubleGunGame = true;
    // HappyLevel is still set with 7 bottles, so the double gun game takes precedence over it.
    EXPECT_EQ(big->TargetCount(), -1);
}

TEST_F(ArenaTest, DesignAidsLayMarkersAroundTheWheelAndMarkersPlaceBottles) {
    engine::GameObject* markers = engine::GameObject::Create("ControlPartent");
    markers->transform().localPosition = {0, 4.2f, 0};
    big->BottleControl.path = "Prefab/Roulette/BottleControl";
    big->MakeCircle(8);
    // Eight markers stand 45 degrees apart, so the one at index 2 is at 90 degrees, on the wheel's
    // left side.
    ASSERT_EQ(markers->transform().ChildCount(), 8);
    engine::Transform* third = markers->transform().GetChild(2);
    EXPECT_NEAR(third->localRotation, 90, 1e-4f);
    EXPECT_NEAR(third->localPosition.x, -5, 1e-4f);
    EXPECT_NEAR(third->localPosition.y, 0, 1e-4f);

    // A marker puts its kind's bottle on the wheel where it stands, replacing its last one.
    auto* marker = third->gameObject().GetComponent<BottleControl>();
    ASSERT_NE(marker, nullptr);
    struct Case {
        int type;
        int code;                                          // 0: no bottle
    } cases[] = {{0, 1}, {2, 3}, {4, 5}, {5, 0}, {7, 0}};  // 5 only removes; 7 does nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        marker->AddTarget(c.type);
        // The replaced bottle goes at the end of the frame; counted sooner, it could still be
        // there beside the new one.
        Frames(1);
        auto bottles = Bottles(*big);
        if (c.code == 0) {
            EXPECT_TRUE(bottles.empty());
            continue;
        }
        ASSERT_EQ(bottles.size(), 1u);
        EXPECT_EQ(CodeOf(*bottles[0]), c.code);
        EXPECT_NEAR(bottles[0]->transform().localRotation, 90, 1e-4f);
    }
    // Markers hide once the scene runs, and Clean removes them.
    EXPECT_FALSE(third->gameObject().activeSelf());
    big->Clean();
    Frames(1);
    EXPECT_EQ(markers->transform().ChildCount(), 0);
}
