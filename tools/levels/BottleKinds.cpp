/*
 * Holds what each bottle kind is in two constant tables, one per wheel family, and looks kinds up
 * in them. Rows stand in kind order from 1, so a lookup is an index of kind - 1, and the pointers
 * it returns stay valid for the whole program.
 */
#include "levels/BottleKinds.h"

namespace zantrope::levels {
namespace {

// Kinds 6 and 7 name different templates on the two wheel families; a
// template's code is always its challenge-wheel kind.
constexpr BottleKind classic[] = {
    {1, "Prefab/Bottle/Bottle", 1, 1, BottleRole::Plain},
    {2, "Prefab/Bottle 1/Bottle1", 1, 2, BottleRole::Plain},
    {3, "Prefab/Bottle 2/Bottle2", 2, 3, BottleRole::Plain},
    {4, "Prefab/Bottle 3/Bottle3", 3, 4, BottleRole::Plain},
    {5, "Prefab/Bottle 4/Bottle4", 1, 5, BottleRole::Gift},
    {6, "Prefab/Bottle 5/Bottle5", 1, 7, BottleRole::SpeedUp},
    {7, "Prefab/Bottle 6/Bottle6", 1, 6, BottleRole::SlowDown},
};

// Code equals kind in each row here, while the classic table has codes 7 and 6 for its kinds 6 and
// 7.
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

}  // namespace

const BottleKind* ClassicKind(int kind) {
    // The bound is written out, so a new row needs a new bound here as well.
    return kind >= 1 && kind <= 7 ? &classic[kind - 1] : nullptr;
}

const BottleKind* ChallengeKind(int kind) {
    return kind >= 1 && kind <= 8 ? &challenge[kind - 1] : nullptr;
}

std::string_view RoleName(BottleRole role) {
    switch (role) {
        case BottleRole::Plain:
            return "plain";
        case BottleRole::Gift:
            return "gift";
        case BottleRole::SpeedUp:
            return "speed-up";
        case BottleRole::SlowDown:
            return "slow-down";
        case BottleRole::Fort:
            return "fort";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace zantrope::levels
