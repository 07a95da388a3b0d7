/*
 * Blends numbers, vectors, colours and angles, and supplies vector, random, time and activation
 * helpers. The vector and colour Lerp overloads share LerpN, while LerpAngle goes through
 * DeltaAngle and WrapAngle to find the shorter turn. A LerpType outside the two handled cases
 * throws, whereas an unhandled TimeMode yields a fixed value. No state is kept here: the time
 * helpers read engine::Time, and RandomRange draws from engine::Random.
 */
#include "kestrix/tools/Tools.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Kestrix {

namespace {
[[noreturn]] void InvalidLerp() {
    throw std::invalid_argument("Invalid lerpType!");
}
float Clamp01(float k) {
    return std::clamp(k, 0.0f, 1.0f);
}
}  // namespace

float Tools::Lerp(float a, float b, float k, LerpType type) {
    switch (type) {
        case LerpType::Simple:
            return a + (b - a) * Clamp01(k);
        // Here k is a distance, not a share: going from 2 to 5 with k = 0.5 gives 2.5. Once the
        // gap is at most k the result is exactly b, so a step doesn't overshoot.
        case LerpType::Towards:
            if (std::fabs(b - a) <= k) return b;
            return a + (b > a ? 1.0f : -1.0f) * k;
    }
    InvalidLerp();
}

namespace {
// The vector form of Towards, on any number of channels.
template <int N>
void TowardsN(const float* a, const float* b, float d, float* out) {
    float sq = 0;
    for (int i = 0; i < N; ++i) sq += (b[i] - a[i]) * (b[i] - a[i]);
    // This must come before the squared test below, where a negative d would lose its sign and
    // count as a step forward.
    if (d <= 0) {
        std::copy(a, a + N, out);
        return;
    }
    // Comparing squares saves the root when b is within reach. It also catches a equal to b, so
    // len isn't zero in the division below.
    if (d * d >= sq) {
        std::copy(b, b + N, out);
        return;
    }
    // From (0, 0) to (3, 4) with d = 1, sq is 25, len is 5 and the result is (0.6, 0.8).
    float len = std::sqrt(sq);
    for (int i = 0; i < N; ++i) out[i] = a[i] + (b[i] - a[i]) / len * d;
}
template <int N>
void LerpN(const float* a, const float* b, float k, LerpType type, float* out) {
    switch (type) {
        case LerpType::Simple:
            for (int i = 0; i < N; ++i) out[i] = a[i] + (b[i] - a[i]) * Clamp01(k);
            return;
        case LerpType::Towards:
            TowardsN<N>(a, b, k, out);
            return;
    }
    InvalidLerp();
}
}  // namespace

// LerpN walks the components as an array from &a.x, so x and y must stay adjacent floats in this
// order. The Vec3 and Color overloads need the same of their types.
engine::Vec2 Tools::Lerp(engine::Vec2 a, engine::Vec2 b, float k, LerpType type) {
    engine::Vec2 out;
    LerpN<2>(&a.x, &b.x, k, type, &out.x);
    return out;
}

engine::Vec3 Tools::Lerp(engine::Vec3 a, engine::Vec3 b, float k, LerpType type) {
    engine::Vec3 out;
    LerpN<3>(&a.x, &b.x, k, type, &out.x);
    return out;
}

engine::Color Tools::Lerp(engine::Color a, engine::Color b, float k, LerpType type) {
    engine::Color out;
    LerpN<4>(&a.r, &b.r, k, type, &out.r);
    return out;
}

float Tools::WrapAngle(float x) {
    // Rounding down, not towards zero, makes w non-negative for negative x too: -190 becomes 170.
    // An x of 270 stays 270 here and becomes -90 on the next line, and both 180 and -180 end as
    // 180.
    float w = x - std::floor(x / 360.0f) * 360.0f;
    return w > 180.0f ? w - 360.0f : w;
}

float Tools::LerpAngle(float a, float b, float k, LerpType type) {
    float delta = DeltaAngle(a, b);
    switch (type) {
        case LerpType::Simple:
            // The sum isn't wrapped: from 350 to 10 the delta is 20, so k = 0.5 gives 360, not 0.
            return a + Clamp01(k) * delta;
        case LerpType::Towards:
            if (std::fabs(delta) <= k) return b;
            return a + (delta > 0 ? k : -k);
    }
    InvalidLerp();
}

float Tools::SqrDistance(engine::Color a, engine::Color b) {
    float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}
float Tools::SqrDistance(engine::Vec2 a, engine::Vec2 b) {
    float x = a.x - b.x, y = a.y - b.y;
    return x * x + y * y;
}
float Tools::SqrDistance(engine::Vec3 a, engine::Vec3 b) {
    float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}
float Tools::Length(engine::Vec3 v) {
    return std::sqrt(Dot(v, v));
}
engine::Vec3 Tools::Normalized(engine::Vec3 v) {
    float len = Length(v);
    // A vector this short gives the zero vector instead of a division by zero or nearly zero, so
    // callers can't count on unit length.
    return len > 1e-6f ? v * (1.0f / len) : engine::Vec3{};
}
engine::Vec3 Tools::Cross(engine::Vec3 a, engine::Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Tools::Dot(engine::Vec3 a, engine::Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
engine::Vec3 Tools::RotateAbout(engine::Vec3 v, engine::Vec3 axis, float degrees) {
    // The axis must have length 1, or the result is distorted. About (0, 0, 1), 90 degrees turn
    // (1, 0, 0) into roughly (0, 1, 0).
    float r = degrees * engine::kDegToRad, c = std::cos(r), s = std::sin(r);
    // Rodrigues' formula.
    return v * c + Cross(axis, v) * s + axis * (Dot(axis, v) * (1 - c));
}

// Each component has its own draw, so results fill the box between a and b instead of lying on the
// line from a to b.
engine::Vec3 Tools::RandomRange(engine::Vec3 a, engine::Vec3 b) {
    float x = engine::Random::Range(a.x, b.x);
    float y = engine::Random::Range(a.y, b.y);
    float z = engine::Random::Range(a.z, b.z);
    return {x, y, z};
}

engine::Color Tools::RandomRange(engine::Color a, engine::Color b) {
    float r = engine::Random::Range(a.r, b.r);
    float g = engine::Random::Range(a.g, b.g);
    float bl = engine::Random::Range(a.b, b.b);
    float al = engine::Random::Range(a.a, b.a);
    return {r, g, bl, al};
}

float Tools::DeltaTime(TimeMode mode) {
    switch (mode) {
        case TimeMode::ScaledTime:
            return engine::Time::deltaTime;
        case TimeMode::UnscaledTime:
            return engine::Time::unscaledDeltaTime;
    }
    return 1.0f;
}

double Tools::Now(TimeMode mode) {
    switch (mode) {
        case TimeMode::ScaledTime:
            return engine::Time::time;
        case TimeMode::UnscaledTime:
            return engine::Time::unscaledTime;
    }
    return 0;
}

float Tools::Tanh(float x) {
    return std::tanh(x);
}

float Tools::Sigmoid(float x) {
    // For a very negative x, e underflows to 0 and so the result is 0; x = 0 gives 0.5.
    float e = std::exp(x);
    // e^x overflows above about 88; the quotient is then 1, not inf / inf.
    if (std::isinf(e)) return 1.0f;
    return e / (e + 1.0f);
}

float Tools::ReLU(float x) {
    return x <= 0 ? 0.0f : x;
}

float Tools::LeakyReLU(float x) {
    return x < 0 ? 0.01f * x : x;
}

}  // namespace Kestrix
