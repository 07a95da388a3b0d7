/*
 * Holds the fixed bottle tables of the two wheel families and looks rows up by kind number. The
 * returned pointers lead into constant tables and stay valid for the whole run.
 */
#include "game/arena/BottleKinds.h"

#include <cstddef>

namespace zantrope {
namespace {

constexpr BottleKind classic[] = {
    {1, "Prefab/Bottle/Bottle", 1, 1, BottleRole::Plain},
    {2, "Prefab/Bottle 1/Bottle1", 1, 2, BottleRole::Plain},
    {3, "Prefab/Bottle 2/Bottle2", 2, 3, BottleRole::Plain},
    {4, "Prefab/Bottle 3/Bottle3", 3, 4, BottleRole::Plain},
    {5, "Prefab/Bottle 4/Bottle4", 1, 5, BottleRole::Gift},
    {6, "Prefab/Bottle 5/Bottle5", 1, 7, BottleRole::SpeedUp},
    {7, "Prefab/Bottle 6/Bottle6", 1, 6, BottleRole::SlowDown},
};

constexpr BottleKind challenge[] = {
    {1, "Prefab/Bottle/Bottle", 1, 1, BottleRole::Plain},
    {2, "Prefab/Bottle 1/Bottle1", 1, 2, BottleRole::Plain},
    {3, "Prefab/Bottle 2/Bottle2", 2, 3, BottleRole::Plain},
    {4, "Prefab/Bottle 3/Bottle3", 3, 4, BottleRole::Plain},
    {5, "Prefab/Bottle 4/Bottle4", 1, 5, BottleRole::Gift},
    {6, "Prefab/Bottle 6/Bottle6", 1, 6, BottleRole::SlowDown},
    {7, "Prefab/Bottle 5/Bottle5", 1, 7, BottleRole::SpeedUp},
    {8, "Prefab/Bottle 8/Bottle8", 0, 8, BottleRole::Fort},
};

template <std::size_t N>
const BottleKind* Row(const BottleKind (&table)[N], int kind) {
    // Row k must sit at index k - 1, so the tables have to stay in kind order without gaps. Kind 6
    // reads index 5: the speed-up bottle in the classic table, the slow-down one in the challenge
    // table. Kind 0 or one past the end gives null.
    return kind >= 1 && kind <= static_cast<int>(N) ? &table[kind - 1] : nullptr;
}

}  // namespace

const BottleKind* ClassicKind(int kind) {
    return Row(classic, kind);
}

const BottleKind* ChallengeKind(int kind) {
    return Row(challenge, kind);
}

}  // namespace zantrope
