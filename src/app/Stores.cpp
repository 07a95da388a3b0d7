/*
 * Settles where a run keeps its data before the game starts: the data folder with its log and
 * preferences, the root for assets, the host object, and the saves file. The path that OpenStores
 * fills in is handed on to InstallHost and CarrySaves, and an empty one means that nothing is kept
 * on disk. OpenStores has to come first, because it sets the log file that FindAssets writes to
 * and the preferences that CarrySaves exports from or imports into.
 */
#include "app/Stores.h"

#include "engine/base/Log.h"
#include "engine/data/AssetFolder.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/TextureCache.h"
#if defined(__ANDROID__)
#include "engine/app/JniHost.h"

#include <SDL.h>
#else
#include "game/bridge/DesktopHost.h"
#endif
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/SavesFile.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace app {

bool OpenStores(const Options& options, std::filesystem::path& dataDir) {
    namespace fs = std::filesystem;
    dataDir = options.dataDir.empty() ? engine::Prefs::DefaultFolder("Zantrope", "Zantrope")
                                      : fs::path(options.dataDir);
    // Only DefaultFolder can leave this empty, as a given --data-dir is not. The run then goes on
    // without log file, prefs.db or raster folder, and that is no failure.
    if (!dataDir.empty()) {
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        // The error code is tested, not the return value, which is also false when the folder
        // already exists.
        if (ec) {
            std::fprintf(stderr, "error: cannot create the data folder %s: %s\n", dataDir.c_str(),
                         ec.message().c_str());
            return false;
        }
        const std::string logFile = (dataDir / "zantrope.log").string();
        // Unlike a missing folder, a log file that cannot be opened does not stop the run.
        if (std::string problem = engine::Log::SetFile(logFile); !problem.empty())
            engine::Log::Error("cannot write the log file {} ({}); messages go to the console only", logFile,
                               problem);
        engine::Prefs::SetCurrent(engine::Prefs::OpenFile(dataDir / "prefs.db"));
#if !defined(__EMSCRIPTEN__)
        // A page keeps none: its saves go to IndexedDB whole, megabytes of rasters with every
        // flush, and come back whole before each start.
        engine::TextureCache::SetRasterFolder(dataDir / "cache" / "pictures");
#endif
    }
    if (dataDir.empty())
        std::printf("zantrope: no data folder: nothing is saved, the log goes to stderr only\n");
    else
        std::printf("zantrope: saves (prefs.db) and the log (zantrope.log) are in %s\n", dataDir.c_str());
    // The first line a player sees, even when stdout is a pipe and the log goes unbuffered to stderr.
    std::fflush(stdout);
    return true;
}

bool FindAssets(const std::string& assetsFlag) {
    engine::AssetFolder::Places places{assetsFlag, engine::AssetFolder::ExecutableFolder(),
                                       ZAN_INSTALLED_ASSETS};
    std::optional<std::filesystem::path> assets = engine::AssetFolder::Find(places);
    if (!assets) {
        engine::Log::Error("no assets folder found (looked in {}); pass --assets DIR",
                           engine::AssetFolder::Describe(places));
        return false;
    }
    // Reached only with a folder found, so a failed search leaves the root as it was.
    engine::Resources::SetRoot(*assets);
    engine::Log::Info("assets: {}", assets->string());
    return true;
}

// An empty dataDir is passed on as an empty path. Joining it with the file name would give a bare
// relative name, and so a file in whatever directory the program was started from.
void InstallHost([[maybe_unused]] const std::filesystem::path& dataDir) {
#if defined(__ANDROID__)
    // Back reaches the game as its back key (pause, menus) instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    engine::Host::SetCurrent(engine::JniHost::FromSdl());
#else
    // The local leaderboard lives beside the saved progress.
    engine::Host::SetCurrent(std::make_unique<zantrope::DesktopHost>(
        zantrope::DesktopHost::Options{dataDir.empty() ? std::filesystem::path() : dataDir / "leaderboard.db",
                                     zantrope::PlexaCallAndroid::ObjectName,
                                     zantrope::PlexaCallAndroid::LeaderboardCallback,
                                     {}}));
#endif
}

// No value means the run goes on; 0 or 1 means the job is done or failed and the program should
// end with that status. Export is looked at first, so with both options given the import does not
// happen.
std::optional<int> CarrySaves(const Options& options, const std::filesystem::path& dataDir) {
    // Tests the option, not dataDir: the user's default folder is not empty either, yet it has to
    // lead to HomePlace.
    zantrope::SavesFile::SetPlace(options.dataDir.empty() ? zantrope::SavesFile::HomePlace()
                                                          : dataDir / zantrope::SavesFile::FileName);
    std::string error;
    if (!options.exportSaves.empty()) {
        if (!zantrope::SavesFile::Export(engine::Prefs::Current(), options.exportSaves, error)) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 1;
        }
        std::printf("zantrope: saves exported to %s\n", options.exportSaves.c_str());
        return 0;
    }
    if (!options.importSaves.empty()) {
        auto imported = zantrope::SavesFile::Import(
            engine::Prefs::Current(), options.importSaves,
            dataDir.empty() ? std::filesystem::path() : dataDir / zantrope::SavesFile::BackupName, error);
        if (!imported) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 1;
        }
        std::printf("zantrope: %d saved values and %d board scores imported from %s (%d unknown left out)\n",
                    imported->taken, imported->scores, options.importSaves.c_str(), imported->skipped);
        return 0;
    }
    return std::nullopt;
}

}  // namespace app
