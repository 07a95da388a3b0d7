#include "game/bot/ShotPredictor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/arena/Roulette.h"
#include "game/shooting/GunBase.h"
#include "game/ui/Pause.h"

#include <algorithm>
#include <cmath>

namespace zantrope {
namespace {

Roulette* BigWheel() {
    engine::GameObject* go = engine::GameObject::Find("Roulette");
    return go ? go->GetComponent<Roulette>() : nullptr;
}

Roulette* SmallWheel(Roulette& big) {
    if (big.smallRou) return big.smallRou.Get();
    return big.RouletteSmall ? big.RouletteSmall->GetComponent<Roulette>() : nullptr;
}

bool Turning(const Roulette& w) {
    return w.gameObject().activeInHierarchy() && w.GameIsStart && !w.HappyLevel;
}

// The wheel the piece rides on, if any.
Roulette* WheelOf(engine::GameObject& piece) {
    for (engine::GameObject* go = piece.Parent(); go; go = go->Parent())
        if (auto* w = go->GetComponent<Roulette>()) return w;
    return nullptr;
}

// How far a bullet reaches to the side of its path.
constexpr float kBulletRadius = 0.13f;
// Longest flight looked ahead at, in seconds.
constexpr float kLongestFlight = 1.5f;

// Rough reach of a piece from its middle: the largest of its shapes.
float PieceRadius(const engine::GameObject& piece) {
    const engine::Vec3 scale = piece.transform().localScale;
    const float k = std::max(std::abs(scale.x), std::abs(scale.y));
    float r = 0;
    if (auto* c = piece.GetComponent<engine::CircleCollider2D>()) r = std::max(r, c->radius * k);
    if (auto* b = piece.GetComponent<engine::BoxCollider2D>())
        r = std::max(r, 0.5f * std::min(b->size.x, b->size.y) * k);
    return r > 0 ? r : 0.3f;
}

}  // namespace

bool ShotPredictor::Flying(const engine::GameObject& piece) {
    auto* body = piece.GetComponent<engine::Rigidbody2D>();
    return body && body->enabled() && body->bodyType == engine::RigidbodyType2D::Dynamic;
}

float ShotPredictor::PredictTurn(const Roulette& wheel, int frames, float dt) {
    if (!Turning(wheel) || frames <= 0) return 0;
    if (!wheel.complexRotation) return wheel.angularVelocity * dt * static_cast<float>(frames);
    if (Pause::isPause) return 0;
    float speed = wheel.rotationSpeed, spent = wheel.thisRotationTime, turn = 0;
    const float f = std::clamp(wheel.maxAcceleration, 0.0f, 1.0f);
    bool phaseOver = false;
    for (int i = 0; i < frames; ++i) {
        if (!phaseOver && spent < wheel.actualRotationTime) {
            spent += dt;
            speed += (wheel.targetRotationSpeed - speed) * f;
            turn += speed;
        } else if (!phaseOver) {
            phaseOver = true;  // the new phase is picked on this frame, without a turn
        } else {
            turn += speed;
        }
    }
    return turn;
}

float ShotPredictor::BulletSpeed(const GunBase& gun) {
    float mass = 1;
    if (!gun.bulletPrefab.Empty())
        if (const engine::GameObject* bullet = engine::Resources::Load(gun.bulletPrefab.path))
            if (auto* body = bullet->GetComponent<engine::Rigidbody2D>(); body && body->mass > 0)
                mass = body->mass;
    return gun.fireForce / mass;
}

ShotPredictor::Aim ShotPredictor::Ray(engine::Vec2 origin, engine::Vec2 dir, const GunBase& gun, float dt) {
    Aim best;
    Roulette* big = BigWheel();
    const float speed = std::max(ShotPredictor::BulletSpeed(gun), 1.0f);
    auto framesFor = [&](float distance) {
        return LatencyFrames + static_cast<int>(std::ceil(distance / (speed * dt)));
    };
    // Turning the aim back by the wheel's coming turn is the same as turning the
    // wheel on: one ray per wheel, each seeing its own pieces where they will be.
    auto look = [&](Roulette* wheel) {
        engine::Vec2 centre = wheel ? wheel->transform().Position().XY() : engine::Vec2{};
        float distance = wheel ? std::max(0.0f, (centre - origin).Length() - wheel->radius) : 0;
        engine::RaycastHit2D hit;
        // The turn must be the one for the flight to what the ray meets: a ray that first
        // meets something farther (the small wheel behind a gap) would time a nearer piece
        // for the longer flight. Look again until the two agree.
        bool agreed = false;
        for (int pass = 0; pass < 4 && !agreed; ++pass) {
            const int frames = framesFor(distance);
            float turn = wheel ? PredictTurn(*wheel, frames, dt) : 0;
            engine::Vec2 o = centre + (origin - centre).Rotated(-turn), d = dir.Rotated(-turn);
            hit = engine::Physics2D::Raycast(o, d);
            if (!hit) return;
            agreed = framesFor(hit.distance) == frames;
            distance = hit.distance;
        }
        if (!agreed) return;
        engine::GameObject& piece = hit.collider->gameObject();
        Roulette* on = WheelOf(piece);
        const bool seenRight = wheel ? on == wheel : (!on || !Turning(*on));
        if (!piece.CompareTag("Destroyable") || !seenRight || Flying(piece)) return;
        if (!best.meets || hit.distance < best.distance) best = {true, false, hit.distance, &piece};
    };
    if (big && Turning(*big)) {
        look(big);
        if (Roulette* small = SmallWheel(*big); small && Turning(*small)) look(small);
    }
    look(nullptr);  // pieces off the wheels (thrown, flying) and wheels standing still
    return best;
}

ShotPredictor::Aim ShotPredictor::Flight(engine::Vec2 origin, engine::Vec2 dir, const GunBase& gun,
                                         float margin, float dt) {
    Aim aim;
    const float speed = std::max(BulletSpeed(gun), 1.0f), step = std::max(dt, 1e-3f);
    const engine::Vec2 gravity = engine::Physics2D::Gravity();
    for (engine::Rigidbody2D* body : engine::FindObjectsOfType<engine::Rigidbody2D>()) {
        engine::GameObject& piece = body->gameObject();
        if (!piece.CompareTag("Destroyable") || !piece.activeInHierarchy() || piece.IsDestroying() ||
            !Flying(piece))
            continue;
        const engine::Vec2 p0 = piece.transform().Position().XY(), v = body->velocity();
        const engine::Vec2 g = gravity * body->gravityScale;
        const float reach = PieceRadius(piece) + kBulletRadius;
        // The bullet leaves after the latency; both then move frame by frame.
        for (float t = LatencyFrames * step; t < kLongestFlight; t += step) {
            const float flown = speed * (t - LatencyFrames * step);
            const engine::Vec2 b = origin + dir * flown;
            const engine::Vec2 p = p0 + v * t + g * (0.5f * t * t);
            const float miss = (p - b).Length();
            if (miss < reach + margin) aim.grazes = true;
            if (miss < reach - margin && (!aim.meets || flown < aim.distance)) {
                aim.meets = true;
                aim.distance = flown;
                aim.piece = &piece;
            }
            if (flown > (p - origin).Length() + reach) break;  // gone past it
        }
    }
    return aim;
}

ShotPredictor::Aim ShotPredictor::Predict(const GunBase& gun, float margin, float dt) {
    const engine::Transform& t = gun.transform();
    engine::GameObject* muzzle = gun.bulletFireTransform.Get();
    const engine::Vec2 origin = muzzle ? muzzle->transform().Position().XY() : t.Position().XY();
    const engine::Vec2 dir = t.Up();
    Aim centre = Ray(origin, dir, gun, dt);
    centre.grazes = centre.meets;
    // Parallel rays no further apart than a bullet is wide, so none slips past a piece.
    const int steps = static_cast<int>(std::ceil(margin / RayStep));
    for (int i = 1; i <= steps; ++i) {
        const float offset = margin * static_cast<float>(i) / static_cast<float>(steps);
        const engine::Vec2 side{-dir.y * offset, dir.x * offset};
        const bool left = Ray(origin + side, dir, gun, dt).meets,
                   right = Ray(origin - side, dir, gun, dt).meets;
        centre.grazes = centre.grazes || left || right;
        centre.meets = centre.meets && left && right;
    }
    // Pieces in flight are judged on their own paths.
    Aim flight = Flight(origin, dir, gun, margin, dt);
    if (flight.meets && (!centre.meets || flight.distance < centre.distance)) {
        centre.meets = true;
        centre.distance = flight.distance;
        centre.piece = flight.piece;
    }
    centre.grazes = centre.grazes || flight.grazes;
    return centre;
}

}  // namespace zantrope
