/*
 * Turns gift table cells into weights. Both parsers split the text on ";", pass each entry they
 * use to WeightOf and let its DataError reach the caller. Labels are dropped unchecked, so an
 * entry's position alone decides which outcome or gun it weighs.
 */
#include "game/classic/GiftCells.h"

#include "engine/data/DataError.h"
#include "game/arena/CellText.h"

#include <fmt/format.h>

namespace zantrope {
namespace {

// The weight is everything after the first ",", so "a,0,5" is not a number.
float WeightOf(std::string_view entry, int index) {
    const std::size_t comma = entry.find(',');
    if (comma == std::string_view::npos) {
        throw engine::DataError(fmt::format("entry {} {} has no \",\"", index + 1, CellText::Quote(entry)));
    }
    return CellText::ParseDecimal(entry.substr(comma + 1), fmt::format("weight {}", index + 1));
}

}  // namespace

BoxCell ParseBoxCell(std::string_view text) {
    const auto entries = CellText::Split(text, ';');
    // Checked first because the loop reads entries 0 to 2 without looking at the size.
    if (entries.size() < 3) {
        throw engine::DataError(fmt::format("{} entries; three label,weight entries needed", entries.size()));
    }
    BoxCell cell;
    for (int i = 0; i < 3; ++i) cell.weights[i] = WeightOf(entries[i], i);
    return cell;
}

GunRateCell ParseGunRateCell(std::string_view text) {
    const auto entries = CellText::Split(text, ';');
    if (entries.size() > PrizeGunCount) {
        throw engine::DataError(
            fmt::format("{} entries; at most {} (one per prize gun)", entries.size(), PrizeGunCount));
    }
    GunRateCell cell;
    cell.entries = static_cast<int>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A percentage becomes a fraction: "a,25" gives 25 / 100 = 0.25. The size check above
        // keeps i inside the array.
        cell.weights[i] = WeightOf(entries[i], static_cast<int>(i)) / 100.0f;
    }
    return cell;
}

}  // namespace zantrope
