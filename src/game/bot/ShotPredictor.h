#pragma once

#include "engine/base/Math.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace zantrope {

class GunBase;
class Roulette;

// Looks ahead the way a good player does: where the wheels will have turned by the
// time a bullet fired now arrives, and whether the gun's aim then meets a piece.
class ShotPredictor {
public:
    // Frames between the tap being decided and the gun firing (the finger's event
    // is read at the start of the next frame, where the gun fires in its update).
    static constexpr int LatencyFrames = 1;
    // Widest gap between two rays of one aim, in metres: under a bullet's width.
    static constexpr float RayStep = 0.1f;

    struct Aim {
        bool meets = false;    // every ray of the aim meets a breakable piece
        bool grazes = false;   // some ray does
        bool blocked = false;  // the first piece in the way is not a wanted one
        float distance = 0;    // to the piece the centre ray meets
        engine::GameObject* piece = nullptr;
    };

    // Which pieces a shot may strike (a mode that forbids some); any piece when empty.
    using Wanted = std::function<bool(const engine::GameObject& piece)>;

    // Degrees `wheel` turns in the next `frames` frames of `dt` seconds, following its
    // current phase; a phase that ends is taken to go on at the speed it reached.
    static float PredictTurn(const Roulette& wheel, int frames, float dt);

    // Metres a second of the gun's bullets: the launch impulse over the bullet's mass.
    static float BulletSpeed(const GunBase& gun);

    // Whether a bullet the gun fires after the latency meets a breakable piece, with
    // the aim widened by `margin` metres to each side (rays at most RayStep apart).
    // With `wanted`, the first piece in the bullet's way must be one of them, and no ray
    // within `safeMargin` to either side may find an unwanted one first (where a bullet
    // that misses would strike).
    static Aim Predict(const GunBase& gun, float margin, float dt, const Wanted& wanted = {},
                       float safeMargin = 0);

    // A piece that flies free (thrown, rising, sinking): its body moves it, not a wheel.
    static bool Flying(const engine::GameObject& piece);

private:
    static Aim Ray(engine::Vec2 origin, engine::Vec2 dir, const GunBase& gun, float dt, const Wanted& wanted);
    // Flying pieces: the bullet's path against each piece's own (velocity and gravity).
    static Aim Flight(engine::Vec2 origin, engine::Vec2 dir, const GunBase& gun, float margin, float dt);
};

}  // namespace zantrope
