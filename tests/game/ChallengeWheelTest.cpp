// The challenge wheels from their own template: layouts, turning, props and wheel hits.

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/BigRouttle.h"
#include "game/arena/Roulette.h"
#include "game/arena/SmallRouttle.h"
#include "game/arena/Target.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/state/GameOption.h"
#include "game/ui/Pause.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace zantrope;

namespace {

// Keeps each HitTargetEvent as text, score first and type second, so a test can compare the whole
// history of hits with one list. A hit with score 0 and type 0 reads "0 0".
class WheelHitLog : public engine::Component {
public:
    std::vector<std::string> seen;
    void Listen() { GameEvents::AddListener(Events::HitTargetEvent::TYPE, EventListener(this, &WheelHitLog::On)); }
    void On(const Events::Event& e) {
        auto& h = static_cast<const Events::HitTargetEvent&>(e);
        seen.push_back(std::to_string(h.score) + " " + std::to_string(h.type));
    }
    void OnDestroy() override {
        // Removal gets a listener built anew from the same object and method, so it relies on two
        // such values being equal. GameEvents is reached by static calls, not through the world,
        // so the log must take itself off before it is destroyed.
        GameEvents::RemoveListener(Events::HitTargetEvent::TYPE, EventListener(this, &WheelHitLog::On));
    }
};

// std::fmod keeps the sign of its input, so negative angles need one more turn: -30 stays -30 and
// becomes 330, while 390 becomes 30. Seats can then be compared without caring which way round an
// angle was written.
float Wrap(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}

class ChallengeWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences, the random seed and the pause flag are static state shared by the tests in
        // this program. They are set before the arena exists, so no wheel starts with values
        // another test left behind.
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        engine::Random::Seed(5);
        engine::PhysicsSystem::Current();
        Pause::isPause = false;
        hits = engine::GameObject::Create("hits")->AddComponent<WheelHitLog>();
        hits->Listen();
        engine::Instantiate(engine::Resources::Load("Prefab/Roulette/ChallengeArena"));
        // The big wheel is found by its object name, the small one only through the big wheel's
        // own link. A template that loses that link therefore stops the tests here instead of
        // letting them run on some other wheel.
        big = engine::GameObject::Find("Roulette")->GetComponent<BigRouttle>();
        small = big->SmallRouttle.Get();
        Frames(1);
    }

    void Frames(int n) {
        // The step is fixed at 1/120 second, so Frames(30) is a quarter of a second whatever the
        // speed of the machine.
        for (int i = 0; i < n; ++i) world.Step(1.0f / 120);
    }

    // Bottle picture and angle (0..360) of every bottle still on the wheel.
    struct Seat {
        std::string name;
        float angle;
    };
    // Lists the bottles in child order. Objects marked for destruction can still be among the
    // children, so they are skipped and a cleared wheel counts as empty.
    static std::vector<Seat> Seats(const BaseRouttle& wheel) {
        std::vector<Seat> out;
        for (auto& child : wheel.gameObject().Children())
            if (!child->IsDestroying()) out.push_back({child->name, Wrap(child->transform().localRotation)});
        return out;
    }

    // Members are destroyed in reverse order, so the log outlives the world and still captures
    // what is logged while the world is torn down. The three pointers below own nothing: their
    // components belong to objects in the world.
    engine::LogCapture log;
    engine::World world;
    WheelHitLog* hits = nullptr;
    BigRouttle* big = nullptr;
    SmallRouttle* small = nullptr;
};

}  // namespace

TEST_F(ChallengeWheelTest, TemplateLinksBothWheelsAndSizesTheColliders) {
    EXPECT_EQ(small->gameObject().name, "RouletteSmall");
    // The collider must follow the wheel's radius field, because bottles are seated on that same
    // circle. With two different radii, shots would meet the wheel's edge away from where the
    // bottles stand.
    EXPECT_FLOAT_EQ(big->GetComponent<engine::CircleCollider2D>()->radius, big->radius);
    EXPECT_FLOAT_EQ(small->GetComponent<engine::CircleCollider2D>()->radius, small->radius);
    EXPECT_FALSE(big->CanRote);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(ChallengeWheelTest, RandomSlotLayoutPutsEachBottleOnItsOwnSlot) {
    // Groups are split by semicolons, each a kind and a count: "2,3" asks for three bottles of
    // kind 2. "1,7;2,6" asks for 13 on a wheel of 12 slots, so 12 are placed and an error is
    // raised. A repeated kind, as in "1,1;1,2", places nothing. Empty names skip the picture
    // check.
    struct Case {
        const char* group;
        int placed;
        std::vector<std::string> names;
        bool error;
    } cases[] = {
        {"2,3", 3, {"Bottle1", "Bottle1", "Bottle1"}, false},
        // 6 and 7 the other way round from the classic wheel; 8 the fort bottle.
        {"1,1;6,1;7,1;8,1", 4, {"Bottle", "Bottle6", "Bottle5", "Bottle8"}, false},
        // What cannot be placed is reported; the rest stays, and the count is what is on the wheel.
        {"9,1;3,2", 2, {"Bottle2", "Bottle2"}, true},
        {"1,7;2,6", 12, {}, true},
        {"1,1;1,2", 0, {}, true},
        {"1;2", 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        big->ClearBottles();
        Frames(1);
        // An odd starting angle makes the later check for 0 mean something: the layout itself has
        // to turn the wheel back.
        big->transform().localRotation = 77;
        int placed = -1;
        bool threw = false;
        try {
            placed = big->SetNormalBottles(c.group, 3);
        } catch (const engine::DataError&) {
            // The exception takes the place of the return value, yet bottles that did fit may
            // already be on the wheel, so the count is read from the wheel itself.
            threw = true;
            placed = big->BottleCount();
        }
        EXPECT_EQ(threw, c.error);
        EXPECT_EQ(placed, c.placed);
        EXPECT_FLOAT_EQ(big->transform().localRotation, 0);
        const auto seats = Seats(*big);
        // This has to stop the test on a mismatch, since the loop below uses the same index for
        // the seats and for the expected names.
        ASSERT_EQ(static_cast<int>(seats.size()), c.placed);
        std::set<int> slots;
        for (size_t i = 0; i < seats.size(); ++i) {
            const float slot = seats[i].angle / 30;
            EXPECT_NEAR(slot, std::round(slot), 1e-3f);
            // Twelve slots stand 30 degrees apart, so 90 degrees is slot 3. An angle a hair under
            // 360 rounds to slot 12, and the modulo folds it onto slot 0. Two bottles on one slot
            // would leave the set smaller than the count.
            slots.insert(static_cast<int>(std::lround(slot)) % 12);
            if (!c.names.empty()) {
                EXPECT_EQ(seats[i].name, c.names[i]);
            }
        }
        EXPECT_EQ(static_cast<int>(slots.size()), c.placed);
        for (auto& child : big->gameObject().Children()) {
            if (child->IsDestroying()) continue;
            EXPECT_EQ(child->GetComponent<engine::SpriteRenderer>()->sortingOrder, 3);
            const engine::Vec3 p = child->transform().localPosition;
            EXPECT_NEAR(std::hypot(p.x, p.y), big->radius, 1e-4f);
        }
    }
}

TEST_F(ChallengeWheelTest, KindsOutsideTheTableGiveNoBottle) {
    // 0 and 9 are the nearest misses around kinds 1 and 8, which the layout above does place.
    for (int kind : {0, 9, -1}) EXPECT_EQ(BaseRouttle::SwitchBottle(kind), nullptr) << kind;
}

TEST_F(ChallengeWheelTest, EvenLayoutOneEntryAPositionWithEmptyPlaces) {
    // The circle is divided by the number of entries, gaps included: three entries stand at 0, 120
    // and 240 degrees, and an empty middle one leaves 120 free. The second field is the kind, with
    // 0 for a gap. An unknown kind costs only its own place, but an entry without a second field
    // stops the whole layout, even the good entry before it.
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        std::vector<std::pair<std::string, float>> seats;
        bool error;
    } cases[] = {
        {"goal, gap, goal", {"0,1", "0,0", "0,4"}, {{"Bottle", 0}, {"Bottle3", 240}}, false},
        {"the first field is not read", {"7,2", "x,3"}, {{"Bottle1", 0}, {"Bottle2", 180}}, false},
        {"nothing", {}, {}, false},
        {"an unknown kind leaves its place empty", {"0,1", "0,12"}, {{"Bottle", 0}}, true},
        {"a broken entry places nothing", {"0,1", "4"}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        small->ClearBottles();
        Frames(1);
        small->transform().localRotation = 40;
        bool threw = false;
        try {
            small->SetChoseHitBottles(c.entries, 2);
        } catch (const engine::DataError&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.error);
        const auto seats = Seats(*small);
        ASSERT_EQ(seats.size(), c.seats.size());
        for (size_t i = 0; i < seats.size(); ++i) {
            EXPECT_EQ(seats[i].name, c.seats[i].first);
            EXPECT_NEAR(seats[i].angle, c.seats[i].second, 1e-3f);
        }
        for (auto& child : small->gameObject().Children()) {
            if (!child->IsDestroying()) {
                EXPECT_EQ(child->GetComponent<engine::SpriteRenderer>()->sortingOrder, 2);
            }
        }
        EXPECT_FLOAT_EQ(small->transform().localRotation, 0);
    }
}

TEST_F(ChallengeWheelTest, TurnsOnlyWhenAllowedAndNotPaused) {
    // The relaxed assist is for classic levels: a challenge wheel keeps its speed.
    GameOption::SetRelaxed(true);
    for (BaseRouttle* w : {static_cast<BaseRouttle*>(big), static_cast<BaseRouttle*>(small)}) {
        // Equal minimum and maximum leave the random draw one possible result, so the expected
        // angles can be exact. The time of 10 is long enough that no second phase begins during
        // the test.
        w->minRotationSpeed = w->maxRotationSpeed = 2;
        w->minRotationTime = w->maxRotationTime = 10;
        w->maxAcceleration = 1;
    }
    big->SetNormalBottles("1,3");
    small->SetChoseHitBottles(std::vector<std::string>{"0,1", "0,2"});
    Frames(30);
    EXPECT_FLOAT_EQ(big->transform().localRotation, 0);
    EXPECT_FLOAT_EQ(small->transform().localRotation, 0);
    // A wheel that may not turn does not even start its phase clock, so no phase runs out while it
    // waits.
    EXPECT_FLOAT_EQ(big->thisRotationTime, 0);

    big->CanRote = small->CanRote = true;
    Frames(1);  // picks the phase
    // The frame that picks the phase does not turn the wheel. The next three add 2 degrees each,
    // which gives 6 and not 8.
    Frames(3);
    EXPECT_FLOAT_EQ(big->transform().localRotation, 6);
    EXPECT_FLOAT_EQ(small->transform().localRotation, 6);

    Pause::isPause = true;
    Frames(5);
    EXPECT_FLOAT_EQ(big->transform().localRotation, 6);
    Pause::isPause = false;

    big->CanRote = false;
    Frames(5);
    EXPECT_FLOAT_EQ(big->transform().localRotation, 6);
    // The small wheel goes from 6 to 16 in these five frames, which also proves that it stood
    // still during the pause. Each wheel has its own CanRote, so stopping the big one does not
    // hold the small one.
    EXPECT_FLOAT_EQ(small->transform().localRotation, 16);
}

TEST_F(ChallengeWheelTest, PropsScaleTheNextPhaseOnBothWheelsAndSwapThePictures) {
    const std::string bigNormal = big->normeBigRou.path, bigIce = big->iceBigRou.path;
    const std::string smallNormal = small->normeRou.path, smallIce = small->iceRou.path;
    // The steps build on each other, so their order matters. Each slow halves the big wheel's
    // factor and leaves the small wheel at half of that: 0.5 and 0.25, then 0.25 and 0.125. The
    // reset brings both back to 1 before fast doubles them.
    struct Step {
        const char* name;
        void (*prop)(BigRouttle&);
        float bigFactor, smallFactor;
        bool frozen;
    } steps[] = {
        {"slow", [](BigRouttle& w) { w.PropSlow(); }, 0.5f, 0.25f, true},
        {"slow again", [](BigRouttle& w) { w.PropSlow(); }, 0.25f, 0.125f, true},
        {"reset", [](BigRouttle& w) { w.ResetProp(); }, 1, 1, false},
        {"fast", [](BigRouttle& w) { w.PropFast(); }, 2, 2, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.prop(*big);
        EXPECT_FLOAT_EQ(big->speedchang, s.bigFactor);
        EXPECT_FLOAT_EQ(small->speedchang, s.smallFactor);
        EXPECT_EQ(big->sprite->sprite.path, s.frozen ? bigIce : bigNormal);
        EXPECT_EQ(small->sprite->sprite.path, s.frozen ? smallIce : smallNormal);
    }
    // The factor waits for the next phase.
    big->minRotationSpeed = big->maxRotationSpeed = 3;
    big->minRotationTime = big->maxRotationTime = 1;
    big->CanRote = true;
    Frames(1);
    // The last step left the factor at 2, so the phase picked in this frame aims for 3 times 2.
    EXPECT_FLOAT_EQ(big->targetRotationSpeed, 6);
}

TEST_F(ChallengeWheelTest, BulletOnTheWheelIsAWheelHitAndOtherHitsDoNotBounceIt) {
    engine::GameObject* shot = engine::GameObject::Create("shot");
    shot->tag = "Bullet";
    engine::Collision2D hit;
    hit.gameObject = shot;
    hit.contactCount = 1;
    hit.contacts[0].point = {1, 4};
    // The handler is called directly with a collision made by hand, so no physics step has to
    // bring the shot to the wheel. The first call takes the Bullet tag away, and that is why the
    // second call reports no hit.
    big->OnCollisionEnter2D(hit);
    EXPECT_EQ(shot->tag, "Untagged");
    EXPECT_TRUE(big->isDoAnim);
    EXPECT_EQ(hits->seen, std::vector<std::string>{"0 0"});
    big->OnCollisionEnter2D(hit);  // no longer a bullet
    EXPECT_EQ(hits->seen.size(), 1u);

    GameEvents::DispatchEvent(Events::HitTargetEvent(1, 3));
    // The small wheel is the one to look at, because the big one is already animating from the
    // bullet and could not show a wrong bounce.
    EXPECT_FALSE(small->isDoAnim);

    big->SetColliderTrigger(true);
    EXPECT_TRUE(big->GetComponent<engine::CircleCollider2D>()->isTrigger);
}
