/*
 * Wraps the single-step Tween functions into routines that repeat a step each frame until it
 * reports arrival, then snap to the exact goal and call the final action. The transform forms
 * build a step and a snap closure and hand them to Run, which passes them to RunOn; the colour
 * forms do the same through ColorLoop. The forms that follow another object refresh their goal
 * inside the step, and the look-at forms recompute the angle there. The closures outlive the call
 * that made them, so they capture their settings by value.
 */
#include "kestrix/tween/TweenRoutine.h"

#include "kestrix/features/AlphaGroup.h"
#include "kestrix/tools/Tools.h"

#include <cmath>
#include <optional>

namespace Kestrix {

using engine::Routine;
using engine::Transform;

namespace {

// The parameters are taken by value because a coroutine keeps its own copies across suspensions,
// while a reference could outlive what it names. The step runs before the first wait, so a target
// that is already at its goal finishes without waiting a frame.
Routine RunOn(engine::Ref<engine::GameObject> object, std::function<bool(Transform&)> step,
              std::function<void(Transform&)> snap, TweenRoutine::Action finalAction) {
    // Tested again after each wait, since the object may be destroyed in between; the loop then
    // ends without snap or finalAction.
    while (object) {
        Transform& t = object->transform();
        if (step(t)) {
            if (snap) snap(t);
            // Called after the snap, so the action sees the exact final value.
            if (finalAction) finalAction();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// The same loop as RunOn for a ColorWrapper, which is held in the coroutine and passed to both
// closures by reference. Here snap is called untested, so callers must supply one.
Routine ColorLoop(ColorWrapper target, std::function<bool(ColorWrapper&)> step,
                  std::function<void(ColorWrapper&)> snap, TweenRoutine::Action finalAction) {
    while (target.target) {
        if (step(target)) {
            snap(target);
            if (finalAction) finalAction();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Signed angle in degrees from one direction to the other, between -180 and 180 and positive
// anticlockwise. The cross product gives the sign and the dot product the side, so neither vector
// needs unit length: from (0, 1) to (1, 0) they are -1 and 0, which gives -90.
float SignedAngle(engine::Vec2 from, engine::Vec2 to) {
    return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * engine::kRadToDeg;
}

}  // namespace

// Not a coroutine itself: it turns the reference into a Ref during the call, so the loop can
// notice when the object is destroyed. An empty snap or finalAction is skipped.
Routine TweenRoutine::Run(Transform& target, std::function<bool(Transform&)> step,
                          std::function<void(Transform&)> snap, Action finalAction) {
    return RunOn(engine::Ref<engine::GameObject>(&target.gameObject()), std::move(step), std::move(snap),
                 std::move(finalAction));
}

Routine TweenRoutine::Color(ColorWrapper target, engine::Color color, float intensity, LerpType lerpType,
                            TimeMode timeMode, Action finalAction) {
    return ColorLoop(
        std::move(target),
        [=](ColorWrapper& w) { return Tween::Color(w, color, intensity, lerpType, timeMode); },
        [=](ColorWrapper& w) { w.SetColor(color); }, std::move(finalAction));
}

Routine TweenRoutine::Alpha(ColorWrapper target, float alpha, float intensity, LerpType lerpType,
                            TimeMode timeMode, Action finalAction) {
    // The snap sets alpha on the colour read at that moment, so red, green and blue changes made
    // during the fade are kept.
    return ColorLoop(
        std::move(target),
        [=](ColorWrapper& w) { return Tween::Alpha(w, alpha, intensity, lerpType, timeMode); },
        [=](ColorWrapper& w) { w.SetColor(Tween::WithAlpha(w.GetColor(), alpha)); }, std::move(finalAction));
}

// Has its own loop because an AlphaGroup is neither a Transform nor a ColorWrapper; the order of
// step, snap and action is the same.
Routine TweenRoutine::Alpha(AlphaGroup& target, float alpha, float intensity, LerpType lerpType,
                            TimeMode timeMode, Action finalAction) {
    engine::Ref<AlphaGroup> group(&target);
    while (group) {
        if (Tween::Alpha(*group, alpha, intensity, lerpType, timeMode)) {
            group->SetAlpha(alpha);
            if (finalAction) finalAction();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

Routine TweenRoutine::Scale2D(Transform& target, engine::Vec2 scale, float intensity, LerpType lerpType,
                              TimeMode timeMode, Action finalAction) {
    return Run(
        target, [=](Transform& t) { return Tween::Scale2D(t, scale, intensity, lerpType, timeMode); },
        [=](Transform& t) {
            // z is read at arrival, so a depth scale changed meanwhile is kept.
            t.localScale = {scale.x, scale.y, t.localScale.z};
        },
        std::move(finalAction));
}

Routine TweenRoutine::Scale3D(Transform& target, engine::Vec3 scale, float intensity, LerpType lerpType,
                              TimeMode timeMode, Action finalAction) {
    return Run(
        target, [=](Transform& t) { return Tween::Scale3D(t, scale, intensity, lerpType, timeMode); },
        [=](Transform& t) { t.localScale = scale; }, std::move(finalAction));
}

Routine TweenRoutine::Position2D(Transform& target, engine::Vec2 position, float intensity, Space space,
                                 LerpType lerpType, TimeMode timeMode, Action finalAction) {
    return Run(
        target,
        [=](Transform& t) { return Tween::Position2D(t, position, intensity, space, lerpType, timeMode); },
        [=](Transform& t) {
            // z must be read in the same space it is written back in, or the object would change
            // depth.
            float z = Tween::GetPosition(t, space).z;
            Tween::SetPosition(t, space, {position.x, position.y, z});
        },
        std::move(finalAction));
}

Routine TweenRoutine::Position3D(Transform& target, engine::Vec3 position, float intensity, Space space,
                                 LerpType lerpType, TimeMode timeMode, Action finalAction) {
    return Run(
        target,
        [=](Transform& t) { return Tween::Position3D(t, position, intensity, space, lerpType, timeMode); },
        [=](Transform& t) { Tween::SetPosition(t, space, position); }, std::move(finalAction));
}

Routine TweenRoutine::Position2D(Transform& target, Transform& follow, float intensity, LerpType lerpType,
                                 TimeMode timeMode, Action finalAction) {
    engine::Ref<engine::GameObject> other(&follow.gameObject());
    // Shared by both closures: the step writes the goal and the snap reads it. A plain captured
    // value would leave the snap with the position the followed object had at the start.
    auto goal = std::make_shared<engine::Vec2>(follow.Position().XY());
    return Run(
        target,
        [=](Transform& t) {
            // A followed object that is gone leaves its last position as the goal.
            if (other) *goal = other->transform().Position().XY();
            // The routine ends at the first arrival and does not go on following after that.
            return Tween::Position2D(t, *goal, intensity, Space::World, lerpType, timeMode);
        },
        [=](Transform& t) {
            t.SetPosition({goal->x, goal->y, t.Position().z});
        },
        std::move(finalAction));
}

Routine TweenRoutine::Position3D(Transform& target, Transform& follow, float intensity, LerpType lerpType,
                                 TimeMode timeMode, Action finalAction) {
    engine::Ref<engine::GameObject> other(&follow.gameObject());
    // Filled before the first step, so there is a goal even if the followed object disappears
    // before then.
    auto goal = std::make_shared<engine::Vec3>(follow.Position());
    return Run(
        target,
        [=](Transform& t) {
            if (other) *goal = other->transform().Position();
            return Tween::Position3D(t, *goal, intensity, Space::World, lerpType, timeMode);
        },
        [=](Transform& t) { t.SetPosition(*goal); }, std::move(finalAction));
}

Routine TweenRoutine::Rotation2D(Transform& target, float angle, float intensity, Space space,
                                 LerpType lerpType, TimeMode timeMode, Action finalAction) {
    return Run(
        target,
        [=](Transform& t) { return Tween::Rotation2D(t, angle, intensity, space, lerpType, timeMode); },
        [=](Transform& t) { Tween::SetRotation(t, space, angle); }, std::move(finalAction));
}

namespace {
// Turns towards the point `goal` gives, until arrival or until it gives none.
Routine LookAt(Transform& target, std::function<std::optional<engine::Vec2>()> goal, float intensity,
               LerpType lerpType, TimeMode timeMode, engine::Vec2 lookDirection) {
    // The empty snap leaves the rotation as the last step set it, which also suits an end without
    // a goal.
    return TweenRoutine::Run(target,
                             [=](Transform& t) {
                                 std::optional<engine::Vec2> point = goal();
                                 // Reporting arrival is the way to stop the loop from inside a
                                 // step.
                                 if (!point) return true;
                                 engine::Vec2 look = t.TransformDirection(lookDirection);
                                 // The turn still needed is added to the current rotation to get
                                 // an absolute angle. With the object at 30 and up as its look
                                 // direction, it faces 120; a point straight to the right needs
                                 // -120, so the goal is -90. It is computed every frame because
                                 // both the object and the point may move.
                                 float angle = t.Rotation() + SignedAngle(look, *point - t.Position().XY());
                                 return Tween::Rotation2D(t, angle, intensity, Space::World, lerpType,
                                                          timeMode);
                             },
                             {}, {});
}
}  // namespace

Routine TweenRoutine::LookAt2DSmooth(Transform& target, engine::Vec2 point, float intensity,
                                     LerpType lerpType, TimeMode timeMode, engine::Vec2 lookDirection) {
    return LookAt(
        target, [point] { return std::optional<engine::Vec2>(point); }, intensity, lerpType, timeMode,
        lookDirection);
}

Routine TweenRoutine::LookAt2DSmooth(Transform& target, Transform& follow, float intensity, LerpType lerpType,
                                     TimeMode timeMode, engine::Vec2 lookDirection) {
    engine::Ref<engine::GameObject> other(&follow.gameObject());
    return LookAt(
        target,
        [other]() -> std::optional<engine::Vec2> {
            // Unlike the following position forms, which carry on to the last known place, a lost
            // target ends the turn at once.
            if (!other) return std::nullopt;
            return other->transform().Position().XY();
        },
        intensity, lerpType, timeMode, lookDirection);
}

}  // namespace Kestrix
