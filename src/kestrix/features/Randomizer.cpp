/*
 * Draws a random value for each part of the object that is switched on and writes it straight to
 * the object, all within one Start call. Each part has a use flag that admits it and an array flag
 * that chooses between an entry taken by Pick and a value drawn from the configured range; colour
 * can also come from a gradient. A null from Pick skips that part alone and the later ones still
 * run. The component destroys itself at the end, so its settings must be in place before Start.
 */
#include "kestrix/features/Randomizer.h"

#include "kestrix/tools/Tools.h"
#include "kestrix/tween/ColorWrapper.h"
#include "kestrix/tween/Tween.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace Kestrix {

namespace {

using engine::Random;

// A random entry; null (logged) for an empty list, which leaves that part as it is.
template <typename T>
const T* Pick(const std::vector<T>& list, const char* name, const engine::GameObject& go) {
    if (list.empty()) {
        engine::Log::Error("Randomizer on \"{}\": {} is empty", go.name, name);
        return nullptr;
    }
    // This relies on the integer Range leaving out its upper bound: a list of three must yield
    // index 0, 1 or 2. The pointer leads into the caller's list, so it must be used before that
    // list changes.
    return &list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void Randomizer::Start() {
    engine::GameObject& go = gameObject();
    if (useColor) {
        // Stays empty when the chosen list has no entries, so the object then keeps the colour it
        // had.
        std::optional<engine::Color> color;
        // Tested before the plain array: with both flags set, an entry of gradientArray is sampled
        // and colorArray is ignored.
        if (useGradient) {
            const Gradient* g = colorUseArray ? Pick(gradientArray, "gradientArray", go) : &gradient;
            if (g) color = g->Evaluate(Random::Range(0.0f, 1.0f));
        } else if (colorUseArray) {
            if (auto* c = Pick(colorArray, "colorArray", go)) color = *c;
        } else {
            color = Tools::RandomRange(minColor, maxColor);
        }
        if (color) ColorWrapper(&go).SetColor(*color);
    }
    if (useScale) {
        // One drawn number serves all three axes: a draw of 2 gives the scale {2, 2, 2}, which
        // keeps the proportions of a unit scale.
        if (useUniformSize) {
            std::optional<float> size;
            if (scaleUseArray) {
                if (auto* s = Pick(uniformSizeArray, "uniformSizeArray", go)) size = *s;
            } else {
                size = Random::Range(minSize, maxSize);
            }
            if (size) transform().localScale = {*size, *size, *size};
        } else if (scaleUseArray) {
            if (auto* s = Pick(scaleArray, "scaleArray", go)) transform().localScale = *s;
        } else {
            transform().localScale = Tools::RandomRange(minScale, maxScale);
        }
    }
    if (usePosition) {
        if (positionUseArray) {
            if (auto* p = Pick(positionArray, "positionArray", go))
                Tween::SetPosition(transform(), positionSpace, *p);
        } else {
            Tween::SetPosition(transform(), positionSpace, Tools::RandomRange(minPosition, maxPosition));
        }
    }
    if (useRotation) {
        if (rotationUseArray) {
            if (auto* r = Pick(rotationArray, "rotationArray", go))
                Tween::SetRotation(transform(), rotationSpace, r->z);
        } else {
            Tween::SetRotation(transform(), rotationSpace, Tools::RandomRange(minRotation, maxRotation).z);
        }
    }
    // Passes the component, not its object, so the object stays. This is reached even when a list
    // was empty, so a skipped part gets no second try.
    engine::Destroy(this);
}

}  // namespace Kestrix

using Kestrix::Randomizer;
// The strings are the names the registry knows the settings by; a new setting needs its own line
// here to be reachable through it.
ZAN_REGISTER_COMPONENT(Randomizer) {
    type.Field("useColor", &Randomizer::useColor);
    type.Field("colorUseArray", &Randomizer::colorUseArray);
    type.Field("useGradient", &Randomizer::useGradient);
    type.Field("colorArray", &Randomizer::colorArray);
    type.Field("gradientArray", &Randomizer::gradientArray);
    type.Field("minColor", &Randomizer::minColor);
    type.Field("maxColor", &Randomizer::maxColor);
    type.Field("gradient", &Randomizer::gradient);
    type.Field("useScale", &Randomizer::useScale);
    type.Field("scaleUseArray", &Randomizer::scaleUseArray);
    type.Field("useUniformSize", &Randomizer::useUniformSize);
    type.Field("scaleArray", &Randomizer::scaleArray);
    type.Field("uniformSizeArray", &Randomizer::uniformSizeArray);
    type.Field("minScale", &Randomizer::minScale);
    type.Field("maxScale", &Randomizer::maxScale);
    type.Field("minSize", &Randomizer::minSize);
    type.Field("maxSize", &Randomizer::maxSize);
    type.Field("usePosition", &Randomizer::usePosition);
    type.Field("positionUseArray", &Randomizer::positionUseArray);
    type.Field("positionArray", &Randomizer::positionArray);
    type.Field("minPosition", &Randomizer::minPosition);
    type.Field("maxPosition", &Randomizer::maxPosition);
    type.Field("positionSpace", &Randomizer::positionSpace);
    type.Field("useRotation", &Randomizer::useRotation);
    type.Field("rotationUseArray", &Randomizer::rotationUseArray);
    type.Field("rotationArray", &Randomizer::rotationArray);
    type.Field("minRotation", &Randomizer::minRotation);
    type.Field("maxRotation", &Randomizer::maxRotation);
    type.Field("rotationSpace", &Randomizer::rotationSpace);
}
