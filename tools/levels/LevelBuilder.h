#pragma once

#include "game/state/DateManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace zantrope::levels {

// Builds every table from a difficulty plan (docs/levels.md). The same plan
// always gives the same tables: all variation comes from the plan's seed.
// Throws engine::DataError naming `planName` and the plan's JSON path.
DateManager BuildTables(const nlohmann::json& plan, const std::string& planName);

// Reads and builds a plan file.
DateManager BuildTablesFromFile(const std::filesystem::path& planFile);

// The prize guns in the order of the HUD's gun list; `gunRate` follows it.
inline constexpr const char* PrizeGunNames[] = {
    "Shotgun", "AwmGun", "Kar98Gun", "Win94Gun", "Mi6Gun", "ThomsonSubmachineGun", "GatlingGun"};

}  // namespace zantrope::levels
