/*
 * Puts real bottle prefabs into the arena fixture, hits them directly, with a bullet or by taking
 * them off screen, and checks the result. A test places a bottle, runs a frame so that it can set
 * itself up, then acts on it and reads two things: the lines the fixture's bus recorded and the
 * bottle's own fields. TargetType counts the hits left, so it drops with a hit until the bottle
 * breaks. The recorded lines pile up, so tests that run several cases clear them between rounds.
 */
#include "ArenaFixture.h"

#include "engine/data/Resources.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/arena/FortTaget.h"
#include "game/state/GameInstance.h"

using namespace zantrope;
using arena_test::ArenaTest;

namespace {

using Lines = std::vector<std::string>;

// The lookup also finds classes derived from Target, which is why the fort tests can cast the
// result to FortTaget. Null means that either nothing was instantiated or the object carries no
// Target.
Target* Place(engine::GameObject* parent, const char* path) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load(path), parent);
    return go ? go->GetComponent<Target>() : nullptr;
}

}  // namespace

// A breaking hit sends the break line before its own hit line. The first number after
// HitTargetEvent is 2 while the bottle holds and 1 when it breaks; the second matches the number
// in the break line. Three hits on Bottle3 thus give "2 4", "2 4", the break of 4, then "1 4".
TEST_F(ArenaTest, HitsAnnounceInOrder) {
    struct Case {
        const char* name;
        const char* path;
        void (*adjust)(Target&);
        int hits;
        Lines events;
    } cases[] = {
        {"one-hit gift",
         "Prefab/Bottle 4/Bottle4",
         nullptr,
         1,
         {"ShowGiftEvent", "BottleBreakEvent 5 hit", "HitTargetEvent 1 5"}},
        {"speed-up and slow-down both set: only the speed-up",
         "Prefab/Bottle/Bottle",
         [](Target& t) { t.isFastSpeed = t.isSlowSpeed = true; },
         1,
         {"PropEvent 0", "BottleBreakEvent 1 hit", "HitTargetEvent 1 1"}},
        {"slow-down",
         "Prefab/Bottle 6/Bottle6",
         nullptr,
         1,
         {"PropEvent 1", "BottleBreakEvent 6 hit", "HitTargetEvent 1 6"}},
        {"three hits",
         "Prefab/Bottle 3/Bottle3",
         nullptr,
         3,
         {"HitTargetEvent 2 4", "HitTargetEvent 2 4", "BottleBreakEvent 4 hit", "HitTargetEvent 1 4"}},
        // The bomb hits once: a two-hit bottle only cracks.
        {"two-hit bottle, one hit", "Prefab/Bottle 2/Bottle2", nullptr, 1, {"HitTargetEvent 2 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the bottle is placed, so that anything it announced while starting up
        // would also show in the comparison.
        bus->seen.clear();
        Target* t = Place(&big->gameObject(), c.path);
        ASSERT_NE(t, nullptr);
        Frames(1);
        // Adjusted after the first frame, so the flags set here have the last word over whatever
        // the bottle sets up in that frame.
        if (c.adjust) c.adjust(*t);
        for (int i = 0; i < c.hits; ++i) t->HitOn();
        EXPECT_EQ(bus->seen, c.events);
        // Lets a broken bottle finish its destruction before the next one is placed on the same
        // wheel.
        Frames(1);
    }
}

TEST_F(ArenaTest, CracksShowThePicturesAndTheCapComesOffOnce) {
    Target* t = Place(&big->gameObject(), "Prefab/Bottle 3/Bottle3");
    Frames(1);
    // The pictures are used from the back: of two, index 1 shows after the first hit and index 0
    // after the second. The third hit breaks the bottle.
    ASSERT_EQ(t->Breakbottles.size(), 2u);
    engine::GameObject* cap = &t->cap_explode->gameObject();
    engine::GameObject* shatter = &t->_explode->gameObject();

    t->HitOn();
    EXPECT_EQ(t->_spriteRenderer->sprite, t->Breakbottles[1]);
    EXPECT_FALSE(t->firstBreak);
    // The cap leaves the bottle's hierarchy at the first crack; as a child it would be destroyed
    // together with the bottle.
    EXPECT_EQ(cap->Parent(), nullptr);
    EXPECT_TRUE(cap->activeSelf());
    EXPECT_TRUE(audio->Played().empty());

    t->HitOn();
    EXPECT_EQ(t->_spriteRenderer->sprite, t->Breakbottles[0]);
    EXPECT_EQ(shatter->Parent(), nullptr);
    EXPECT_EQ(audio->Played().size(), 0u);  // no sound player in this scene
    EXPECT_EQ(t->TargetType, 1);

    // A Ref turns false once its object is destroyed, while the raw pointers would dangle. They
    // have to be taken before the breaking hit.
    engine::Ref<engine::GameObject> capRef = cap, shatterRef = shatter, bottle = &t->gameObject();
    t->HitOn();
    Frames(1);
    EXPECT_FALSE(bottle);
    // Detached effects outlive the bottle and go after their duration.
    EXPECT_TRUE(shatterRef);
    Seconds(1.0f);
    EXPECT_FALSE(capRef);
    EXPECT_FALSE(shatterRef);
}

// Every hit, cracking or breaking, flashes the bottle's own picture over it for a moment.
TEST_F(ArenaTest, EveryHitFlashesTheBottle) {
    Target* t = Place(&big->gameObject(), "Prefab/Bottle 3/Bottle3");
    Frames(1);
    // Skips flashes already marked for destruction, so that one on its way out is not counted with
    // the new one.
    auto flashes = [] {
        std::vector<engine::SpriteRenderer*> out;
        for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>())
            if (r->gameObject().name == "HitFlash" && !r->gameObject().IsDestroying()) out.push_back(r);
        return out;
    };
    for (int hit = 0; hit < 3; ++hit) {
        SCOPED_TRACE(hit);
        // Picture and position are copied before the hit, because the hit may change the sprite
        // and the flash must show the one from before it.
        const engine::SpriteRef before = t->_spriteRenderer->sprite;
        const engine::Vec3 at = t->transform().Position();
        t->HitOn();
        auto shown = flashes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->sprite, before);
        EXPECT_GT(shown[0]->sharedMaterial()->GetFloat("_Additive"), 0.5f);
        EXPECT_NEAR((shown[0]->transform().Position().XY() - at.XY()).Length(), 0, 1e-4);
        // The flash must be gone within 0.2 seconds; otherwise the next round would find two.
        Seconds(0.2f);
        EXPECT_TRUE(flashes().empty());
    }
}

TEST_F(ArenaTest, WithoutCrackedPicturesTheBottleKeepsItsPicture) {
    Target* t = Place(&big->gameObject(), "Prefab/Bottle 3/Bottle3");
    Frames(1);
    // Two of the three hits follow, so the bottle cracks twice with no picture to show but does
    // not break.
    t->Breakbottles.clear();
    const engine::SpriteRef whole = t->_spriteRenderer->sprite;
    t->HitOn();
    t->HitOn();
    EXPECT_EQ(t->_spriteRenderer->sprite, whole);
}

TEST_F(ArenaTest, ASecondHitAfterTheBreakOnlyReplaysTheShatter) {
    Target* t = Place(&big->gameObject(), "Prefab/Bottle/Bottle");
    Frames(1);
    t->HitOn();
    bus->seen.clear();
    // No frame runs since the breaking hit, so the pointer is still good. The count stays at 0 and
    // does not go to -1.
    t->HitOn();
    EXPECT_TRUE(bus->seen.empty());
    EXPECT_EQ(t->TargetType, 0);
}

TEST_F(ArenaTest, BulletsHitThroughPhysicsAndAreRetagged) {
    Target* t = Place(&big->gameObject(), "Prefab/Bottle/Bottle");
    t->transform().localPosition = {0, -5, 0};  // at the bottom of the wheel
    Frames(1);
    engine::GameObject* shot =
        engine::Instantiate(engine::Resources::Load("Prefab/Bullet/Bullet"), engine::Vec3{0, -7.5f, 0}, 0);
    ASSERT_NE(shot, nullptr);
    // At 20 units a second the bullet can climb up to 10 units in the half second below, enough to
    // pass the bottle's place. A single break and a single hit line show that one bullet counts
    // once.
    shot->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 20});
    Seconds(0.5f);
    EXPECT_EQ(bus->seen, (Lines{"BottleBreakEvent 1 hit", "HitTargetEvent 1 1"}));
}

TEST_F(ArenaTest, LeavingTheScreenCountsAsAMissOnlyInAThrowLevelOrAChallenge) {
    struct Case {
        const char* name;
        bool happy, challenge, seen;
        Lines events;
    } cases[] = {
        {"classic wheel level", false, false, true, {}},
        {"throw level", true, false, true, {"BottleBreakEvent 1 missed"}},
        {"throw level, never on screen", true, false, false, {}},
        {"challenge, never on screen", false, true, false, {"BottleBreakEvent 1 missed"}},
    };
    // The loop writes through GameInstance::instance, so the component has to exist and have had
    // its first frame before then.
    engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bus->seen.clear();
        big->HappyLevel = c.happy;
        GameInstance::instance->isChallenge = c.challenge;
        // A thrown bottle has no wheel among its parents and finds "Roulette" by name.
        Target* t = Place(nullptr, "Prefab/Bottle/Bottle_center");
        // The unseen cases start 30 units down, so that the frame below does not bring them into
        // view by itself.
        t->transform().localPosition = {0, c.seen ? 0.0f : -30.0f, 0};
        Frames(1);
        if (c.seen) t->OnBecameVisible();
        t->OnBecameInvisible();
        EXPECT_EQ(bus->seen, c.events);
        // A miss also switches the bottle off; where no event is expected it must stay active.
        EXPECT_EQ(t->gameObject().activeSelf(), c.events.empty());
        engine::Destroy(&t->gameObject());
        Frames(1);
    }
}

TEST_F(ArenaTest, TheShotGateOpensOnEveryGunShot) {
    Target* t = Place(&big->gameObject(), "Prefab/Bottle 3/Bottle3");
    Frames(1);
    // Calls the collision handler directly with a bare tagged object. The returned tag tells
    // whether the bottle took the bullet: "Untagged" if it did, "Bullet" if it was ignored.
    auto touch = [&] {
        engine::GameObject* shot = engine::GameObject::Create("shot");
        shot->tag = "Bullet";
        engine::Collision2D hit;
        hit.gameObject = shot;
        t->OnCollisionEnter2D(hit);
        return shot->tag;
    };
    // In spite of its name, true lets bullets count and false shuts them out.
    t->isNotHitOn = false;
    EXPECT_EQ(touch(), "Bullet");  // closed: the bottle ignores the bullet
    EXPECT_EQ(t->TargetType, 3);
    GameEvents::DispatchEvent(Events::GunShootEvent());
    EXPECT_TRUE(t->isNotHitOn);
    EXPECT_EQ(touch(), "Untagged");
    EXPECT_EQ(t->TargetType, 2);
}

TEST_F(ArenaTest, AFortBottlesPicturesFollowItsShareOfHits) {
    // After each hit: the cracked picture shown (-1: still whole), until it breaks.
    struct Case {
        const char* name;
        int hits;
        int pictures;
        std::vector<int> shown;
    } cases[] = {
        {"six hits, three pictures", 6, 3, {2, 2, 1, 1, 0}},
        {"five hits, two pictures", 5, 2, {-1, 1, 1, 0}},
        // Uneven shares ask past the list at first: the least cracked picture stays.
        {"five hits, three pictures", 5, 3, {2, 2, 2, 1}},
        {"fewer hits than pictures", 2, 3, {-1}},
        {"no pictures", 4, 0, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* fort = dynamic_cast<FortTaget*>(Place(&big->gameObject(), "Prefab/Bottle 8/Bottle8"));
        ASSERT_NE(fort, nullptr);
        Frames(1);
        // hitCount is the total the pictures are shared over and TargetType the hits left. With
        // six hits and three pictures each picture lasts two hits: 5 and 4 left show index 2, 3
        // and 2 left show index 1, and 1 left shows index 0.
        fort->hitCount = fort->TargetType = c.hits;
        fort->Breakbottles.resize(static_cast<size_t>(c.pictures));
        const engine::SpriteRef whole = fort->_spriteRenderer->sprite;
        engine::Ref<engine::GameObject> bottle = &fort->gameObject();
        bus->seen.clear();
        for (int shown : c.shown) {
            fort->HitOn();
            EXPECT_EQ(fort->_spriteRenderer->sprite,
                      shown < 0 ? whole : fort->Breakbottles[static_cast<size_t>(shown)]);
        }
        // The list of pictures is one shorter than the number of hits, so the bottle has one hit
        // left here and the next one breaks it.
        EXPECT_EQ(bus->seen, Lines(c.shown.size(), "HitTargetEvent 2 8"));
        fort->HitOn();
        EXPECT_EQ(bus->seen.back(), "HitTargetEvent 1 8");
        Frames(1);
        EXPECT_FALSE(bottle);
    }
}

TEST_F(ArenaTest, AFortBottleWithMoreHitsLeftThanGivenSaysSoAndKeepsGoing) {
    auto* fort = dynamic_cast<FortTaget*>(Place(&big->gameObject(), "Prefab/Bottle 8/Bottle8"));
    ASSERT_NE(fort, nullptr);
    Frames(1);
    fort->hitCount = 6;
    // Twelve hits left out of six given: after three hits there are nine, still above the total.
    // The picture therefore stays whole throughout, and the error is logged once, not once a hit.
    fort->TargetType = 12;
    const engine::SpriteRef whole = fort->_spriteRenderer->sprite;
    fort->HitOn();
    fort->HitOn();
    fort->HitOn();
    EXPECT_EQ(fort->_spriteRenderer->sprite, whole);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains("fort bottle"));
    EXPECT_EQ(fort->TargetType, 9);
}
