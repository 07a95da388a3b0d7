/*
 * Reads bottle counts from text in three layers: groups split at "|", pairs at ";" and fields at
 * ",". For example, "1,3;2,1|4,2" gives two groups, the first holding three of kind 1 and one of
 * kind 2. The first bad pair ends the whole parse with an exception, so no partial cell is
 * returned.
 */
#include "game/arena/TargetCell.h"

#include "engine/data/DataError.h"
#include "game/arena/CellText.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace zantrope {

int TargetGroup::CountOf(int kind) const {
    for (const auto& [k, count] : pairs) {
        if (k == kind) return count;
    }
    return 0;
}

// Tells a kind written with count 0 from one not written at all; CountOf gives 0 for both.
bool TargetGroup::Has(int kind) const {
    for (const auto& pair : pairs) {
        if (pair.first == kind) return true;
    }
    return false;
}

int TargetGroup::Total() const {
    // The wide sum avoids int overflow: two counts of 2147483647 add up to 4294967294 and come
    // back as 2147483647.
    long long total = 0;
    for (const auto& pair : pairs) total += pair.second;
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

TargetGroup ParseTargetGroup(std::string_view text) {
    TargetGroup group;
    const auto entries = CellText::Split(text, ';');
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto fields = CellText::Split(entries[i], ',');
        if (fields.size() != 2) {
            throw engine::DataError(
                fmt::format("pair {} {} is not kind,count", i + 1, CellText::Quote(entries[i])));
        }
        const int kind = CellText::ParseInt(fields[0], "kind");
        const int count = CellText::ParseCount(fields[1], "count");
        // CountOf stops at the first match while Total adds every pair, so a repeated kind would
        // make them disagree.
        if (group.Has(kind)) throw engine::DataError(fmt::format("kind {} is written twice", kind));
        group.pairs.emplace_back(kind, count);
    }
    return group;
}

TargetCell ParseTargetCell(std::string_view text) {
    TargetCell cell;
    const auto groups = CellText::Split(text, '|');
    for (std::size_t i = 0; i < groups.size(); ++i) {
        try {
            cell.groups.push_back(ParseTargetGroup(groups[i]));
        } catch (const engine::DataError& e) {
            // Groups are numbered from 0 in the message, whereas pairs are numbered from 1.
            throw engine::DataError(fmt::format("group {}: {}", i, e.what()));
        }
    }
    return cell;
}

}  // namespace zantrope
