#pragma once

#include "kestrix/tools/TimeMode.h"

#include "engine/base/Math.h"

namespace Kestrix {

// Interpolation, angles, small vector helpers and activation functions.
class Tools {
public:
    // Simple: a + (b - a) * k with k clamped to 0..1. Towards: at most d closer to b.
    static float Lerp(float a, float b, float k, LerpType type);
    static engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float k, LerpType type);
    static engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float k, LerpType type);
    static engine::Color Lerp(engine::Color a, engine::Color b, float k, LerpType type);
    // On angles in degrees, the short way round.
    static float LerpAngle(float a, float b, float k, LerpType type);

    // x wrapped into -180..180.
    static float WrapAngle(float x);
    static float DeltaAngle(float from, float to) { return WrapAngle(to - from); }

    static float SqrDistance(engine::Color a, engine::Color b);
    static float SqrDistance(engine::Vec2 a, engine::Vec2 b);
    static float SqrDistance(engine::Vec3 a, engine::Vec3 b);
    static float Length(engine::Vec3 v);
    static engine::Vec3 Normalized(engine::Vec3 v);
    static engine::Vec3 Cross(engine::Vec3 a, engine::Vec3 b);
    static float Dot(engine::Vec3 a, engine::Vec3 b);
    // v turned by `degrees` about the unit `axis`.
    static engine::Vec3 RotateAbout(engine::Vec3 v, engine::Vec3 axis, float degrees);

    // Each channel drawn uniformly between the matching channels, in order.
    static engine::Vec3 RandomRange(engine::Vec3 a, engine::Vec3 b);
    static engine::Color RandomRange(engine::Color a, engine::Color b);

    // Frame time in the given mode; any other mode gives 1 (the intensity unchanged).
    static float DeltaTime(TimeMode mode);
    // Seconds since start in the given mode; any other mode gives 0.
    static double Now(TimeMode mode);

    static float Tanh(float x);
    static float Sigmoid(float x);
    static float ReLU(float x);
    static float LeakyReLU(float x);
};

}  // namespace Kestrix
