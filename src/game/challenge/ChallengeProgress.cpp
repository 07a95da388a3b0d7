/*
 * Builds the save keys of a challenge level, reads and writes its passed and unlocked flags
 * through PlayerSaver, and finds the catalogue row that follows it. A flag with no saved value
 * reads as false.
 */
#include "game/challenge/ChallengeProgress.h"

#include "game/state/PlayerSaver.h"

namespace zantrope::ChallengeProgress {

std::string PassedKey(int id) {
    return std::to_string(id);
}

std::string UnlockKey(int id) {
    return std::to_string(id) + "isUnlock";
}

std::string LoseKey(int stageID) {
    return std::to_string(stageID) + "Lose";
}

bool IsPassed(int id) {
    return PlayerSaver::GetBool(PassedKey(id), false);
}

bool IsUnlocked(int id) {
    return PlayerSaver::GetBool(UnlockKey(id), false);
}

void MarkPassed(int id) {
    PlayerSaver::SaveBool(PassedKey(id), true);
}

void MarkUnlocked(int id) {
    PlayerSaver::SaveBool(UnlockKey(id), true);
}

const Specailmodeconfig* NextRow(const std::vector<Specailmodeconfig>& catalogue, int stageID) {
    // Rows may share a stageID; the level after them follows the last one.
    size_t last = catalogue.size();
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].stageID == stageID) last = i;
    // A stageID that is not found leaves last at size(), so this one test covers it, the final row
    // and an empty catalogue.
    if (last + 1 >= catalogue.size()) return nullptr;
    return &catalogue[last + 1];
}

}  // namespace zantrope::ChallengeProgress
