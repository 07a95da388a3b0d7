#pragma once

#include "kestrix/tween/Tween.h"

#include "engine/core/Routine.h"

#include <functional>

namespace Kestrix {

// Routines that run a step once per frame until it arrives, then set the exact
// target and call finalAction. Start them with StartCoroutine on the owner; a
// routine whose object is destroyed ends quietly.
class TweenRoutine {
public:
    using Action = std::function<void()>;

    static engine::Routine Color(ColorWrapper target, engine::Color color, float intensity, LerpType lerpType,
                                 TimeMode timeMode, Action finalAction = {});
    static engine::Routine Alpha(ColorWrapper target, float alpha, float intensity, LerpType lerpType,
                                 TimeMode timeMode, Action finalAction = {});
    // Canvas groups go through the colour forms; an alpha group has its own.
    static engine::Routine Alpha(AlphaGroup& target, float alpha, float intensity, LerpType lerpType,
                                 TimeMode timeMode, Action finalAction = {});
    static engine::Routine Scale2D(engine::Transform& target, engine::Vec2 scale, float intensity,
                                   LerpType lerpType, TimeMode timeMode, Action finalAction = {});
    static engine::Routine Scale3D(engine::Transform& target, engine::Vec3 scale, float intensity,
                                   LerpType lerpType, TimeMode timeMode, Action finalAction = {});
    static engine::Routine Position2D(engine::Transform& target, engine::Vec2 position, float intensity,
                                      Space space, LerpType lerpType, TimeMode timeMode,
                                      Action finalAction = {});
    static engine::Routine Position3D(engine::Transform& target, engine::Vec3 position, float intensity,
                                      Space space, LerpType lerpType, TimeMode timeMode,
                                      Action finalAction = {});
    // Follows another transform's world position, read anew every frame.
    static engine::Routine Position2D(engine::Transform& target, engine::Transform& follow, float intensity,
                                      LerpType lerpType, TimeMode timeMode, Action finalAction = {});
    static engine::Routine Position3D(engine::Transform& target, engine::Transform& follow, float intensity,
                                      LerpType lerpType, TimeMode timeMode, Action finalAction = {});
    static engine::Routine Rotation2D(engine::Transform& target, float angle, float intensity, Space space,
                                      LerpType lerpType, TimeMode timeMode, Action finalAction = {});
    // Turns about z to face `point`; `lookDirection` is the local forward (default up).
    static engine::Routine LookAt2DSmooth(engine::Transform& target, engine::Vec2 point, float intensity,
                                          LerpType lerpType, TimeMode timeMode,
                                          engine::Vec2 lookDirection = {0, 1});
    static engine::Routine LookAt2DSmooth(engine::Transform& target, engine::Transform& follow,
                                          float intensity, LerpType lerpType, TimeMode timeMode,
                                          engine::Vec2 lookDirection = {0, 1});

    // Steps a transform each frame until `step` arrives, then `snap` sets the exact value.
    static engine::Routine Run(engine::Transform& target, std::function<bool(engine::Transform&)> step,
                               std::function<void(engine::Transform&)> snap, Action finalAction);
};

}  // namespace Kestrix
