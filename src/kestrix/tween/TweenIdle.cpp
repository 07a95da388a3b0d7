/*
 * Moves an object's colour, scale, position and rotation towards random targets, one step per
 * frame. Start records the starting position and angle and draws a first target for each property.
 * Update then steps each enabled property through Tween, which returns true on arrival, and only
 * then is that property's next target drawn. The four properties run independently, each with its
 * own target, speed, blend type and time mode.
 */
#include "kestrix/tween/TweenIdle.h"

#include "kestrix/tools/Tools.h"
#include "kestrix/tween/Tween.h"

#include "engine/base/Random.h"
#include "engine/core/TypeRegistry.h"

namespace Kestrix {

using engine::Random;

namespace {
float Between(engine::Vec2 range) {
    return Random::Range(range.x, range.y);
}
}  // namespace

void TweenIdle::NextColor() {
    color = Tools::RandomRange(colorMinValue, colorMaxValue);
    colorIntensity = Between(colorIntensityRange);
}

// One draw shared by the three axes keeps the scale uniform; otherwise each axis gets its own.
// Either way the values are absolute scales, not factors on the starting scale.
void TweenIdle::NextScale() {
    if (useUniformSize) {
        float s = Between(uniformSizeRange);
        scale = {s, s, s};
    } else {
        scale = Tools::RandomRange(scaleMinValue, scaleMaxValue);
    }
    scaleIntensity = Between(scaleIntensityRange);
}

void TweenIdle::NextPosition() {
    // The range is an offset from the recorded start, not from the current place, so the targets
    // don't drift away over time. A start x of 10 with a range of -1..1 keeps the target x within
    // 9..11.
    position = startPosition + Tools::RandomRange(positionMinValue, positionMaxValue);
    positionIntensity = Between(positionIntensityRange);
}

void TweenIdle::NextRotation() {
    // All three components are drawn, but only z is used, as an offset in degrees from the
    // starting angle.
    rotation = startRotation + Tools::RandomRange(rotationMinValue, rotationMaxValue).z;
    rotationIntensity = Between(rotationIntensityRange);
}

void TweenIdle::Start() {
    colorWrapper = ColorWrapper(&gameObject());
    // Both starting values must be read before NextPosition and NextRotation below, which add
    // their offsets to them. They are read in the same space that Update later moves in.
    startPosition = Tween::GetPosition(transform(), positionSpace);
    startRotation = Tween::GetRotation(transform(), rotationSpace);
    NextColor();
    NextScale();
    NextPosition();
    NextRotation();
}

// The use flag is tested first in each condition, so a property that is off is neither read nor
// written. This lets an object without a colour target run with useColor off, where colour access
// would throw.
void TweenIdle::Update() {
    if (useColor && Tween::Color(colorWrapper, color, colorIntensity, colorLerpType, colorTimeMode))
        NextColor();
    if (useScale && Tween::Scale3D(transform(), scale, scaleIntensity, scaleLerpType, scaleTimeMode))
        NextScale();
    if (usePosition && Tween::Position3D(transform(), position, positionIntensity, positionSpace,
                                         positionLerpType, positionTimeMode))
        NextPosition();
    if (useRotation && Tween::Rotation2D(transform(), rotation, rotationIntensity, rotationSpace,
                                         rotationLerpType, rotationTimeMode))
        NextRotation();
}

}  // namespace Kestrix

using Kestrix::TweenIdle;
// Lists the settings by name. The run-time members are left out, since Start and the Next methods
// set them.
ZAN_REGISTER_COMPONENT(TweenIdle) {
    type.Field("useColor", &TweenIdle::useColor);
    type.Field("colorMinValue", &TweenIdle::colorMinValue);
    type.Field("colorMaxValue", &TweenIdle::colorMaxValue);
    type.Field("colorIntensityRange", &TweenIdle::colorIntensityRange);
    type.Field("colorLerpType", &TweenIdle::colorLerpType);
    type.Field("colorTimeMode", &TweenIdle::colorTimeMode);
    type.Field("useScale", &TweenIdle::useScale);
    type.Field("useUniformSize", &TweenIdle::useUniformSize);
    type.Field("scaleMinValue", &TweenIdle::scaleMinValue);
    type.Field("scaleMaxValue", &TweenIdle::scaleMaxValue);
    type.Field("uniformSizeRange", &TweenIdle::uniformSizeRange);
    type.Field("scaleIntensityRange", &TweenIdle::scaleIntensityRange);
    type.Field("scaleLerpType", &TweenIdle::scaleLerpType);
    type.Field("scaleTimeMode", &TweenIdle::scaleTimeMode);
    type.Field("usePosition", &TweenIdle::usePosition);
    type.Field("positionMinValue", &TweenIdle::positionMinValue);
    type.Field("positionMaxValue", &TweenIdle::positionMaxValue);
    type.Field("positionIntensityRange", &TweenIdle::positionIntensityRange);
    type.Field("positionLerpType", &TweenIdle::positionLerpType);
    type.Field("positionSpace", &TweenIdle::positionSpace);
    type.Field("positionTimeMode", &TweenIdle::positionTimeMode);
    type.Field("useRotation", &TweenIdle::useRotation);
    type.Field("rotationMinValue", &TweenIdle::rotationMinValue);
    type.Field("rotationMaxValue", &TweenIdle::rotationMaxValue);
    type.Field("rotationIntensityRange", &TweenIdle::rotationIntensityRange);
    type.Field("rotationLerpType", &TweenIdle::rotationLerpType);
    type.Field("rotationSpace", &TweenIdle::rotationSpace);
    type.Field("rotationTimeMode", &TweenIdle::rotationTimeMode);
}
