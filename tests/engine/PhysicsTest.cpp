/*
 * Drops, turns and pushes bodies in a World stepped at 1/120 s, then checks what the physics
 * reports and writes back to the transforms. ContactLog turns callbacks into strings in the global
 * contactLog, which tests count or compare, while raycasts show where the shapes really are,
 * sometimes with no step since the last change. Ground and Ball build the usual scene: a fixed box
 * with its top at y = 0.5 and a ball of radius 0.25, which therefore rests at 0.75. Other tests
 * cover layers, data files, error messages and exact repetition.
 */
#include "TestAssets.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/private/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by the ContactLog components, so when both partners of a contact carry one, it appears
// twice, once from each side. SetUp empties it.
std::vector<std::string> contactLog;

// Logs every contact callback as "<object>.<callback>:<other object>".
class ContactLog : public Component {
public:
    bool destroyBothOnEnter = false;
    Collision2D lastEnter;
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("Enter", c.gameObject);
        // Copied because tests read it long after the callback. The object pointers inside are not
        // owned, so use them only while those objects live.
        lastEnter = c;
        if (destroyBothOnEnter) {
            // Destroys the partner as well as itself from inside the callback, while the physics
            // may still have the partner's own callback to deliver.
            Destroy(c.gameObject);
            Destroy(&gameObject());
        }
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("Stay", c.gameObject); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("Exit", c.gameObject); }
    void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", &other.gameObject()); }
    void OnTriggerStay2D(Collider2D& other) override { Note("TriggerStay", &other.gameObject()); }
    void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", &other.gameObject()); }

private:
    void Note(const char* what, GameObject* other) {
        contactLog.push_back(gameObject().name + "." + what + ":" + other->name);
    }
};

// Turns by a fixed 1/120 s per update and not by the measured frame time, so it is right only at
// the step Frames uses: 0.75 degrees a frame, 90 in 120 frames.
class Spin : public Component {
public:
    float degreesPerSecond = 90;
    void Update() override { transform().localRotation += degreesPerSecond * (1.0f / 120.0f); }
};

// Counts whole entries, not parts of them, so "ball.Enter:ground" does not match
// "ball.TriggerEnter:ground".
int ContactCount(const std::string& entry) {
    return static_cast<int>(std::count(contactLog.begin(), contactLog.end(), entry));
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { contactLog.clear(); }
    void Frames(int n) { world.RunFrames(n, 1.0f / 120.0f); }

    // Has no Rigidbody2D, so it stays fixed. By default it covers x from -5 to 5 and y from -0.5
    // to 0.5.
    GameObject* Ground(Vec2 at = {0, 0}, Vec2 size = {10, 1}) {
        GameObject* g = GameObject::Create("ground");
        g->transform().localPosition = at;
        g->AddComponent<BoxCollider2D>()->size = size;
        return g;
    }
    GameObject* Ball(const std::string& name, Vec2 at, float radius = 0.25f) {
        GameObject* b = GameObject::Create(name);
        b->transform().localPosition = at;
        b->AddComponent<Rigidbody2D>();
        b->AddComponent<CircleCollider2D>()->radius = radius;
        return b;
    }

    World world;
};

TEST_F(PhysicsTest, FallingBallTouchesGroundWithFirstContactPoint) {
    Ground()->AddComponent<ContactLog>();
    GameObject* ball = Ball("ball", {1, 3});
    auto* log = ball->AddComponent<ContactLog>();
    Frames(240);
    // An assertion that ends the test, because without an Enter the lastEnter read below would be
    // empty.
    ASSERT_EQ(ContactCount("ball.Enter:ground"), 1);
    EXPECT_EQ(ContactCount("ground.Enter:ball"), 1);
    const Collision2D& c = log->lastEnter;
    ASSERT_GE(c.contactCount, 1);
    // The ground's top face is at y = 0.5, under the ball.
    EXPECT_NEAR(c.Point().x, 1, 0.02);
    EXPECT_NEAR(c.Point().y, 0.5, 0.02);
    // Seen from the ball, the normal points from the ground up towards it.
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3);
    // Despite its name, otherCollider is the collider on the side that received the callback, here
    // the ball's own.
    EXPECT_EQ(c.otherCollider, ball->GetComponent<CircleCollider2D>());
    EXPECT_GT(c.relativeVelocity.y, 1);  // the ground's velocity minus the falling ball's
    // It rests on the ground, with its transform written back.
    EXPECT_NEAR(ball->transform().Position().y, 0.75, 0.02);
}

TEST_F(PhysicsTest, CallbackDestroyingBothObjectsIsSafe) {
    // Both would destroy both: whichever hears of the contact first.
    GameObject* ground = Ground();
    ground->AddComponent<ContactLog>()->destroyBothOnEnter = true;
    GameObject* ball = Ball("ball", {0, 1.2f});
    ball->AddComponent<ContactLog>()->destroyBothOnEnter = true;
    // A second body on the ground keeps the world busy after the two are gone.
    GameObject* other = Ball("other", {3, 1.2f});
    // The raw pointers to ground and ball must not be used after the frames below, as both are
    // destroyed in them; only the Refs may be asked.
    Ref<GameObject> groundRef(ground), ballRef(ball), otherRef(other);
    Frames(120);
    EXPECT_FALSE(groundRef);
    EXPECT_FALSE(ballRef);
    // The second heard nothing: it was destroyed before its turn.
    EXPECT_EQ(ContactCount("ball.Enter:ground") + ContactCount("ground.Enter:ball"), 1);
    ASSERT_TRUE(otherRef);
    EXPECT_LT(other->transform().Position().y, -1);  // its ground went with it: it falls
}

TEST_F(PhysicsTest, EnterStayExitComeInOrder) {
    Ground();
    // Starts 0.01 above its resting height, so contact comes within the first few frames and the
    // rest of the 30 are left for Stay.
    GameObject* ball = Ball("ball", {0, 0.76f});
    ball->AddComponent<ContactLog>();
    Frames(30);
    ASSERT_FALSE(contactLog.empty());
    EXPECT_EQ(contactLog.front(), "ball.Enter:ground");
    EXPECT_GT(ContactCount("ball.Stay:ground"), 20);
    EXPECT_EQ(ContactCount("ball.Exit:ground"), 0);
    // Lifted by hand: the body follows the transform and the contact ends.
    ball->transform().localPosition = {0, 5, 0};
    contactLog.clear();
    Frames(2);
    // The whole log is compared: one Exit, with no Stay left over from the old place.
    EXPECT_EQ(contactLog, std::vector<std::string>{"ball.Exit:ground"});
}

TEST_F(PhysicsTest, TriggerReportsWithoutStopping) {
    // The zone covers y from -0.5 to 0.5. The ball starts above it at 2 and must pass right
    // through for Enter, Stay and Exit to be seen.
    GameObject* zone = GameObject::Create("zone");
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->size = {4, 1};
    box->isTrigger = true;
    zone->AddComponent<ContactLog>();
    GameObject* ball = Ball("ball", {0, 2});
    ball->AddComponent<ContactLog>();
    Frames(120);
    EXPECT_EQ(ContactCount("ball.TriggerEnter:zone"), 1);
    EXPECT_EQ(ContactCount("zone.TriggerEnter:ball"), 1);
    EXPECT_GT(ContactCount("zone.TriggerStay:ball"), 0);
    EXPECT_EQ(ContactCount("ball.TriggerExit:zone"), 1);
    EXPECT_EQ(ContactCount("ball.Enter:zone"), 0);
    EXPECT_LT(ball->transform().Position().y, -1);  // fell through
}

TEST_F(PhysicsTest, DisablingAColliderEndsItsContactsQuietly) {
    GameObject* ground = Ground();
    GameObject* ball = Ball("ball", {0, 0.76f});
    ball->AddComponent<ContactLog>();
    Frames(10);
    ground->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // Cleared after the collider is switched off, so only what the following frames report is
    // counted.
    contactLog.clear();
    Frames(60);
    EXPECT_EQ(ContactCount("ball.Stay:ground"), 0);
    EXPECT_LT(ball->transform().Position().y, 0);
    ground->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // The ball has dropped below by now, so the ray can only meet the ground, whose shape must be
    // back without a step.
    EXPECT_TRUE(Physics2D::Raycast({0, 5}, {0, -1}));
}

TEST_F(PhysicsTest, CollidersFollowATurningParent) {
    // A wheel turned by its transform, its piece 2 m out on the x axis.
    GameObject* wheel = GameObject::Create("wheel");
    wheel->AddComponent<Spin>();
    GameObject* piece = GameObject::Create("piece", wheel);
    piece->transform().localPosition = {2, 0, 0};
    piece->AddComponent<CircleCollider2D>()->radius = 0.25f;
    Frames(120);  // a quarter turn: the piece is now above the centre
    auto up = Physics2D::Raycast({0, 5}, {0, -1});
    ASSERT_TRUE(up);
    EXPECT_EQ(up.collider.Get(), piece->GetComponent<CircleCollider2D>());
    // The piece's centre is 2 above the wheel's and its radius is 0.25, so the ray from above
    // meets it at 2.25.
    EXPECT_NEAR(up.point.y, 2.25f, 1e-3);
    // From x = 5 a length of 4 reaches x = 1, across the piece's old place around x = 2. A hit
    // would mean that a shape was left behind.
    EXPECT_FALSE(Physics2D::Raycast({5, 0}, {-1, 0}, 4));

    // Scaling the wheel scales the piece's place and its size.
    wheel->transform().localScale = {2, 2, 1};
    // No frame runs after the scaling, so the query itself must take up the changed transform.
    // Distance and radius both double: 2 * (2 + 0.25) = 4.5.
    auto scaled = Physics2D::Raycast({0, 10}, {0, -1});
    ASSERT_TRUE(scaled);
    EXPECT_NEAR(scaled.point.y, 4.5f, 1e-3);
}

TEST_F(PhysicsTest, ChildCollidersRideAKinematicBody) {
    GameObject* wheel = GameObject::Create("wheel");
    auto* rb = wheel->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->SetAngularVelocity(90);
    GameObject* piece = GameObject::Create("piece", wheel);
    piece->transform().localPosition = {2, 0, 0};
    piece->AddComponent<CircleCollider2D>();
    Frames(120);
    EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3);
    EXPECT_NEAR(wheel->transform().Rotation(), 90, 0.1);
    // The collider sits on a child with no body of its own and attaches to the body of its parent.
    EXPECT_EQ(piece->GetComponent<CircleCollider2D>()->attachedRigidbody(), rb);
    auto hit = Physics2D::Raycast({0, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "piece");
    // The centre at 2 plus the collider's default radius of 0.5.
    EXPECT_NEAR(hit.point.y, 2.5f, 0.01);
}

TEST_F(PhysicsTest, RaycastTakesTheNearestHitOnTheMaskedLayers) {
    // Boxes across the x axis at x = 2 (layer 0), 4 (layer 8, a trigger), 6 (layer 9).
    auto box = [](const char* name, float x, int layer, bool trigger) {
        GameObject* g = GameObject::Create(name);
        g->layer = layer;
        g->transform().localPosition = {x, 0, 0};
        auto* b = g->AddComponent<BoxCollider2D>();
        b->isTrigger = trigger;
        return g;
    };
    box("near", 2, 0, false);
    box("middle", 4, 8, true);
    box("far", 6, 9, false);
    struct Case {
        // One bit for each layer: 1u << 8 | 1u << 9 lets the ray see layers 8 and 9 and pass the
        // box on layer 0.
        uint32_t mask;
        bool triggers;
        const char* expect;  // null: no hit
        float distance;
    };
    const Case cases[] = {
        {Physics2D::kAllLayers, true, "near", 1.5f},
        {1u << 8 | 1u << 9, true, "middle", 3.5f},
        {1u << 8 | 1u << 9, false, "far", 5.5f},
        {1u << 9, true, "far", 5.5f},
        {1u << 3, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        // Set anew for each case, as the physics system keeps the value left by the one before.
        PhysicsSystem::Current().queriesHitTriggers = c.triggers;
        RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100, c.mask);
        SCOPED_TRACE(c.mask);
        if (!c.expect) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name, c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4);
        // The ray starts at the origin along x, so the hit's x equals its distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-4);
        EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    }
    // Too short to reach anything.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1, Physics2D::kAllLayers));
}

TEST_F(PhysicsTest, CollisionMatrixLetsLayersPass) {
    // Must come before the local World, which reads the collision matrix when it is made.
    TestAssets assets;
    assets.Write("DataAssets/CollisionMatrix.json", R"({
        "layers": {"Default": 0, "Bullet": 8, "Ghost": 9},
        "ignore": [["Bullet", "Ghost"]],
        "ignoreRaycast": ["Bullet"]
    })");
    World local;  // its physics reads the file above
    GameObject* floor = Ground();
    floor->layer = 9;
    GameObject* bullet = Ball("bullet", {-2, 2});
    bullet->layer = 8;
    GameObject* plain = Ball("plain", {2, 2});
    // Steps the local world, which holds these objects. Frames() would step the fixture's own
    // world and leave them where they are.
    local.RunFrames(180, 1.0f / 120.0f);
    EXPECT_LT(bullet->transform().Position().y, -2);             // through the floor
    EXPECT_NEAR(plain->transform().Position().y, 0.75f, 0.02f);  // stopped on it
    EXPECT_EQ(LayerMask::NameToLayer("Ghost"), 9);
    // An unknown name adds no bit to the mask and does not spoil the known ones.
    EXPECT_EQ(LayerMask::GetMask({"Bullet", "Ghost", "nothing"}), (1u << 8) | (1u << 9));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_EQ(Physics2D::DefaultRaycastLayers() & (1u << 8), 0u);

    // Changed at run time: from the next step on the layers meet.
    Physics2D::IgnoreLayerCollision(0, 9);
    local.RunFrames(120, 1.0f / 120.0f);
    EXPECT_LT(plain->transform().Position().y, -1);
}

// Each message gives the file, then the path to the faulty member counted from 0: /ignore/0/1 is
// the second name of the first pair.
TEST(CollisionMatrixFile, FaultsNameTheFileAndPlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"layers": {"A": 40}})", "m.json: /layers/A: expected a layer number from 0 to 31"},
        {R"({"layers": {"A": 3, "B": 3}})", "m.json: /layers/B: layer 3 is already \"A\""},
        {R"({"layers": {"A": 3}, "ignore": [["A", "Z"]]})", "m.json: /ignore/0/1: unknown layer \"Z\""},
        {R"({"ignore": [["Default"]]})", "m.json: /ignore/0: expected a pair of layers"},
        {R"({"ignorRaycast": []})", "m.json: /ignorRaycast: unknown member"},
    };
    for (const Case& c : cases) {
        try {
            CollisionMatrix::Parse(nlohmann::json::parse(c.json), "m.json");
            // Reached only if Parse did not throw. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(PhysicsTest, RigidbodyAddedAtRunTimeTakesOverTheCollider) {
    GameObject* crate = GameObject::Create("crate");
    crate->transform().localPosition = {0, 3, 0};
    auto* box = crate->AddComponent<BoxCollider2D>();
    Frames(10);
    EXPECT_NEAR(crate->transform().Position().y, 3, 1e-6);  // no body: it stays
    auto* rb = crate->AddComponent<Rigidbody2D>();
    rb->mass = 2;
    // With neither gravity nor angular drag the motion can be worked out: an impulse of 4 on a
    // mass of 2 gives 2 units a second, so one second ends at x = 2, turned by 45 degrees.
    rb->gravityScale = 0;
    rb->angularDrag = 0;
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    // Read before any step, so the impulse must change the velocity at once.
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4);  // impulse / mass
    rb->SetAngularVelocity(45);
    EXPECT_NEAR(rb->angularVelocity(), 45, 1e-3);
    Frames(120);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_NEAR(rb->CurrentMass(), 2, 1e-5);
    EXPECT_NEAR(crate->transform().Position().x, 2, 0.01);
    EXPECT_NEAR(crate->transform().Position().y, 3, 1e-4);
    EXPECT_NEAR(crate->transform().Rotation(), 45, 0.1);

    // Destroying the body leaves the collider standing where it is, as a fixed shape.
    Destroy(rb);
    // Destroy takes effect at the end of a frame, so the collider is asked about its body only
    // after stepping. rb must not be used from here on.
    Frames(2);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Vec2 at = crate->transform().Position().XY();
    Frames(60);
    EXPECT_EQ(crate->transform().Position().XY(), at);
    EXPECT_TRUE(Physics2D::Raycast({at.x, at.y + 5}, {0, -1}));
}

TEST_F(PhysicsTest, SleepingBodiesWakeWhenPushed) {
    Ground();
    GameObject* ball = Ball("ball", {0, 0.75f});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // Two seconds at rest, long enough for the body to fall asleep.
    Frames(240);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 3}, ForceMode2D::Impulse);
    // The push itself wakes the body; no step is needed first.
    EXPECT_FALSE(rb->IsSleeping());
    Frames(10);
    EXPECT_GT(ball->transform().Position().y, 0.8f);
}

TEST_F(PhysicsTest, BadShapesAreLoggedNotFatal) {
    LogCapture log;
    GameObject* flat = GameObject::Create("flat");
    // Three points on one line enclose no area, the box below has no width, and the ring has 12
    // points where 8 are allowed.
    flat->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {2, 0}};
    GameObject* tiny = GameObject::Create("tiny");
    tiny->AddComponent<BoxCollider2D>()->size = {0, 1};
    GameObject* many = GameObject::Create("many");
    std::vector<Vec2> ring;
    for (int i = 0; i < 12; ++i) ring.push_back(Vec2{1, 0}.Rotated(30.0f * i));
    many->AddComponent<PolygonCollider2D>()->points = ring;
    Frames(3);
    EXPECT_TRUE(log.Contains("PolygonCollider2D on \"flat\" has no shape: the points enclose no area"));
    EXPECT_TRUE(log.Contains("BoxCollider2D on \"tiny\" has no shape"));
    EXPECT_TRUE(log.Contains("at most 8 are allowed"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);  // once each, not every step
    // Mended: the shape comes back.
    flat->GetComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {0, 1}};
    // No step is run between the mending and this ray, so the query rebuilds the shape. At x = 0.2
    // the triangle's slanted side is at y = 0.8.
    EXPECT_TRUE(Physics2D::Raycast({0.2f, 5}, {0, -1}));
}

// Box2D asserts (or goes wrong quietly) on numbers that are not numbers.
TEST_F(PhysicsTest, NotANumberIsRefusedWithAMessage) {
    LogCapture log;
    Ground();
    GameObject* ball = Ball("ball", {0, 2});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // Both calls must leave the ball's motion untouched, or the resting height checked at the end
    // would not be reached.
    rb->AddForce({NAN, 0}, ForceMode2D::Impulse);
    rb->SetVelocity({0, INFINITY});
    GameObject* lost = GameObject::Create("lost");
    lost->transform().localPosition = {NAN, 0, 0};
    lost->AddComponent<CircleCollider2D>();
    ball->transform().localRotation = NAN;
    Frames(120);
    EXPECT_TRUE(log.Contains("AddForce on \"ball\": not a number; ignored"));
    EXPECT_TRUE(log.Contains("SetVelocity on \"ball\": not a number; ignored"));
    EXPECT_TRUE(log.Contains("\"lost\" has a position or rotation that is not a number"));
    EXPECT_TRUE(log.Contains("\"ball\" has a position or rotation that is not a number"));
    // The body kept its own pose and wrote it back: the ball came to rest on the ground.
    EXPECT_NEAR(ball->transform().Position().y, 0.75f, 0.02f);
    // A length next to zero and an origin that is not a number both give no hit.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 1e-30f));
    EXPECT_FALSE(Physics2D::Raycast({NAN, 5}, {0, -1}));
}

TEST_F(PhysicsTest, BodiesAndCollidersComeFromDataFiles) {
    TestAssets assets;
    // Written before the prefab is loaded. The transform places the slot 1.5 above the wheel's
    // centre, and the collider's points are relative to the slot.
    assets.Write("Prefab/wheel.json", R"({
        "name": "wheel",
        "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic", "angularVelocity": 180}],
        "children": [{"name": "slot", "transform": {"position": [0, 1.5]},
                      "components": [{"type": "PolygonCollider2D", "points": [[-0.5, 0], [0.5, 0], [0, 1]],
                                      "isTrigger": true}]}]
    })");
    GameObject* wheel = Instantiate(&LoadTemplatePrototype("Prefab/wheel"));
    Frames(60);  // half a second at 180 degrees a second
    EXPECT_NEAR(wheel->transform().Rotation(), 90, 0.1);
    auto* poly = wheel->transform().Find("slot")->gameObject().GetComponent<PolygonCollider2D>();
    ASSERT_NE(poly, nullptr);
    EXPECT_TRUE(poly->isTrigger);
    // After the quarter turn the slot is at (-1.5, 0) and the triangle's tip at (-2.5, 0), so
    // (-1.8, 0) lies inside, 0.3 from the base.
    EXPECT_TRUE(poly->OverlapPoint({-1.8f, 0}));
}

// Same bodies, same steps, same numbers: nothing in the physics depends on addresses or time.
TEST(PhysicsRepeat, SeededRunsRepeatExactly) {
    // Builds a fresh world and returns x, y and rotation for each shot. The values are read
    // inside, because the objects go when the local world does.
    auto run = [] {
        World world;
        GameObject* wheel = GameObject::Create("wheel");
        auto* rb = wheel->AddComponent<Rigidbody2D>();
        rb->bodyType = RigidbodyType2D::Kinematic;
        rb->SetAngularVelocity(120);
        // Twelve circles at 30 degree steps form a ring that turns at 120 degrees a second, one
        // full turn in the 360 frames.
        for (int i = 0; i < 12; ++i) {
            GameObject* p = GameObject::Create("p", wheel);
            p->transform().localPosition = Vec2{2, 0}.Rotated(30.0f * i);
            p->AddComponent<CircleCollider2D>()->radius = 0.3f;
        }
        std::vector<GameObject*> shots;
        for (int i = 0; i < 40; ++i) {
            GameObject* b = GameObject::Create("b");
            // The shots start below the ring, from (-2, -6) to (1.9, -7.95), and fly up into it
            // one after another.
            b->transform().localPosition = {-2 + 0.1f * i, -6 - 0.05f * i, 0};
            auto* body = b->AddComponent<Rigidbody2D>();
            // At 18 units a second a shot moves 0.15 in a step, more than its radius of 0.1.
            body->collisionDetection = CollisionDetectionMode2D::Continuous;
            body->SetVelocity({0.2f * (i % 5), 18});
            b->AddComponent<CircleCollider2D>()->radius = 0.1f;
            shots.push_back(b);
        }
        world.RunFrames(360, 1.0f / 120.0f);
        std::vector<float> out;
        for (GameObject* b : shots) {
            out.push_back(b->transform().Position().x);
            out.push_back(b->transform().Position().y);
            out.push_back(b->transform().Rotation());
        }
        return out;
    };
    std::vector<float> first = run();
    // Compared with no tolerance, so a difference in the last bit of a single float fails the
    // test.
    EXPECT_EQ(first, run());
}

}  // namespace
