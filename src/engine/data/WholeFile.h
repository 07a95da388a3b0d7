#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Files the player keeps (exported saves, a recorded run): read whole or not at all, and
// written so that a half-written file never takes the place of a good one.
namespace WholeFile {

// The file's bytes; nullopt, with `error` naming the file, when it cannot be read, is a
// folder, or holds more than `maxBytes`.
std::optional<std::string> Read(const std::filesystem::path& file, size_t maxBytes, std::string& error);

// Writes beside the file first and moves the copy into place once all of it is on disk.
// False, with `error` naming the file, when that fails; the old file is then untouched.
bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace WholeFile

}  // namespace engine
