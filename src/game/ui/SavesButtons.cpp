/*
 * Writes the player's saves to a file and reads them back, reporting each outcome in a toast. A
 * successful import in the menu reloads that scene, so its message waits in `afterReload` until
 * Start runs again and shows it. Elsewhere the message appears at once and the scene carries on.
 */
#include "game/ui/SavesButtons.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "game/state/GameSound.h"
#include "game/state/Localisation.h"
#include "game/state/PlayerSaver.h"
#include "game/state/SavesFile.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/Toast.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace zantrope {

namespace fs = std::filesystem;

void SavesButtons::Start() {
    if (afterReload.empty()) return;
    // Emptied before use so the message shows once; a moved-from string has no guaranteed content,
    // hence the explicit clear.
    std::string text = std::move(afterReload);
    afterReload.clear();
    if (SettingsPanel* settings = panel.Get()) settings->Open();
    if (engine::Image* box = toast.Get()) PlayToast(*box, std::move(text), hold);
}

// `headline` is a localisation key, while `detail` is shown as it stands.
void SavesButtons::Say(const std::string& headline, const std::string& detail) {
    if (engine::Image* box = toast.Get())
        PlayToast(*box, Localisation::GetString(headline) + "\n" + detail, hold);
}

void SavesButtons::ExportSaves() {
    const fs::path file = SavesFile::Place();
    std::string error;
    // With no place to write, Export is not called and `error` stays empty, so the log line
    // supplies its own reason.
    if (file.empty() || !SavesFile::Export(engine::Prefs::Current(), file, error)) {
        engine::Log::Error("saves: {}", file.empty() ? "no folder to export to" : error);
        Say("Saves_Not_Written", file.string());
        return;
    }
    engine::Log::Info("saves: exported to {}", file.string());
    Say("Saves_Exported", file.string());
}

void SavesButtons::ImportSaves() {
    const fs::path file = SavesFile::Place();
    std::error_code ec;
    // The error-code form returns false on a file system failure instead of throwing, so an
    // unreadable path is reported as not found.
    if (file.empty() || !fs::is_regular_file(file, ec)) {
        Say("Saves_Not_Found", file.string());
        return;
    }
    engine::Prefs& prefs = engine::Prefs::Current();
    const fs::path folder = prefs.File().parent_path();
    std::string error;
    // The backup path lies beside the preferences file; if that has no parent folder, an empty
    // path is passed.
    auto imported =
        SavesFile::Import(prefs, file, folder.empty() ? fs::path() : folder / SavesFile::BackupName, error);
    // A refused import stops here, before the sound switches or the scene are touched. The log
    // gets the reason, the player the file's name.
    if (!imported) {
        engine::Log::Error("saves: {}", error);
        Say("Saves_Refused", file.filename().string());
        return;
    }
    engine::Log::Info("saves: {} values imported from {}", imported->taken, file.string());
    // The switches the sound player keeps in hand.
    if (GameSound* sound = GameSound::Instance) {
        // A switch missing from the saves counts as on.
        sound->canPlayBackGround = PlayerSaver::GetBool(PlayerSaver::MUSIC, true);
        sound->canPlayOnShot = PlayerSaver::GetBool(PlayerSaver::SOUND, true);
    }
    // The menu reloads so that every screen of it reads the carried saves; a level in play
    // goes on, and its screens read them as they next show them.
    if (engine::SceneManager::ActiveSceneName() != MenuScene) {
        Say("Saves_Imported", file.string());
        return;
    }
    // Set before the reload, which replaces the scene this object belongs to.
    afterReload = Localisation::GetString("Saves_Imported") + "\n" + file.string();
    engine::SceneManager::LoadScene(MenuScene);
}

ZAN_REGISTER_COMPONENT(SavesButtons) {
    type.Field("toast", &SavesButtons::toast)
        .Field("panel", &SavesButtons::panel)
        .Field("hold", &SavesButtons::hold)
        .Method("ExportSaves", &SavesButtons::ExportSaves)
        .Method("ImportSaves", &SavesButtons::ImportSaves);
}

}  // namespace zantrope
