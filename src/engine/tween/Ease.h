/*
 * Names the easing curves and ties each name to its value, so a curve can be picked in code or
 * looked up by text. Evaluate is the one place where a value becomes a curve, so a new enumerator
 * needs a case there as well as a row in the name table.
 */
#pragma once

#include "engine/core/TypeRegistry.h"

#include <array>
#include <string_view>
#include <utility>

namespace engine {

// The standard easing curves: each maps 0 to 0 and 1 to 1 (back and elastic
// overshoot on the way).
enum class Ease {
    // Has the value 0, so a zero-initialised Ease is linear.
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Progress outside 0..1 is clamped, but the result is not: back and elastic curves leave that
// range, and whoever mixes values with it must cope.
float Evaluate(Ease ease, float t);

// The array size must follow the enum. Too many rows fail to compile; too few leave entries with
// an empty name that map to Linear.
template <>
struct EnumNames<Ease> {
    static constexpr std::array<std::pair<std::string_view, Ease>, 31> values{{
        {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
        {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
        {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    }};
};

}  // namespace engine
