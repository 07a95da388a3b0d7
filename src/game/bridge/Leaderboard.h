#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace zantrope {

// The desktop's local leaderboard: the ten best scores with the time each was made, best
// first, each marked when it was played with the relaxed assist. A score equal to one on the board ranks
// below it (the older one keeps its place). Every change reaches the file at once in one transaction, so a
// crash never loses or tears a recorded score. Main thread only.
class Leaderboard {
public:
    using Clock = std::chrono::system_clock;
    static constexpr size_t kSize = 10;

    struct Entry {
        int score = 0;
        std::string date;  // UTC, "2026-12-23T12:45:00Z"
        bool relaxed = false;
        bool operator==(const Entry&) const = default;
    };

    // Opens or creates the file. A damaged file is moved aside and a fresh one started; if no
    // file can be used the board lives in memory (both logged as errors).
    static std::unique_ptr<Leaderboard> OpenFile(const std::filesystem::path& file);
    static std::unique_ptr<Leaderboard> InMemory();
    ~Leaderboard();
    Leaderboard(const Leaderboard&) = delete;
    Leaderboard& operator=(const Leaderboard&) = delete;

    // Records a score made at `when`; false when it is too low for the board.
    bool Add(int score, Clock::time_point when = Clock::now(), bool relaxed = false);
    const std::vector<Entry>& Entries() const { return entries; }
    // The entries made at or after `since`, in board order.
    std::vector<Entry> Since(Clock::time_point since) const;

    // {"board": <board>, "scores": [{"rank": 1, "score": 900, "date": "...", "relaxed": false}, ...]}
    static std::string ToJson(const std::string& board, const std::vector<Entry>& entries);
    static std::string DateText(Clock::time_point when);

    bool IsInMemory() const { return db == nullptr; }

private:
    Leaderboard() = default;
    bool Open(std::string& reason, bool& damaged);
    void Close();
    std::string Write();  // the error, empty on success

    std::vector<Entry> entries;
    std::filesystem::path file;
    sqlite3* db = nullptr;
};

}  // namespace zantrope
