#include "game/bot/ShotPredictor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/arena/BigRouttle.h"
#include "game/arena/Roulette.h"
#include "game/arena/SmallRouttle.h"
#include "game/shooting/GunBase.h"
#include "game/state/Names.h"
#include "game/ui/Pause.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zantrope {
namespace {

// A turning wheel of either family, as the aim sees it.
struct AimWheel {
    const engine::GameObject* object = nullptr;
    const WheelSpin* spin = nullptr;
    const Roulette* classic = nullptr;  // the classic wheel's steady mode turns otherwise
    float radius = 0;
    bool turning = false;
};

AimWheel Seen(const Roulette& w) {
    return {&w.gameObject(), &w, &w, w.radius,
            w.gameObject().activeInHierarchy() && w.GameIsStart && !w.HappyLevel};
}

AimWheel Seen(const BaseRouttle& w) {
    return {&w.gameObject(), &w, nullptr, w.radius, w.gameObject().activeInHierarchy() && w.CanRote};
}

// The wheel a piece rides on, if any.
const engine::GameObject* WheelOf(const engine::GameObject& piece) {
    for (const engine::GameObject* go = piece.Parent(); go; go = go->Parent())
        if (go->GetComponent<Roulette>() || go->GetComponent<BaseRouttle>()) return go;
    return nullptr;
}

bool Turning(const engine::GameObject& wheel) {
    if (auto* r = wheel.GetComponent<Roulette>()) return Seen(*r).turning;
    if (auto* c = wheel.GetComponent<BaseRouttle>()) return Seen(*c).turning;
    return false;
}

// The scene's wheels: the big one named "Roulette" and the small one it names.
std::vector<AimWheel> Wheels() {
    std::vector<AimWheel> out;
    engine::GameObject* go = engine::GameObject::Find(ObjectNames::Roulette);
    if (!go) return out;
    if (auto* big = go->GetComponent<Roulette>()) {
        out.push_back(Seen(*big));
        Roulette* small = big->smallRou        ? big->smallRou.Get()
                          : big->RouletteSmall ? big->RouletteSmall->GetComponent<Roulette>()
                                               : nullptr;
        if (small) out.push_back(Seen(*small));
    } else if (auto* big = go->GetComponent<BigRouttle>()) {
        out.push_back(Seen(*big));
        if (SmallRouttle* small = big->SmallRouttle.Get()) out.push_back(Seen(*small));
    }
    return out;
}

float Turn(const AimWheel& w, int frames, float dt) {
    if (!w.turning || frames <= 0) return 0;
    if (w.classic) return ShotPredictor::PredictTurn(*w.classic, frames, dt);
    return w.spin->PredictTurn(frames, dt);
}

// Bullets fly through triggers (a wheel set to let them reach the wheel behind), so the
// aim looks through them too.
engine::RaycastHit2D SolidRaycast(engine::Vec2 origin, engine::Vec2 dir) {
    engine::PhysicsSystem& physics = engine::PhysicsSystem::Current();
    const bool before = physics.queriesHitTriggers;
    physics.queriesHitTriggers = false;
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, dir);
    physics.queriesHitTriggers = before;
    return hit;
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
    // A box counts by half its shorter side: 2 by 0.6 at scale 1 gives 0.3, so a long piece is not
    // taken to be hit beside its thin side.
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
    if (!Seen(wheel).turning || frames <= 0) return 0;
    if (!wheel.complexRotation)
        return wheel.angularVelocity * dt * static_cast<float>(frames) * Roulette::Pace();
    return wheel.PredictTurn(frames, dt) * Roulette::Pace();
}

// Mass stays 1 when there is no prefab, no body or no positive mass, which also keeps the division
// valid. A force of 30 on a mass of 2 gives 15.
float ShotPredictor::BulletSpeed(const GunBase& gun) {
    float mass = 1;
    if (!gun.bulletPrefab.Empty())
        if (const engine::GameObject* bullet = engine::Resources::Load(gun.bulletPrefab.path))
            if (auto* body = bullet->GetComponent<engine::Rigidbody2D>(); body && body->mass > 0)
                mass = body->mass;
    return gun.fireForce / mass;
}

ShotPredictor::Aim ShotPredictor::Ray(engine::Vec2 origin, engine::Vec2 dir, const GunBase& gun, float dt,
                                      const Wanted& wanted) {
    Aim best;
    const float speed = std::max(ShotPredictor::BulletSpeed(gun), 1.0f);
    auto framesFor = [&](float distance) {
        return LatencyFrames + static_cast<int>(std::ceil(distance / (speed * dt)));
    };
    // The nearest piece the bullet will strike, wanted or not: an unwanted one in front
    // takes the bullet.
    bool first = true;
    float nearest = 0;
    // Turning the aim back by the wheel's coming turn is the same as turning the
    // wheel on: one ray per wheel, each seeing its own pieces where they will be.
    auto look = [&](const AimWheel* wheel) {
        engine::Vec2 centre = wheel ? wheel->object->transform().Position().XY() : engine::Vec2{};
        float distance = wheel ? std::max(0.0f, (centre - origin).Length() - wheel->radius) : 0;
        engine::RaycastHit2D hit;
        int frames = 0;
        for (int pass = 0; pass < 2; ++pass) {
            frames = framesFor(distance);
            float turn = wheel ? Turn(*wheel, frames, dt) : 0;
            engine::Vec2 o = centre + (origin - centre).Rotated(-turn), d = dir.Rotated(-turn);
            hit = SolidRaycast(o, d);
            if (!hit) return;
            distance = hit.distance;
        }
        // The turn must fit the flight to the piece found: a far piece's turn (the small
        // wheel seen through a gap) can show a near one where it will not be.
        if (wheel)
            for (int pass = 0; pass < 4 && std::abs(framesFor(distance) - frames) > 1; ++pass) {
                frames = framesFor(distance);
                float turn = Turn(*wheel, frames, dt);
                hit = SolidRaycast(centre + (origin - centre).Rotated(-turn), dir.Rotated(-turn));
                if (!hit) return;
                distance = hit.distance;
            }
        const bool unsettled = std::abs(framesFor(distance) - frames) > 1;
        if (unsettled && !wanted) return;
        engine::GameObject& piece = hit.collider->gameObject();
        const engine::GameObject* on = WheelOf(piece);
        const bool seenRight = wheel ? on == wheel->object : (!on || !Turning(*on));
        if (!piece.CompareTag(Tags::Destroyable) || !seenRight || Flying(piece)) return;
        if (!first && hit.distance >= nearest) return;
        first = false;
        nearest = hit.distance;
        // Where a wrong piece loses, a wheel that picks a new turn before the bullet
        // arrives makes the shot a guess.
        const bool guess = wanted && wheel && wheel->turning &&
                           (unsettled || static_cast<float>(framesFor(hit.distance)) * dt >
                                             wheel->spin->actualRotationTime - wheel->spin->thisRotationTime);
        if ((!wanted || wanted(piece)) && !guess)
            best = {true, false, false, hit.distance, &piece};
        else
            best = {false, false, true, hit.distance, nullptr};
    };
    std::vector<AimWheel> wheels = Wheels();
    for (const AimWheel& w : wheels)
        if (w.turning) look(&w);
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
        if (!piece.CompareTag(Tags::Destroyable) || !piece.activeInHierarchy() || piece.IsDestroying() ||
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

ShotPredictor::Aim ShotPredictor::Predict(const GunBase& gun, float margin, float dt, const Wanted& wanted,
                                          float safeMargin) {
    const engine::Transform& t = gun.transform();
    engine::GameObject* muzzle = gun.bulletFireTransform.Get();
    const engine::Vec2 origin = muzzle ? muzzle->transform().Position().XY() : t.Position().XY();
    const engine::Vec2 dir = t.Up();
    Aim centre = Ray(origin, dir, gun, dt, wanted);
    centre.grazes = centre.meets;
    // Parallel rays no further apart than a bullet is wide, so none slips past a piece.
    const int steps = static_cast<int>(std::ceil(margin / RayStep));
    for (int i = 1; i <= steps; ++i) {
        const float offset = margin * static_cast<float>(i) / static_cast<float>(steps);
        const engine::Vec2 side{-dir.y * offset, dir.x * offset};
        const bool left = Ray(origin + side, dir, gun, dt, wanted).meets,
                   right = Ray(origin - side, dir, gun, dt, wanted).meets;
        centre.grazes = centre.grazes || left || right;
        centre.meets = centre.meets && left && right;
    }
    if (wanted && centre.meets) {
        const int wide = static_cast<int>(std::ceil(safeMargin / RayStep));
        for (int i = 1; i <= wide && centre.meets; ++i) {
            const float offset = safeMargin * static_cast<float>(i) / static_cast<float>(wide);
            const engine::Vec2 side{-dir.y * offset, dir.x * offset};
            if (Ray(origin + side, dir, gun, dt, wanted).blocked ||
                Ray(origin - side, dir, gun, dt, wanted).blocked)
                centre.meets = false;
        }
    }
    // Pieces in flight are judged on their own paths.
    Aim flight = Flight(origin, dir, gun, margin, dt);
    if (flight.meets && (!wanted || wanted(*flight.piece)) &&
        (!centre.meets || flight.distance < centre.distance)) {
        centre.meets = true;
        centre.distance = flight.distance;
        centre.piece = flight.piece;
    }
    centre.grazes = centre.grazes || flight.grazes;
    return centre;
}

}  // namespace zantrope
