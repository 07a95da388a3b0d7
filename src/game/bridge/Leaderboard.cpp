/*
 * Keeps a list of the best scores, highest first and at most kSize long, and mirrors it to an
 * SQLite file when one could be opened. The list in memory is what gets read: Open fills it once
 * from the file, Add changes it and then has Write replace the stored rows, and Since and ToJson
 * work from entries alone. Trouble with the file never costs the caller a board, as OpenFile falls
 * back to memory, and a null `db` marks that state. Dates are UTC text of fixed width, so they can
 * be compared as strings.
 */
#include "game/bridge/Leaderboard.h"

#include "engine/base/Log.h"
#include "engine/prefs/DamagedFile.h"

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <string_view>

namespace zantrope {

using namespace engine;
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE scores ("
    " rank INTEGER PRIMARY KEY,"
    " score INTEGER NOT NULL,"
    " achieved TEXT NOT NULL,"
    " relaxed INTEGER NOT NULL DEFAULT 0)";

// Boards written before runs were marked lack the column; their rows read as unmarked.
constexpr const char* kAddRelaxed = "ALTER TABLE scores ADD COLUMN relaxed INTEGER NOT NULL DEFAULT 0";

// The table name is pasted into the SQL, so pass only fixed names. Column 1 of each table_info row
// is the column's name. A failed query also gives false.
bool HasColumn(sqlite3* db, const char* table, std::string_view column) {
    std::string sql = std::string("PRAGMA table_info(") + table + ")";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
    bool found = false;
    while (!found && sqlite3_step(stmt) == SQLITE_ROW)
        if (const unsigned char* name = sqlite3_column_text(stmt, 1))
            found = column == reinterpret_cast<const char*>(name);
    sqlite3_finalize(stmt);
    return found;
}

bool IsDamage(int code) {
    // Extended codes keep the primary one in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs SQL without results; the error text, empty on success.
std::string Run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    std::string error = code == SQLITE_OK ? "" : (message ? message : sqlite3_errstr(code));
    // SQLite allocated the message, so it is freed here, after its text was copied into `error`;
    // freeing null does nothing.
    sqlite3_free(message);
    return error;
}

// Owns one prepared statement and finalizes it on every way out of a scope. Check `code` before
// stepping, as `stmt` is null when preparing failed.
struct Query {
    Query(sqlite3* db, const char* sql) { code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Query() { sqlite3_finalize(stmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    sqlite3_stmt* stmt = nullptr;
    int code;
};

}  // namespace

std::unique_ptr<Leaderboard> Leaderboard::InMemory() {
    return std::unique_ptr<Leaderboard>(new Leaderboard());
}

// Never returns null. A damaged file is moved aside and opening is tried once more on a fresh one;
// after other failures, such as a locked file, the file stays where it is and the board works from
// memory.
std::unique_ptr<Leaderboard> Leaderboard::OpenFile(const fs::path& path) {
    std::unique_ptr<Leaderboard> board(new Leaderboard());
    board->file = path;
    std::error_code error;
    // The error is not looked at, because a missing folder makes Open fail just below, with a
    // reason to log.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    std::string reason;
    bool damaged = false;
    if (board->Open(reason, damaged)) return board;
    if (damaged) {
        fs::path aside = DamagedAsideName(path);
        std::string problem;
        if (!MoveDamagedAside(path, aside, problem)) {
            Log::Error(
                "Leaderboard file {} is damaged ({}) and could not be moved to {} ({}); scores are kept "
                "in memory only",
                path.string(), reason, aside.string(), problem);
            return board;
        }
        Log::Error("Leaderboard file {} is damaged ({}); kept it as {} and started a fresh one",
                   path.string(), reason, aside.string());
        if (board->Open(reason, damaged)) return board;
    }
    Log::Error("Cannot open leaderboard file {} ({}); scores are kept in memory only", path.string(), reason);
    return board;
}

Leaderboard::~Leaderboard() {
    Close();
}

void Leaderboard::Close() {
    // The v2 call matters: Open can fail while its Query objects are still alive, and SQLite then
    // puts off the real closing until they are finalized.
    sqlite3_close_v2(db);
    db = nullptr;
}

bool Leaderboard::Open(std::string& reason, bool& damaged) {
    entries.clear();
    damaged = false;
    // Leaves the board empty and without a connection. `why` is a copy made before Close(), since
    // the text from sqlite3_errmsg belongs to the connection.
    auto fail = [&](int code, std::string why) {
        damaged = IsDamage(code);
        reason = std::move(why);
        Close();
        entries.clear();
        return false;
    };
    int code =
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite may hand back a handle even when opening fails, and fail() closes that as well.
    if (code != SQLITE_OK) return fail(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    sqlite3_busy_timeout(db, 250);
    {
        // Reading also rolls back a journal left by a killed process.
        Query check(db, "PRAGMA quick_check");
        // Opening hardly reads the file, so one that is no database at all tends to show up only
        // here.
        if (check.code != SQLITE_OK) return fail(check.code, sqlite3_errmsg(db));
        code = sqlite3_step(check.stmt);
        if (code != SQLITE_ROW) return fail(code, sqlite3_errmsg(db));
        std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        if (verdict != "ok") return fail(SQLITE_CORRUPT, verdict);
    }
    if (std::string error = Run(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL");
        !error.empty())
        return fail(sqlite3_errcode(db), error);

    Query tables(db, "SELECT count(*) FROM sqlite_master");
    if (tables.code != SQLITE_OK || sqlite3_step(tables.stmt) != SQLITE_ROW)
        return fail(sqlite3_errcode(db), sqlite3_errmsg(db));
    // A new or empty file has no tables yet: create ours and finish with no entries.
    if (sqlite3_column_int(tables.stmt, 0) == 0) {
        if (std::string error = Run(db, kSchema); !error.empty()) return fail(sqlite3_errcode(db), error);
        return true;
    }
    {
        Query old(db, "SELECT score, achieved FROM scores");
        // A sound database of some other kind is reported as corrupt on purpose, so that OpenFile
        // moves it aside instead of writing into it.
        if (old.code != SQLITE_OK) return fail(SQLITE_CORRUPT, "not a leaderboard database");
    }
    // Asked first because SQLite refuses to add a column that already exists.
    if (!HasColumn(db, "scores", "relaxed"))
        if (std::string error = Run(db, kAddRelaxed); !error.empty()) return fail(sqlite3_errcode(db), error);
    Query rows(db, "SELECT score, achieved, relaxed FROM scores ORDER BY rank");
    if (rows.code != SQLITE_OK) return fail(SQLITE_CORRUPT, "not a leaderboard database");
    while ((code = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
        // SQLite does not hold a column to its declared type, so each value's own type is checked
        // before it is read.
        if (sqlite3_column_type(rows.stmt, 0) != SQLITE_INTEGER ||
            sqlite3_column_type(rows.stmt, 1) != SQLITE_TEXT ||
            sqlite3_column_type(rows.stmt, 2) != SQLITE_INTEGER)
            return fail(SQLITE_CORRUPT, "a row that is not a score");
        entries.push_back({sqlite3_column_int(rows.stmt, 0),
                           reinterpret_cast<const char*>(sqlite3_column_text(rows.stmt, 1)),
                           sqlite3_column_int(rows.stmt, 2) != 0});
    }
    if (code != SQLITE_DONE) return fail(code, sqlite3_errmsg(db));
    // A board edited by hand is put back in order rather than trusted.
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.score > b.score; });
    if (entries.size() > kSize) entries.resize(kSize);
    return true;
}

// Ties go below the scores already there: adding 70 to 90, 70, 70, 50 finds 50 as the first lower
// score and inserts at index 3. On a full board with nothing lower, the place is kSize and the
// score is refused. True means placed in memory, even if saving failed.
bool Leaderboard::Add(int score, Clock::time_point when, bool relaxed) {
    auto place =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.score < score; });
    if (place - entries.begin() >= static_cast<long>(kSize)) return false;
    entries.insert(place, Entry{score, DateText(when), relaxed});
    if (entries.size() > kSize) entries.resize(kSize);
    if (db) {
        if (std::string error = Write(); !error.empty())
            Log::Error("Cannot save the leaderboard to {} ({}); this run keeps it in memory", file.string(),
                       error);
    }
    return true;
}

// The whole board in one transaction: a failed write leaves the last good board in the file,
// and the next write carries everything since.
std::string Leaderboard::Write() {
    // Takes the write lock at the start, so a busy file is noticed before any row is touched.
    if (std::string error = Run(db, "BEGIN IMMEDIATE"); !error.empty()) return error;
    bool ok = Run(db, "DELETE FROM scores").empty();
    Query insert(db, "INSERT INTO scores (rank, score, achieved, relaxed) VALUES (?, ?, ?, ?)");
    ok = ok && insert.code == SQLITE_OK;
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        sqlite3_bind_int(insert.stmt, 1, static_cast<int>(i + 1));
        sqlite3_bind_int(insert.stmt, 2, entries[i].score);
        sqlite3_bind_text(insert.stmt, 3, entries[i].date.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert.stmt, 4, entries[i].relaxed ? 1 : 0);
        ok = sqlite3_step(insert.stmt) == SQLITE_DONE;
        // A statement has to be reset before it can be bound and run for the next row.
        sqlite3_reset(insert.stmt);
    }
    if (ok) ok = Run(db, "COMMIT").empty();
    if (ok) return {};
    // Fetched before the rollback, which would replace the message with its own result.
    std::string error = sqlite3_errmsg(db);
    Run(db, "ROLLBACK");
    return error;
}

std::vector<Leaderboard::Entry> Leaderboard::Since(Clock::time_point since) const {
    std::string from = DateText(since);
    std::vector<Entry> out;
    // The text runs from year down to second, so string order is time order. The limit itself is
    // included, and the entries stay sorted by score.
    for (const Entry& e : entries)
        if (e.date >= from) out.push_back(e);
    return out;
}

std::string Leaderboard::DateText(Clock::time_point when) {
    std::time_t t = Clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // The text takes 20 characters and a terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string Leaderboard::ToJson(const std::string& board, const std::vector<Entry>& list) {
    nlohmann::json scores = nlohmann::json::array();
    // Ranks count within the given list, so the fourth score of the full board gets rank 1 if it
    // is the best of its week.
    for (size_t i = 0; i < list.size(); ++i)
        scores.push_back({{"rank", i + 1},
                          {"score", list[i].score},
                          {"date", list[i].date},
                          {"relaxed", list[i].relaxed}});
    return nlohmann::json{{"board", board}, {"scores", scores}}.dump();
}

}  // namespace zantrope
