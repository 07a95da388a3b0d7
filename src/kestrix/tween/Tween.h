#pragma once

#include "kestrix/tools/TimeMode.h"
#include "kestrix/tween/ColorWrapper.h"

#include "engine/base/Math.h"
#include "engine/core/Transform.h"

namespace engine {
class Material;
class CanvasGroup;
}  // namespace engine

namespace Kestrix {

class AlphaGroup;

enum class TweenType {
    Color = 1,
    Alpha = 2,
    Scale2D = 4,
    Scale3D = 8,
    Position2D = 16,
    Position3D = 32,
    Rotation2D = 64,
    Rotation3D = 128,
    Shake = 256,
};

// Per-frame steps: each call moves one property one frame closer to its target by
// intensity x frame time, and says whether the target is reached.
class Tween {
public:
    static bool Color(ColorWrapper& target, engine::Color color, float intensity,
                      LerpType lerpType = LerpType::Simple, TimeMode timeMode = TimeMode::ScaledTime);
    static bool Alpha(ColorWrapper& target, float alpha, float intensity,
                      LerpType lerpType = LerpType::Simple, TimeMode timeMode = TimeMode::ScaledTime);
    // A material's "_Color"; a canvas group's and an alpha group's own alpha.
    static bool Color(engine::Material& target, engine::Color color, float intensity,
                      LerpType lerpType = LerpType::Simple, TimeMode timeMode = TimeMode::ScaledTime);
    static bool Alpha(engine::Material& target, float alpha, float intensity,
                      LerpType lerpType = LerpType::Simple, TimeMode timeMode = TimeMode::ScaledTime);
    static bool Alpha(engine::CanvasGroup& target, float alpha, float intensity,
                      LerpType lerpType = LerpType::Simple, TimeMode timeMode = TimeMode::ScaledTime);
    static bool Alpha(AlphaGroup& target, float alpha, float intensity, LerpType lerpType = LerpType::Simple,
                      TimeMode timeMode = TimeMode::ScaledTime);
    // Keeps the z scale; compares x and y.
    static bool Scale2D(engine::Transform& target, engine::Vec2 scale, float intensity,
                        LerpType lerpType = LerpType::Simple, TimeMode timeMode = TimeMode::ScaledTime);
    static bool Scale2D(engine::Transform& target, float size, float intensity,
                        LerpType lerpType = LerpType::Simple, TimeMode timeMode = TimeMode::ScaledTime);
    static bool Scale3D(engine::Transform& target, engine::Vec3 scale, float intensity,
                        LerpType lerpType = LerpType::Simple, TimeMode timeMode = TimeMode::ScaledTime);
    static bool Scale3D(engine::Transform& target, float size, float intensity,
                        LerpType lerpType = LerpType::Simple, TimeMode timeMode = TimeMode::ScaledTime);
    // Interpolates all three components, writes x and y only.
    static bool Position2D(engine::Transform& target, engine::Vec2 position, float intensity,
                           Space space = Space::World, LerpType lerpType = LerpType::Simple,
                           TimeMode timeMode = TimeMode::ScaledTime);
    static bool Position3D(engine::Transform& target, engine::Vec3 position, float intensity,
                           Space space = Space::World, LerpType lerpType = LerpType::Simple,
                           TimeMode timeMode = TimeMode::ScaledTime);
    // The z angle in degrees, the short way round.
    static bool Rotation2D(engine::Transform& target, float angle, float intensity,
                           Space space = Space::World, LerpType lerpType = LerpType::Simple,
                           TimeMode timeMode = TimeMode::ScaledTime);

    static float GetSimilarColor(LerpType lerpType);
    static float GetSimilarAlpha(LerpType lerpType);
    static float GetSimilarScale(LerpType lerpType);
    static float GetSimilarPosition(LerpType lerpType);
    static float GetSimilarRotation(LerpType lerpType);

    // Reading and writing in a space; any other space throws "Invalid space!".
    static engine::Vec3 GetPosition(const engine::Transform& t, Space space);
    static void SetPosition(engine::Transform& t, Space space, engine::Vec3 position);
    static float GetRotation(const engine::Transform& t, Space space);
    static void SetRotation(engine::Transform& t, Space space, float angle);

    // The colour target with its alpha replaced by `alpha` clamped to 0..1.
    static engine::Color WithAlpha(engine::Color c, float alpha);
};

}  // namespace Kestrix
