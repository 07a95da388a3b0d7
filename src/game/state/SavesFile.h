#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Prefs;
}

namespace zantrope {

// The player's progress as one file to carry to another device without an account: best
// scores (and the desktop's local board of ten), unlocks, challenge progress, achievements, the daily best
// and streak, and the settings a player chooses. A run in progress, prop stock, the window's place and size
// and the display's pacing stay behind: they belong to this machine or this session.
//
// The file is outside input. Only the keys listed here are read from it, each checked for
// its kind and range, and every value reaches the store only as that key's value; nothing in
// the file names a path, a table or a key of its own. Nothing is written until the whole
// file has been read and checked.
namespace SavesFile {

inline constexpr const char* Format = "zantrope-saves";
inline constexpr int Version = 1;
inline constexpr const char* FileName = "zantrope-saves.json";
// Beside the saves: what this device held before its last import.
inline constexpr const char* BackupName = "saves-before-import.json";
// A real saves file is a few KiB; anything far larger is not one.
inline constexpr size_t MaxBytes = 4u << 20;

enum class Kind { Whole, Flag, Fraction, Day, Language };
struct Key {
    std::string name;
    Kind kind = Kind::Whole;
    int max = 2000000000;  // Whole: 0..max
};
// Every key a saves file may carry: the fixed ones and those the shipped tables name
// (challenge levels, chapters, achievements).
std::vector<Key> Keys();

// The carried values of `prefs` that are present, as the file's "values" object.
nlohmann::json Values(const engine::Prefs& prefs);
// The whole file's text.
std::string Text(const engine::Prefs& prefs);

// Writes the file whole; false, with `error` set, when it cannot be written (an old file
// stays as it was).
bool Export(const engine::Prefs& prefs, const std::filesystem::path& file, std::string& error);

struct BoardEntry {
    int score = 0;
    std::string date;  // UTC, "2026-12-23T12:45:00Z"
};
struct Checked {
    nlohmann::json values;  // the known keys only, each of its kind
    int skipped = 0;        // keys this version does not know (a newer game's), left out
    std::vector<BoardEntry> board;
};
// Reads and checks a saves file's text; nullopt, with `error` as "FILE: PLACE: what is
// wrong", for a damaged or foreign file. `fileName` is how messages name it.
std::optional<Checked> Parse(const std::string& text, const std::string& fileName, std::string& error);

// Puts checked values in the store and commits them in one go; keys the file does not hold
// keep what they had.
void Apply(engine::Prefs& prefs, const nlohmann::json& values);

struct Imported {
    int taken = 0;
    int skipped = 0;
    int scores = 0;  // put on the local board
};
// Reads and checks `file`, keeps this device's carried saves in `backup` (unless empty),
// then applies the file; its board's scores join the local board's (none twice). Nothing changes when it
// returns nullopt with `error` set.
std::optional<Imported> Import(engine::Prefs& prefs, const std::filesystem::path& file,
                               const std::filesystem::path& backup, std::string& error);

// Where the settings panel's buttons write and read: a folder the player can find (the
// documents folder, else the home folder), or the data folder of a `--data-dir` run, or
// where no home is named (a phone) the saves' own folder.
void SetPlace(std::filesystem::path file);
std::filesystem::path Place();
// The documents or home folder's file; empty when the system names neither.
std::filesystem::path HomePlace();

}  // namespace SavesFile

}  // namespace zantrope
