#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace zantrope {

// One wheel's bottles: (kind, count) pairs in written order, each kind once.
struct TargetGroup {
    std::vector<std::pair<int, int>> pairs;

    // Count of a kind, 0 when absent.
    int CountOf(int kind) const;
    bool Has(int kind) const;
    // Sum of all counts (saturated: pairs built by hand need not respect the cell's bound).
    int Total() const;

    bool operator==(const TargetGroup&) const = default;
};

// A `target` cell: groups separated by "|"; which group feeds which wheel
// depends on the kind of level.
struct TargetCell {
    std::vector<TargetGroup> groups;
};

// "kind,count;kind,count": both decimal integers, counts 0 to CellText::MaxCount;
// a repeated kind is an error.
// Throws engine::DataError.
TargetGroup ParseTargetGroup(std::string_view text);
// "group|group|...", every group parsed as above. Throws engine::DataError.
TargetCell ParseTargetCell(std::string_view text);

}  // namespace zantrope
