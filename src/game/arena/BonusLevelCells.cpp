/*
 * Turns two kinds of bonus-level table cell into values: the impulse ranges of a throw and the
 * number of targets listed. Both split the text with CellText and report bad input by throwing
 * DataError.
 */
#include "game/arena/BonusLevelCells.h"

#include "engine/data/DataError.h"
#include "game/arena/CellText.h"

#include <fmt/format.h>

namespace zantrope {

PowerCell ParsePowerCell(std::string_view text) {
    const auto ranges = CellText::Split(text, ';');
    if (ranges.size() < 2) throw engine::DataError("expected xmin,xmax;ymin,ymax");
    float numbers[2][2];
    for (int p = 0; p < 2; ++p) {
        const auto fields = CellText::Split(ranges[p], ',');
        if (fields.size() < 2) {
            throw engine::DataError(
                fmt::format("range {} {} needs two numbers", p + 1, CellText::Quote(ranges[p])));
        }
        // The message names the exact bound that failed. "-1,1;5,8" gives xMin -1, xMax 1, yMin 5
        // and yMax 8.
        numbers[p][0] = CellText::ParseDecimal(fields[0], p == 0 ? "xmin" : "ymin");
        numbers[p][1] = CellText::ParseDecimal(fields[1], p == 0 ? "xmax" : "ymax");
    }
    return PowerCell{numbers[0][0], numbers[0][1], numbers[1][0], numbers[1][1]};
}

int ParseHittedItemCount(std::string_view text) {
    // Split keeps empty pieces, so "1,2,3" counts 3, "1,2," also counts 3 and an empty cell counts
    // 1.
    const int count = static_cast<int>(CellText::Split(text, ',').size());
    if (count > MaxHittedItems) {
        throw engine::DataError(fmt::format("{} elements; at most {} (target kinds 1 to {})", count,
                                            MaxHittedItems, MaxHittedItems - 1));
    }
    return count;
}

}  // namespace zantrope
