#pragma once

#include <string>
#include <string_view>

namespace engine {

// The SVG rasteriser trusts its input: a non-finite or huge number, or a gradient with
// a single stop, makes it read out of bounds. So a sprite's text is checked and
// normalised here before it is ever rasterised, and the rasteriser sees only the
// tree that was checked (written back out), never the raw bytes.
struct GuardedSvg {
    std::string text;   // what to rasterise, when `error` is empty
    std::string error;  // why the picture is refused
};
GuardedSvg GuardSvg(std::string_view svg);

// Largest number a sprite may hold, and the largest scale its nested transforms may
// build up; far above any picture's needs, far below where single floats overflow.
inline constexpr double kSvgMaxNumber = 1e5;
inline constexpr double kSvgMaxScale = 1e3;

}  // namespace engine
