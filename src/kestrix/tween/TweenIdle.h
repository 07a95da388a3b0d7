/*
 * Holds the settings and the running state of a component that wanders between random targets.
 * Each property has a switch, bounds for its target and a range for its speed; the run-time part
 * keeps the target and speed now in use. Start must run before Update, as it fills that part.
 */
#pragma once

#include "kestrix/tools/TimeMode.h"
#include "kestrix/tween/ColorWrapper.h"

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Kestrix {

// Keeps its object gently wandering in colour, scale, position and rotation between
// random targets. Objects turn about z only, so rotation wanders in z.
class TweenIdle : public engine::Component {
public:
    bool useColor = false;
    engine::Color colorMinValue{1, 1, 1, 1}, colorMaxValue{1, 1, 1, 1};
    // The x and y of an intensity range are the bounds for the speed, which is drawn anew with
    // each target.
    engine::Vec2 colorIntensityRange{1, 1};
    LerpType colorLerpType = LerpType::Simple;
    TimeMode colorTimeMode = TimeMode::ScaledTime;

    bool useScale = false, useUniformSize = false;
    engine::Vec3 scaleMinValue{1, 1, 1}, scaleMaxValue{1, 1, 1};
    // Replaces scaleMinValue and scaleMaxValue when useUniformSize is set.
    engine::Vec2 uniformSizeRange{1, 1};
    engine::Vec2 scaleIntensityRange{1, 1};
    LerpType scaleLerpType = LerpType::Simple;
    TimeMode scaleTimeMode = TimeMode::ScaledTime;

    bool usePosition = false;
    // Offsets from startPosition, measured in positionSpace.
    engine::Vec3 positionMinValue, positionMaxValue;
    engine::Vec2 positionIntensityRange{1, 1};
    LerpType positionLerpType = LerpType::Simple;
    Space positionSpace = Space::World;
    TimeMode positionTimeMode = TimeMode::ScaledTime;

    bool useRotation = false;
    // Offsets in degrees from startRotation; x and y have no effect on the angle.
    engine::Vec3 rotationMinValue, rotationMaxValue;
    engine::Vec2 rotationIntensityRange{1, 1};
    LerpType rotationLerpType = LerpType::Simple;
    Space rotationSpace = Space::World;
    TimeMode rotationTimeMode = TimeMode::ScaledTime;

    // Run time.
    engine::Color color;
    float colorIntensity = 0;
    ColorWrapper colorWrapper;
    engine::Vec3 scale;
    float scaleIntensity = 0;
    // startPosition is set once in Start, so the area of wandering stays put even if other code
    // moves the object later.
    engine::Vec3 startPosition, position;
    float positionIntensity = 0;
    float startRotation = 0, rotation = 0;
    float rotationIntensity = 0;

    void Start() override;
    void Update() override;

private:
    void NextColor();
    void NextScale();
    void NextPosition();
    void NextRotation();
};

}  // namespace Kestrix
