#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

// Persistent map from text keys to int, float and text values, kept in one SQLite file.
// Writes land in memory at once and reach the file in one transaction on Save(), on
// destruction, or from Tick() once the oldest uncommitted write is a second old.
// Main thread only.
class Prefs {
public:
    using Clock = std::chrono::steady_clock;

    // Opens or creates the file. A damaged file is moved aside and a fresh one started;
    // if no file can be used the store lives in memory (both logged as errors).
    static std::unique_ptr<Prefs> OpenFile(const std::filesystem::path& file);
    static std::unique_ptr<Prefs> InMemory();

    // The current run's store; an in-memory one is created if none was installed.
    static Prefs& Current();
    // Replaces the current store; the old one commits as it goes.
    static void SetCurrent(std::unique_ptr<Prefs> prefs);
    // Replaces the current store and hands the old one back, to be put back later.
    static std::unique_ptr<Prefs> Exchange(std::unique_ptr<Prefs> prefs);

    // The user's writable data folder for this app (created if missing); empty on failure.
    static std::filesystem::path DefaultFolder(const std::string& org, const std::string& app);

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float fallback = 0) const;
    void SetString(std::string_view key, std::string value);
    std::string GetString(std::string_view key, std::string fallback = "") const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits pending writes now. False if the commit failed; the writes then stay pending.
    bool Save();
    // Called every frame: commits once the oldest pending write is at least a second old.
    void Tick();
    void Tick(Clock::time_point now);

    bool IsDirty() const { return dirtySince.has_value(); }
    bool IsInMemory() const { return db == nullptr; }
    // The file this store was opened for (empty for InMemory()).
    const std::filesystem::path& File() const { return file; }

private:
    using Value = std::variant<int, float, std::string>;

    Prefs() = default;
    void Put(std::string_view key, Value value);
    void MarkDirty(std::string_view key);
    bool SaveAt(Clock::time_point now);
    bool Commit();

    std::map<std::string, Value, std::less<>> values;
    // Keys changed since the last commit; their current state is in `values`.
    std::set<std::string, std::less<>> pendingKeys;
    bool pendingClear = false;
    std::optional<Clock::time_point> dirtySince;
    bool commitFailing = false;
    bool closing = false;
    std::string lastFailure;  // why the last commit failed
    sqlite3* db = nullptr;
    std::filesystem::path file;
};

}  // namespace engine
