#pragma once

#include <string_view>

namespace zantrope {

// Impulse ranges of a thrown bottle: sideways from [xMin, xMax], upward from [yMin, yMax].
// The same cell drives the throw level and the Accurate challenge.
struct PowerCell {
    float xMin = 0;
    float xMax = 0;
    float yMin = 0;
    float yMax = 0;

    bool operator==(const PowerCell&) const = default;
};

// "xmin,xmax;ymin,ymax". Ranges and numbers past the first two are not read.
// Throws engine::DataError.
PowerCell ParsePowerCell(std::string_view text);

// The double-gun target kinds cycle 1 .. n-1 over the n elements of `hittedItem`
// (split at ","; the values are not read).
constexpr int MaxHittedItems = 8;  // kind n-1 must stay within the seven target templates

// Element count of a `hittedItem` cell; throws engine::DataError above MaxHittedItems.
int ParseHittedItemCount(std::string_view text);

}  // namespace zantrope
