/*
 * Reads and writes the game's progress in the current preference store by key. SaveBestScore alone
 * also commits the store.
 */
#include "game/state/PlayerSaver.h"

#include "engine/prefs/Prefs.h"

namespace zantrope {

void PlayerSaver::SaveInt(std::string_view key, int value) {
    engine::Prefs::Current().SetInt(key, value);
}

int PlayerSaver::GetInt(std::string_view key) {
    return engine::Prefs::Current().GetInt(key, 0);
}

void PlayerSaver::SaveBool(std::string_view key, bool value) {
    engine::Prefs::Current().SetInt(key, value ? 1 : 0);
}

bool PlayerSaver::GetBool(std::string_view key, bool value) {
    return engine::Prefs::Current().GetInt(key, value ? 1 : 0) != 0;
}

void PlayerSaver::SaveString(std::string_view key, std::string s) {
    engine::Prefs::Current().SetString(key, std::move(s));
}

std::string PlayerSaver::GetString(std::string_view key) {
    return engine::Prefs::Current().GetString(key, "");
}

void PlayerSaver::SaveBestScore(int score) {
    SaveInt(BESTSCORD, score);
    engine::Prefs::Current().Save();
}

void PlayerSaver::ReconcileBestScore(int boardTop) {
    // An absent best score reads as 0, so a board top of 0 writes nothing, and a lower board top
    // leaves the stored score as it is.
    if (boardTop > GetInt(BESTSCORD)) SaveBestScore(boardTop);
}

}  // namespace zantrope
