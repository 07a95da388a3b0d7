#pragma once

#include "game/arena/TargetCell.h"

#include <string_view>
#include <utility>
#include <vector>

namespace zantrope {

// Turning ranges of one challenge wheel: degrees per frame and seconds per phase.
struct WheelSpeed {
    float minSpeed = 0;
    float maxSpeed = 0;
    float minTime = 0;
    float maxTime = 0;

    bool operator==(const WheelSpeed&) const = default;
};

// `speed` of ChoseHit, Continue and Chaos: "big group|small group", each group
// "minSpeed,maxSpeed,minTime,maxTime".
struct SpeedCell {
    WheelSpeed big;
    WheelSpeed small;  // left zero unless asked for
};

// The "|" is always required; the small group is read only when `withSmall`
// (ChoseHit and Continue read it for two wheels, Chaos always). Throws engine::DataError.
SpeedCell ParseSpeedCell(std::string_view text, bool withSmall);

// Even-layout positions, one bottle kind per position (0 leaves it empty):
// `tags` of ChoseHit and Continue, `positionAndItem` of Fort.
struct PositionsCell {
    std::vector<int> big;
    std::vector<int> small;
};

// "list|list", entries separated by ";", each entry "field,kind" whose first
// field is not read. The small list is read only when `withSmall` (Fort places
// both lists always). Throws engine::DataError.
PositionsCell ParsePositionsCell(std::string_view text, bool withSmall);

// ChoseHit `condition`: goal kinds with the number to break, in written order.
struct ConditionCell {
    std::vector<std::pair<int, int>> goals;
};

// "kind,count;kind,count" with empty entries dropped; a kind may appear once.
// Throws engine::DataError.
ConditionCell ParseConditionCell(std::string_view text);

// One Fort gift: type 1 a gun (number 0 random, n the n-th gun), type 0 a prop
// (number 1 bomb, 2 laser, 3 infinite bullets).
struct FortGift {
    int type = 0;
    int number = 0;

    bool operator==(const FortGift&) const = default;
};

// Fort `boxRate`: gifts in the order they are opened.
struct BoxRateCell {
    std::vector<FortGift> gifts;
};

// "type,number;..." with empty entries dropped. Throws engine::DataError.
BoxRateCell ParseBoxRateCell(std::string_view text);

// Chaos `tags`: "big group|small group", each group a random-slot bottle list.
struct ChaosTagsCell {
    TargetGroup big;
    TargetGroup small;
};

// Throws engine::DataError.
ChaosTagsCell ParseChaosTagsCell(std::string_view text);

}  // namespace zantrope
