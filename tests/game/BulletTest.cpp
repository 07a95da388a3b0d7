/*
 * Fires bullet prefabs in a stepped physics scene and counts MissEvent to pin down when a volley
 * is a miss. MarkVolley hands the list of the volley's bullets to its last one, whose touch
 * settles the result for them all. Hit state must therefore outlive the bullets that were
 * destroyed earlier.
 */
#include "ShootingFixture.h"

#include "engine/data/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/shooting/Bullet.h"

using namespace zantrope;
using engine::Vec2;

namespace {

class BulletTest : public shooting_test::ShootingTest {
protected:
    Bullet* Fire(Vec2 at, Vec2 velocity, const char* path = "Prefab/Bullet/Bullet") {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load(path), engine::Vec3(at), 0);
        if (!go) return nullptr;
        go->GetComponent<engine::Rigidbody2D>()->SetVelocity(velocity);
        return go->GetComponent<Bullet>();
    }
    // The order of shots matters: the last one carries the volley. The list must not be empty,
    // because back() is called on it.
    static void Volley(std::vector<Bullet*> shots) {
        std::vector<VolleyBullet> all;
        for (Bullet* b : shots) all.push_back(b->AsVolleyBullet());
        Bullet::MarkVolley(*shots.back(), all);
    }
};

TEST_F(BulletTest, AVolleyMissesOnlyWhenNoneOfItsBulletsTouchedABreakablePiece) {
    struct Case {
        const char* name;
        bool bottle;  // a bottle stands in the first bullet's way, under the wheel
        int bullets;
        int misses;
    } cases[] = {
        {"one bullet on the wheel", false, 1, 1},
        {"first breaks a bottle, last hits the wheel", true, 3, 0},
        {"all on the wheel", false, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* wheel = Box("wheel", {0, 6}, {10, 1});
        engine::GameObject* bottle = c.bottle ? Box("bottle", {-2, 3}, {1, 1}, "Destroyable") : nullptr;
        std::vector<Bullet*> shots;
        // Bullets start at x = -2, 0 and 2, so the first one meets the bottle at y = 3 before the
        // wheel at y = 6. At 20 units a second, half a second is enough for the rest to reach the
        // wheel.
        for (int i = 0; i < c.bullets; ++i) shots.push_back(Fire({-2.0f + 2.0f * i, 0}, {0, 20}));
        Volley(shots);
        // The count runs on across the cases, so each one looks at the difference.
        int before = events->Count(Events::MissEvent::TYPE);
        Seconds(0.5f);
        EXPECT_EQ(events->Count(Events::MissEvent::TYPE) - before, c.misses);
        // Every bullet is gone after its first touch, the broken one included.
        EXPECT_EQ(engine::GameObject::FindWithTag("Bullet"), nullptr);
        engine::Destroy(wheel);
        if (bottle) engine::Destroy(bottle);
        // A frame lets the destruction take effect before the next case puts up its own boxes.
        Frames(1);
    }
}

TEST_F(BulletTest, ADestroyedBulletKeepsItsHitForItsVolley) {
    Bullet* first = Fire({0, 0}, {0, 20});
    Bullet* last = Fire({3, 0}, {0, 20});
    Volley({first, last});
    // Copied out of the volley, so it can be asked after the bullet is gone: the reference turns
    // empty while notHit still answers false.
    VolleyBullet kept = last->bullets.front();
    first->SetNotHit(false);
    engine::Destroy(&first->gameObject());
    Frames(1);
    EXPECT_FALSE(kept.bullet);
    EXPECT_FALSE(kept.notHit());
    // The last bullet now touches the wheel: its volley did hit, so no miss.
    Box("wheel", {3, 4}, {2, 1});
    Seconds(0.4f);
    EXPECT_EQ(events->Count(Events::MissEvent::TYPE), 0);
}

TEST_F(BulletTest, BulletsTouchingEachOtherLiveOnAndALastOneReportsItsMiss) {
    // The game's bullets pass through each other (their layer ignores itself); these
    // two are on the default layer to meet.
    Bullet* a = Fire({-1, 0}, {6, 0});
    Bullet* b = Fire({1, 0}, {-6, 0});
    a->gameObject().layer = b->gameObject().layer = 0;
    Volley({b});
    Seconds(0.3f);
    // Checks through a Ref that the bullet still exists before the raw pointer is used.
    EXPECT_TRUE(engine::Ref<Bullet>(a));
    ASSERT_FALSE(a->IsDestroying());
    EXPECT_FALSE(b->IsDestroying());
    EXPECT_TRUE(a->notHit());
    EXPECT_EQ(events->Count(Events::MissEvent::TYPE), 1);
}

TEST_F(BulletTest, ABulletThatLeavesTheScreenIsGoneWithoutAMiss) {
    Bullet* b = Fire({0, 0}, {0, 40});
    Volley({b});
    // The bullet is expected to be destroyed, so it is watched through a Ref and not the raw
    // pointer.
    engine::Ref<Bullet> ref(b);
    Seconds(0.5f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(events->Count(Events::MissEvent::TYPE), 0);
}

TEST_F(BulletTest, GameBulletsPassThroughEachOther) {
    Bullet* a = Fire({-1, 0}, {6, 0});
    Bullet* b = Fire({1, 0}, {-6, 0});
    Volley({b});
    Seconds(0.4f);
    // At 6 units a second for 0.4 seconds the bullet goes from -1 to about 1.4; being past 1 shows
    // the other did not stop it.
    EXPECT_GT(a->transform().Position().x, 1);
    EXPECT_EQ(events->Count(Events::MissEvent::TYPE), 0);
}

}  // namespace
