/*
 * Turns the text cells of challenge table rows into typed values. Cells with a part for each wheel
 * are first cut at the "|", and each part is then parsed under a wrapper that puts the wheel's
 * name into a data error; the goal and gift lists are instead walked entry by entry as integer
 * pairs. Nothing is kept between calls, and a malformed cell ends in a thrown engine::DataError,
 * so a caller gets a complete cell or none.
 */
#include "game/challenge/ChallengeCells.h"

#include "engine/data/DataError.h"
#include "game/arena/CellText.h"

#include <fmt/format.h>

namespace zantrope {
namespace {

// Splits at the first "|"; both sides must be there.
std::pair<std::string_view, std::string_view> TwoWheels(std::string_view text) {
    const auto groups = CellText::Split(text, '|');
    if (groups.size() < 2) throw engine::DataError("expected big wheel|small wheel (no \"|\")");
    // Groups after the second are ignored, so "a|b|c" yields a and b. The halves are views, so the
    // text behind them must outlive their use.
    return {groups[0], groups[1]};
}

// Adds the wheel to a message about one wheel's half of the cell.
template <typename F>
auto OnWheel(const char* wheel, F&& read) {
    try {
        return read();
    } catch (const engine::DataError& e) {
        // Rethrown as the same type, so callers still need just one catch; other exceptions pass
        // through unchanged.
        throw engine::DataError(fmt::format("{} wheel: {}", wheel, e.what()));
    }
}

WheelSpeed ParseWheelSpeed(std::string_view text) {
    const auto fields = CellText::Split(text, ',');
    // Fewer than four fields is an error, while fields after the fourth are ignored.
    if (fields.size() < 4) {
        throw engine::DataError(
            fmt::format("{} needs minSpeed,maxSpeed,minTime,maxTime", CellText::Quote(text)));
    }
    return WheelSpeed{
        CellText::ParseDecimal(fields[0], "minSpeed"), CellText::ParseDecimal(fields[1], "maxSpeed"),
        CellText::ParseDecimal(fields[2], "minTime"), CellText::ParseDecimal(fields[3], "maxTime")};
}

std::vector<int> ParsePositions(std::string_view text) {
    std::vector<int> kinds;
    const auto entries = CellText::Split(text, ';');
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t comma = entries[i].find(',');
        if (comma == std::string_view::npos) {
            throw engine::DataError(
                fmt::format("position {} {} has no \",\"", i + 1, CellText::Quote(entries[i])));
        }
        // Takes everything after the first comma, so "3,5" stores kind 5. Messages count positions
        // from 1, the vector from 0.
        kinds.push_back(
            CellText::ParseInt(entries[i].substr(comma + 1), fmt::format("position {} kind", i + 1)));
    }
    return kinds;
}

// Exactly two fields are accepted. The two names only feed error messages, and secondIsCount sends
// the second field through ParseCount instead of ParseInt.
std::pair<int, int> ParseIntPair(std::string_view entry, const char* first, const char* second,
                                 bool secondIsCount = false) {
    const auto fields = CellText::Split(entry, ',');
    if (fields.size() != 2) {
        throw engine::DataError(fmt::format("entry {} is not {},{}", CellText::Quote(entry), first, second));
    }
    const int a = CellText::ParseInt(fields[0], first);
    return {a,
            secondIsCount ? CellText::ParseCount(fields[1], second) : CellText::ParseInt(fields[1], second)};
}

}  // namespace

SpeedCell ParseSpeedCell(std::string_view text, bool withSmall) {
    const auto wheels = TwoWheels(text);
    const std::string_view big = wheels.first, small = wheels.second;
    SpeedCell cell;
    cell.big = OnWheel("big", [&] { return ParseWheelSpeed(big); });
    // Without withSmall the small half is not parsed at all, so its content cannot make the cell
    // fail.
    if (withSmall) cell.small = OnWheel("small", [&] { return ParseWheelSpeed(small); });
    return cell;
}

PositionsCell ParsePositionsCell(std::string_view text, bool withSmall) {
    const auto wheels = TwoWheels(text);
    const std::string_view big = wheels.first, small = wheels.second;
    PositionsCell cell;
    cell.big = OnWheel("big", [&] { return ParsePositions(big); });
    if (withSmall) cell.small = OnWheel("small", [&] { return ParsePositions(small); });
    return cell;
}

ConditionCell ParseConditionCell(std::string_view text) {
    ConditionCell cell;
    for (std::string_view entry : CellText::SplitNonEmpty(text, ';')) {
        const auto goal = ParseIntPair(entry, "kind", "count", true);
        // A scan of the goals read so far finds repeats and keeps the written order: "1,5;2,3;1,4"
        // fails at its third entry.
        for (const auto& other : cell.goals) {
            if (other.first == goal.first)
                throw engine::DataError(fmt::format("kind {} is written twice", goal.first));
        }
        cell.goals.push_back(goal);
    }
    return cell;
}

BoxRateCell ParseBoxRateCell(std::string_view text) {
    BoxRateCell cell;
    for (std::string_view entry : CellText::SplitNonEmpty(text, ';')) {
        const auto [type, number] = ParseIntPair(entry, "type", "number");
        // Repeats are kept here, unlike condition goals: "0,1;0,1" gives two gifts.
        cell.gifts.push_back(FortGift{type, number});
    }
    return cell;
}

ChaosTagsCell ParseChaosTagsCell(std::string_view text) {
    const auto wheels = TwoWheels(text);
    const std::string_view big = wheels.first, small = wheels.second;
    ChaosTagsCell cell;
    cell.big = OnWheel("big", [&] { return ParseTargetGroup(big); });
    cell.small = OnWheel("small", [&] { return ParseTargetGroup(small); });
    return cell;
}

}  // namespace zantrope
