// Every text-cell parser of the tables. The first byte picks the parser ('a' the
// first, 'b' the next, ...), the rest is the cell. A refused cell must be a DataError.
#include "engine/data/DataError.h"
#include "game/arena/BonusLevelCells.h"
#include "game/arena/TargetCell.h"
#include "game/challenge/ChallengeCells.h"
#include "game/classic/GiftCells.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace {

using namespace zantrope;

// Sums and lookups too, as the wheels and the checker use them.
void UseGroup(const TargetGroup& group) {
    (void)group.Total();
    for (const auto& pair : group.pairs) (void)group.CountOf(pair.first);
}

const std::function<void(std::string_view)> kParsers[] = {
    [](std::string_view t) {
        for (const TargetGroup& g : ParseTargetCell(t).groups) UseGroup(g);
    },
    [](std::string_view t) { (void)ParsePowerCell(t); },
    [](std::string_view t) { (void)ParseHittedItemCount(t); },
    [](std::string_view t) { (void)ParseBoxCell(t); },
    [](std::string_view t) { (void)ParseGunRateCell(t); },
    [](std::string_view t) { (void)ParseSpeedCell(t, false); },
    [](std::string_view t) { (void)ParseSpeedCell(t, true); },
    [](std::string_view t) { (void)ParsePositionsCell(t, false); },
    [](std::string_view t) { (void)ParsePositionsCell(t, true); },
    [](std::string_view t) { (void)ParseConditionCell(t); },
    [](std::string_view t) { (void)ParseBoxRateCell(t); },
    [](std::string_view t) {
        const ChaosTagsCell cell = ParseChaosTagsCell(t);
        UseGroup(cell.big);
        UseGroup(cell.small);
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    constexpr size_t count = std::size(kParsers);
    const size_t parser = static_cast<unsigned char>(data[0] - 'a') % count;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        kParsers[parser](text);
    } catch (const engine::DataError&) {
    }
    return 0;
}
