#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The files SQLite keeps beside a database; they belong to it and travel with it.
inline constexpr const char* kDatabaseCompanions[] = {"-journal", "-wal", "-shm"};

// Beside `file`, named by the local time, never reusing a name that exists.
std::filesystem::path DamagedAsideName(const std::filesystem::path& file);

// Moves a damaged database and its companions to `aside`, so that a fresh file neither
// replays nor discards them. False, with `problem` set, when a move fails.
bool MoveDamagedAside(const std::filesystem::path& file, const std::filesystem::path& aside,
                      std::string& problem);

}  // namespace engine
