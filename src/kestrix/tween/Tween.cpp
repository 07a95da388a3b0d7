/*
 * Moves colours, alphas, scales, positions and rotations one step per call. Each tween reads the
 * current value, lets Tools interpolate towards the goal by intensity times frame time, writes the
 * result back and reports whether it lies within the tolerance for the interpolation type. No
 * progress is stored here, so the caller repeats the call each frame until it returns true, and an
 * outside change to the value simply becomes the next starting point.
 */
#include "kestrix/tween/Tween.h"

#include "kestrix/features/AlphaGroup.h"
#include "kestrix/tools/Tools.h"

#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Kestrix {

namespace {
// Towards lands exactly on its goal, so its tolerance can be 0. Simple covers only a fraction of
// the gap and needs a tolerance to finish: with k = 0.1 an alpha going from 0 to 1 passes 0.1 and
// 0.19 and is within 0.01 on the 44th call.
float Threshold(LerpType type, float simple) {
    switch (type) {
        case LerpType::Simple:
            return simple;
        case LerpType::Towards:
            return 0;
    }
    throw std::invalid_argument(fmt::format("Invalid {}!", static_cast<int>(type)));
}
// Intensity acts as a rate per second: 5 with a frame of 0.02 s gives a step of 0.1, which is a
// tenth of the gap in Simple mode or 0.1 units in Towards mode.
float StepOf(float intensity, TimeMode mode) {
    return intensity * Tools::DeltaTime(mode);
}
}  // namespace

// Colour, scale and position compare squared distances, so 0.01 there means a distance of 0.1;
// alpha compares the plain difference.
float Tween::GetSimilarColor(LerpType t) {
    return Threshold(t, 0.01f);
}
float Tween::GetSimilarAlpha(LerpType t) {
    return Threshold(t, 0.01f);
}
float Tween::GetSimilarScale(LerpType t) {
    return Threshold(t, 0.01f);
}
float Tween::GetSimilarPosition(LerpType t) {
    return Threshold(t, 0.01f);
}
// In degrees, compared with the size of the wrapped angle difference.
float Tween::GetSimilarRotation(LerpType t) {
    return Threshold(t, 1.0f);
}

engine::Color Tween::WithAlpha(engine::Color c, float alpha) {
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    return c;
}

namespace {

template <typename Get, typename Set>
bool StepColor(Get get, Set set, engine::Color color, float intensity, LerpType lerpType, TimeMode timeMode) {
    // An invalid interpolation type throws here, before set, so the target stays unchanged.
    engine::Color next = Tools::Lerp(get(), color, StepOf(intensity, timeMode), lerpType);
    set(next);
    return Tools::SqrDistance(next, color) <= Tween::GetSimilarColor(lerpType);
}

// All four channels move; arrival compares alpha only.
template <typename Get, typename Set>
bool StepAlpha(Get get, Set set, float alpha, float intensity, LerpType lerpType, TimeMode timeMode) {
    engine::Color current = get();
    // The goal takes its red, green and blue from the current colour, so their differences are
    // zero and the whole step goes to alpha.
    engine::Color goal = Tween::WithAlpha(current, alpha);
    engine::Color next = Tools::Lerp(current, goal, StepOf(intensity, timeMode), lerpType);
    set(next);
    return std::fabs(next.a - goal.a) <= Tween::GetSimilarAlpha(lerpType);
}

// Writes through the reference, so the caller's field or local holds the new value when this
// returns.
bool StepNumber(float& value, float goal, float intensity, LerpType lerpType, TimeMode timeMode) {
    value = Tools::Lerp(value, goal, StepOf(intensity, timeMode), lerpType);
    return std::fabs(value - goal) <= Tween::GetSimilarAlpha(lerpType);
}

const engine::Color kWhite{1, 1, 1, 1};

}  // namespace

bool Tween::Color(ColorWrapper& target, engine::Color color, float intensity, LerpType lerpType,
                  TimeMode timeMode) {
    return StepColor([&] { return target.GetColor(); }, [&](engine::Color c) { target.SetColor(c); }, color,
                     intensity, lerpType, timeMode);
}

bool Tween::Alpha(ColorWrapper& target, float alpha, float intensity, LerpType lerpType, TimeMode timeMode) {
    return StepAlpha([&] { return target.GetColor(); }, [&](engine::Color c) { target.SetColor(c); }, alpha,
                     intensity, lerpType, timeMode);
}

// Reads and writes the same property, so each call goes on from the colour the last one set.
bool Tween::Color(engine::Material& target, engine::Color color, float intensity, LerpType lerpType,
                  TimeMode timeMode) {
    return StepColor([&] { return target.GetColor("_Color", kWhite); },
                     [&](engine::Color c) { target.SetColor("_Color", c); }, color, intensity, lerpType,
                     timeMode);
}

bool Tween::Alpha(engine::Material& target, float alpha, float intensity, LerpType lerpType,
                  TimeMode timeMode) {
    return StepAlpha([&] { return target.GetColor("_Color", kWhite); },
                     [&](engine::Color c) { target.SetColor("_Color", c); }, alpha, intensity, lerpType,
                     timeMode);
}

bool Tween::Alpha(engine::CanvasGroup& target, float alpha, float intensity, LerpType lerpType,
                  TimeMode timeMode) {
    // The goal is clamped before the step, so a request for 1.5 finishes at 1.
    return StepNumber(target.alpha, std::clamp(alpha, 0.0f, 1.0f), intensity, lerpType, timeMode);
}

bool Tween::Alpha(AlphaGroup& target, float alpha, float intensity, LerpType lerpType, TimeMode timeMode) {
    // Works on a copy so that the new value reaches the group through SetAlpha rather than by a
    // direct write to the field.
    float value = target.editorAlpha;
    bool arrived = StepNumber(value, std::clamp(alpha, 0.0f, 1.0f), intensity, lerpType, timeMode);
    target.SetAlpha(value);
    return arrived;
}

bool Tween::Scale2D(engine::Transform& target, engine::Vec2 scale, float intensity, LerpType lerpType,
                    TimeMode timeMode) {
    engine::Vec3 current = target.localScale;
    engine::Vec2 next = Tools::Lerp(current.XY(), scale, StepOf(intensity, timeMode), lerpType);
    target.localScale = {next.x, next.y, current.z};
    return Tools::SqrDistance(next, scale) <= GetSimilarScale(lerpType);
}

bool Tween::Scale2D(engine::Transform& target, float size, float intensity, LerpType lerpType,
                    TimeMode timeMode) {
    return Scale2D(target, engine::Vec2{size, size}, intensity, lerpType, timeMode);
}

bool Tween::Scale3D(engine::Transform& target, engine::Vec3 scale, float intensity, LerpType lerpType,
                    TimeMode timeMode) {
    engine::Vec3 next = Tools::Lerp(target.localScale, scale, StepOf(intensity, timeMode), lerpType);
    target.localScale = next;
    return Tools::SqrDistance(next, scale) <= GetSimilarScale(lerpType);
}

bool Tween::Scale3D(engine::Transform& target, float size, float intensity, LerpType lerpType,
                    TimeMode timeMode) {
    return Scale3D(target, engine::Vec3{size, size, size}, intensity, lerpType, timeMode);
}

engine::Vec3 Tween::GetPosition(const engine::Transform& t, Space space) {
    switch (space) {
        case Space::World:
            return t.Position();
        case Space::Self:
            return t.localPosition;
    }
    throw std::invalid_argument("Invalid space!");
}

// The space must be the one the position was read in; mixing them would store a local value as a
// world one, or the reverse.
void Tween::SetPosition(engine::Transform& t, Space space, engine::Vec3 position) {
    switch (space) {
        case Space::World:
            t.SetPosition(position);
            return;
        case Space::Self:
            t.localPosition = position;
            return;
    }
    throw std::invalid_argument("Invalid space!");
}

float Tween::GetRotation(const engine::Transform& t, Space space) {
    switch (space) {
        case Space::World:
            return t.Rotation();
        case Space::Self:
            return t.localRotation;
    }
    throw std::invalid_argument("Invalid space!");
}

void Tween::SetRotation(engine::Transform& t, Space space, float angle) {
    switch (space) {
        case Space::World:
            t.SetRotation(angle);
            return;
        case Space::Self:
            t.localRotation = angle;
            return;
    }
    throw std::invalid_argument("Invalid space!");
}

bool Tween::Position2D(engine::Transform& target, engine::Vec2 position, float intensity, Space space,
                       LerpType lerpType, TimeMode timeMode) {
    engine::Vec3 current = GetPosition(target, space);
    engine::Vec3 next = Tools::Lerp(current, engine::Vec3(position), StepOf(intensity, timeMode), lerpType);
    // The z comes from the position read in the same space, since the interpolated z may have
    // moved as well.
    SetPosition(target, space, {next.x, next.y, current.z});
    return Tools::SqrDistance(next.XY(), position) <= GetSimilarPosition(lerpType);
}

bool Tween::Position3D(engine::Transform& target, engine::Vec3 position, float intensity, Space space,
                       LerpType lerpType, TimeMode timeMode) {
    engine::Vec3 next =
        Tools::Lerp(GetPosition(target, space), position, StepOf(intensity, timeMode), lerpType);
    SetPosition(target, space, next);
    // Tests the computed value rather than reading the transform again, so Towards can match the
    // goal exactly.
    return Tools::SqrDistance(next, position) <= GetSimilarPosition(lerpType);
}

bool Tween::Rotation2D(engine::Transform& target, float angle, float intensity, Space space,
                       LerpType lerpType, TimeMode timeMode) {
    float next = Tools::LerpAngle(GetRotation(target, space), angle, StepOf(intensity, timeMode), lerpType);
    SetRotation(target, space, next);
    // The wrapped difference treats 350 and -10 as the same angle; a plain subtraction would give
    // 360 and not count as arrived.
    return std::fabs(Tools::DeltaAngle(next, angle)) <= GetSimilarRotation(lerpType);
}

}  // namespace Kestrix
