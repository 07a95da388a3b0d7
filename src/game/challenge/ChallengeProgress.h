#pragma once

#include "game/state/DateManager.h"

#include <string>
#include <vector>

namespace zantrope {

// Saved challenge progress: the keys the rule base names, and the catalogue's next row.
namespace ChallengeProgress {
std::string PassedKey(int id);      // decimal ID
std::string UnlockKey(int id);      // decimal ID + "isUnlock"
std::string LoseKey(int stageID);   // decimal stageID + "Lose"
bool IsPassed(int id);
bool IsUnlocked(int id);
void MarkPassed(int id);
void MarkUnlocked(int id);
// The row after the last catalogue row with this stageID; nullptr on the last row.
const Specailmodeconfig* NextRow(const std::vector<Specailmodeconfig>& catalogue, int stageID);
}  // namespace ChallengeProgress

}  // namespace zantrope
