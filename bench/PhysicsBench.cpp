/*
 * Runs the same scene on a bare b2World and through engine::World, so the two figures show what
 * the engine adds. Both benchmarks take places, speeds and step length from the shared helpers and
 * constants, and end in ReportPerStep. Each iteration builds a fresh world and drops it with the
 * clock paused, so the 240 steps are what is timed. The contact counts tell whether both runs did
 * like work.
 */
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>

// 200 bullets fired up at 30 small circles on a turning kinematic wheel, as the
// game's busiest moments look; first as bare Box2D, then through our frame.
namespace {

constexpr int kBullets = 200;
constexpr int kPieces = 30;
// 240 steps of 1/120 s are 2 s of simulated time, in which the wheel turns 180 degrees.
constexpr int kStepsPerRun = 240;
constexpr float kStep = 1.0f / 120.0f;
constexpr float kWheelRadius = 3;
constexpr float kWheelTurn = 90;  // degrees per second
constexpr float kPi = 3.14159265358979f;

// Rows of 20, 0.4 apart, filled left to right and then downwards: bullet 0 starts at (-4, -6),
// bullet 19 at (3.6, -6), bullet 20 at (-4, -6.4).
b2Vec2 BulletStart(int i) {
    return {-4.0f + 0.4f * static_cast<float>(i % 20), -6.0f - 0.4f * static_cast<float>(i / 20)};
}
// The sideways speed cycles through seven values from -0.9 to 0.9, so the columns cross and
// bullets meet each other too.
b2Vec2 BulletVelocity(int i) {
    return {0.3f * static_cast<float>(i % 7 - 3), 16.0f};
}
// 30 pieces stand 12 degrees apart; at radius 3 their centres are about 0.63 apart, so circles of
// radius 0.3 almost touch.
b2Vec2 PiecePlace(int i) {
    float a = 2 * kPi * static_cast<float>(i) / kPieces;
    return {kWheelRadius * std::cos(a), kWheelRadius * std::sin(a)};
}

// Time per step, and contacts begun per run (both runs should see about as many).
void ReportPerStep(benchmark::State& state, long contacts) {
    // The rate flag divides the steps by the time and the invert flag turns that over into time
    // per step.
    state.counters["step_us"] = benchmark::Counter(static_cast<double>(state.iterations() * kStepsPerRun),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                   benchmark::Counter::OneK::kIs1000);
    state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
}

class CountingListener : public b2ContactListener {
public:
    // Box2D calls this when two fixtures start to touch, not on every step they stay in touch; a
    // pair that parts and meets again counts again.
    void BeginContact(b2Contact*) override { ++begins; }
    long begins = 0;
};

void BM_PhysicsRawBox2D(benchmark::State& state) {
    long contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        CountingListener listener;
        // The world keeps only this pointer. The listener is declared after the world and would
        // die first, so the world is reset explicitly below.
        world->SetContactListener(&listener);
        b2BodyDef wheelDef;
        wheelDef.type = b2_kinematicBody;
        // Box2D wants radians per second: 90 degrees become about 1.57.
        wheelDef.angularVelocity = kWheelTurn * kPi / 180;
        b2Body* wheel = world->CreateBody(&wheelDef);
        for (int i = 0; i < kPieces; ++i) {
            b2CircleShape c;
            c.m_radius = 0.3f;
            // The pieces are fixtures of one body, set off from its centre by m_p, so they turn
            // with the wheel.
            c.m_p = PiecePlace(i);
            b2FixtureDef f;
            f.shape = &c;
            f.friction = 0.4f;
            wheel->CreateFixture(&f);
        }
        for (int i = 0; i < kBullets; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            // Turns on continuous collision between dynamic bodies as well, here bullet against
            // bullet.
            def.bullet = true;
            def.position = BulletStart(i);
            def.linearVelocity = BulletVelocity(i);
            def.angularDamping = 0.05f;
            b2Body* b = world->CreateBody(&def);
            b2CircleShape c;
            c.m_radius = 0.1f;
            b2FixtureDef f;
            f.shape = &c;
            f.density = 1;
            f.friction = 0.4f;
            b->CreateFixture(&f);
        }
        state.ResumeTiming();
        for (int s = 0; s < kStepsPerRun; ++s) world->Step(kStep, 8, 3);
        state.PauseTiming();
        contacts += listener.begins;
        world.reset();
        state.ResumeTiming();
    }
    ReportPerStep(state, contacts);
}
BENCHMARK(BM_PhysicsRawBox2D)->Unit(benchmark::kMillisecond);

// Every bullet counts its contacts; a contact of two bullets is heard twice, so
// it counts half each time, to compare with Box2D's own count.
class HitCounter : public engine::Component {
public:
    // One tally shared by the counters of all bullets. It outlives the world, so each run has to
    // zero it.
    static inline long halves = 0;
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        // Only bullets carry a counter, so a hit on a piece is heard once and adds 2 at once. Ten
        // piece hits and four bullet pairs give 20 + 8 = 28 halves, or 14 contacts.
        halves += c.gameObject->name == "piece" ? 2 : 1;
    }
};

void BM_PhysicsEngine(benchmark::State& state) {
    using namespace engine;
    long contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        HitCounter::halves = 0;
        GameObject* wheel = GameObject::Create("wheel");
        auto* wheelBody = wheel->AddComponent<Rigidbody2D>();
        wheelBody->bodyType = RigidbodyType2D::Kinematic;
        // Degrees here, where the bare run converts to radians.
        wheelBody->SetAngularVelocity(kWheelTurn);
        for (int i = 0; i < kPieces; ++i) {
            // As in the bare run, a piece has no body of its own, only a collider on a child of
            // the wheel.
            GameObject* piece = GameObject::Create("piece", wheel);
            b2Vec2 at = PiecePlace(i);
            piece->transform().localPosition = {at.x, at.y, 0};
            piece->AddComponent<CircleCollider2D>()->radius = 0.3f;
        }
        for (int i = 0; i < kBullets; ++i) {
            GameObject* bullet = GameObject::Create("bullet");
            b2Vec2 at = BulletStart(i);
            bullet->transform().localPosition = {at.x, at.y, 0};
            auto* rb = bullet->AddComponent<Rigidbody2D>();
            rb->collisionDetection = CollisionDetectionMode2D::Continuous;
            rb->useAutoMass = true;
            b2Vec2 v = BulletVelocity(i);
            rb->SetVelocity({v.x, v.y});
            bullet->AddComponent<CircleCollider2D>()->radius = 0.1f;
            bullet->AddComponent<HitCounter>();
        }
        state.ResumeTiming();
        for (int s = 0; s < kStepsPerRun; ++s) world->Step(kStep);
        state.PauseTiming();
        contacts += HitCounter::halves / 2;
        world.reset();
        state.ResumeTiming();
    }
    ReportPerStep(state, contacts);
}
BENCHMARK(BM_PhysicsEngine)->Unit(benchmark::kMillisecond);

}  // namespace
