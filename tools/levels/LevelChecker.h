#pragma once

#include "game/state/DateManager.h"

#include <string>
#include <vector>

namespace zantrope::levels {

// Bullets every classic level adds on top of its getBullet (a new run's bonus).
inline constexpr int RunBonusBullets = 2;

// Hits a second a player lands on a fort bottle with the gun a Fort level starts
// with. The fort is in the line of fire for a short stretch of each turn, so this
// is well under the gun's rate; the bot at full skill manages 0.23 to 0.33. Gifts
// may bring a faster gun, but a level must be winnable without them.
inline constexpr double FortHitsPerSecond = 0.2;

// Everything wrong with a set of tables, one line each, as
// "table/row/column: what" (row is the array index). Empty when all is well.
// Checks that every text cell parses the way the game reads it, and the content
// rules of docs/levels.md: legal kinds per wheel, wheel capacities, reachable
// rows, winnable challenges.
std::vector<std::string> CheckTables(const DateManager& tables);

}  // namespace zantrope::levels
