#pragma once

#include "app/Options.h"

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Where a run reads and keeps things. The first two return false once they have said why.

// The data folder (--data-dir, or the user's): the saves, the log and the picture cache.
// Says on stdout where they are, first of all the run's lines.
bool OpenStores(const Options& options, std::filesystem::path& dataDir);
// The assets folder: --assets, beside the program, or where it was installed.
bool FindAssets(const std::string& assetsFlag);
// The host the game's bridge speaks to; on the desktop its leaderboard lives beside the saves.
void InstallHost(const std::filesystem::path& dataDir);
// --export-saves / --import-saves: the saves file's job instead of a run (its exit status).
// Also sets where the settings panel's buttons keep the file: beside isolated saves, else
// where a player looks.
std::optional<int> CarrySaves(const Options& options, const std::filesystem::path& dataDir);

}  // namespace app
