/*
 * Keeps settings in a map and mirrors changes to one SQLite file in batches. Opening first tests a
 * copy if SQLite left a journal or WAL beside the file, then checks the real one and loads its
 * rows; a damaged file is moved aside for a fresh one, and other failures leave the handle null,
 * so the store runs from memory. Getters read just the map, while a change also marks its key
 * pending and starts a timer. Tick, Save and the destructor meet in SaveAt, whose commit writes
 * what the map holds at that moment for each pending key.
 */
#include "engine/prefs/Prefs.h"

#include "engine/base/Log.h"
#include "engine/core/RunState.h"
#include "engine/prefs/DamagedFile.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstring>
#include <ctime>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// How long the oldest pending write waits, and also the pause before a failed commit is tried
// again.
constexpr auto kCommitInterval = std::chrono::seconds(1);

// `value` has no declared type, so SQLite keeps each value exactly as bound; `kind` says
// which of the three it is.
constexpr const char* kSchema =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')),"
    " value"
    ") WITHOUT ROWID";

// Indexed like Prefs::Value's alternatives.
constexpr const char* kKindNames[] = {"int", "float", "text"};

// Owns one prepared statement and finalizes it on scope exit, so early returns need no cleanup.
// `code` holds the result of the latest prepare or step; check Prepared() before stepping.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return code == SQLITE_OK; }
    int Code() const { return code; }
    sqlite3_stmt* Get() const { return stmt; }

    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call. The
    // size is passed because a view may have no terminating zero.
    void BindText(int index, std::string_view text) {
        sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    // Runs to completion; SQLITE_DONE on success.
    int Run() {
        while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        // Makes the statement ready for the next key. `code` keeps the result of the last step,
        // since what these two calls return is ignored.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return code;
    }
    int Step() { return code = sqlite3_step(stmt); }

    std::string Text(int column) const {
        // The text is fetched before its size because fetching may convert the value, and the byte
        // count must describe the converted form. A NULL column reads as an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        int size = sqlite3_column_bytes(stmt, column);
        return text ? std::string(text, static_cast<size_t>(size)) : std::string();
    }

private:
    sqlite3_stmt* stmt = nullptr;
    int code = SQLITE_OK;
};

int Exec(sqlite3* db, const char* sql) {
    Statement statement(db, sql);
    return statement.Prepared() ? statement.Run() : statement.Code();
}

// Damaged means the content is at fault and the file may be moved aside. Failed covers the rest,
// such as a locked file, which must stay where it is.
enum class OpenStatus { Ok, Damaged, Failed };

struct OpenResult {
    OpenStatus status = OpenStatus::Ok;
    std::string reason;
};

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, which is SQLITE_CORRUPT.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// quick_check and the schema, on an open connection; changes nothing. `empty`: a new file.
OpenResult CheckDatabase(sqlite3* db, bool& empty) {
    auto sqlFail = [&](int code) {
        return OpenResult{IsDamage(code) ? OpenStatus::Damaged : OpenStatus::Failed, sqlite3_errmsg(db)};
    };
    // Reading the first page also rolls back a journal left by a killed process.
    Statement check(db, "PRAGMA quick_check");
    if (!check.Prepared()) {
        return sqlFail(check.Code());
    }
    int code = check.Step();
    if (code != SQLITE_ROW) {
        return sqlFail(code);
    }
    // A sound database answers with the single row "ok"; otherwise the first row describes a
    // problem and becomes the reason.
    if (std::string verdict = check.Text(0); verdict != "ok") {
        return {OpenStatus::Damaged, verdict};
    }

    // The schema is checked before anything is changed, so a file that is not ours is moved
    // aside exactly as it was.
    Statement objects(db, "SELECT count(*) FROM sqlite_master");
    if (!objects.Prepared() || objects.Step() != SQLITE_ROW) {
        return sqlFail(objects.Code());
    }
    empty = sqlite3_column_int(objects.Get(), 0) == 0;
    if (!empty) {
        // A file with any objects must have a prefs table with exactly these columns in this
        // order. If the table is missing the query gives no rows, `names` stays empty and the file
        // counts as damaged.
        Statement columns(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
        if (!columns.Prepared()) {
            return sqlFail(columns.Code());
        }
        std::string names;
        while ((code = columns.Step()) == SQLITE_ROW) {
            names += columns.Text(0) + " ";
        }
        if (code != SQLITE_DONE) {
            return sqlFail(code);
        }
        if (names != "key kind value ") {
            return {OpenStatus::Damaged, "not a preferences database"};
        }
    }
    return {};
}

// Files SQLite keeps beside a database while it writes; a reader that may write would
// replay or remove them.
// A journal left beside the file belongs to it: if the file turns out damaged, both must
// be kept as they are. So the check runs on a copy of the two; the file itself is only
// opened for writing (and its journal rolled back) once it is known to be sound. Ok when
// nothing was left, or when no copy could be made (the check then happens in place).
OpenResult CheckLeftovers(const fs::path& file) {
    std::error_code error;
    if (!fs::exists(file, error)) {
        return {};
    }
    std::vector<const char*> present;
    for (const char* suffix : kDatabaseCompanions) {
        // The -shm file is only an index that SQLite rebuilds from the WAL, so the copy does
        // without it.
        if (std::strcmp(suffix, "-shm") != 0 && fs::exists(file.string() + suffix, error)) {
            present.push_back(suffix);
        }
    }
    if (present.empty()) {
        return {};
    }
    // The process id and the counter keep the folders of parallel processes and of repeated opens
    // apart.
    static int checks = 0;
    const fs::path folder = fs::temp_directory_path(error) /
                            ("zan-prefs-check-" + std::to_string(getpid()) + "-" + std::to_string(++checks));
    const fs::path copy = folder / file.filename();
    OpenResult result;
    // create_directories returns false for a folder that already exists, so a leftover one counts
    // as no copy. The && chain stops at the first failure and `result` stays Ok.
    bool copied = fs::create_directories(folder, error) && fs::copy_file(file, copy, error);
    for (const char* suffix : present) {
        copied = copied && fs::copy_file(file.string() + suffix, copy.string() + suffix, error);
    }
    if (copied) {
        sqlite3* db = nullptr;
        // Writable, so that SQLite can replay the journal into the copy, but without the create
        // flag.
        int code = sqlite3_open_v2(copy.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        bool empty = false;
        result = code == SQLITE_OK ? CheckDatabase(db, empty)
                                   : OpenResult{IsDamage(code) ? OpenStatus::Damaged : OpenStatus::Failed,
                                                sqlite3_errstr(code)};
        sqlite3_close_v2(db);
    }
    fs::remove_all(folder, error);
    return result;
}

// Opens the file, checks it and loads every row. On failure db is closed and null.
template <typename Values>
OpenResult OpenDatabase(const fs::path& file, sqlite3*& db, Values& values) {
    values.clear();
    // Failures leave through here, so the caller gets a null db and no half-loaded values.
    // sqlite3_close_v2 accepts statements that are still open, and the connection goes once they
    // are finalized.
    auto fail = [&](OpenStatus status, std::string reason) {
        sqlite3_close_v2(db);
        db = nullptr;
        values.clear();
        return OpenResult{status, std::move(reason)};
    };
    // The message becomes a std::string argument before `fail` closes the connection that owns it.
    auto sqlFail = [&](int code) {
        return fail(IsDamage(code) ? OpenStatus::Damaged : OpenStatus::Failed,
                    db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    };

    int code =
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        return sqlFail(code);
    }
    // Waits up to 250 ms for another connection's lock before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 250);

    bool empty = false;
    if (OpenResult checked = CheckDatabase(db, empty); checked.status != OpenStatus::Ok) {
        return fail(checked.status, checked.reason);
    }

    // A rollback journal with full syncs: at most one commit a second, and the file stays a
    // single self-contained database between commits.
    for (const char* pragma : {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL"}) {
        if ((code = Exec(db, pragma)) != SQLITE_DONE) {
            return sqlFail(code);
        }
    }
    if (empty) {
        if ((code = Exec(db, kSchema)) != SQLITE_DONE) {
            return sqlFail(code);
        }
        return {};
    }

    Statement rows(db, "SELECT key, kind, value FROM prefs");
    if (!rows.Prepared()) {
        return sqlFail(rows.Code());
    }
    while ((code = rows.Step()) == SQLITE_ROW) {
        std::string key = rows.Text(0);
        std::string kind = rows.Text(1);
        if (kind == kKindNames[0]) {
            values.insert_or_assign(std::move(key), sqlite3_column_int(rows.Get(), 2));
        } else if (kind == kKindNames[1]) {
            // Commit widens a float to a double, so narrowing it here gives back the same value.
            values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(rows.Get(), 2)));
        } else {
            values.insert_or_assign(std::move(key), rows.Text(2));
        }
    }
    if (code != SQLITE_DONE) {
        return sqlFail(code);
    }
    return {};
}

// Null for a missing key and also for one of another type: a key holding the int 1 is not found as
// a float, so GetFloat returns its fallback.
template <typename T, typename Values>
const T* Find(const Values& values, std::string_view key) {
    auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

struct PrefsSlot : RunSlot {
    std::unique_ptr<Prefs> current;
};

// Looked up through RunState at each call instead of kept in a static, so the store follows
// whichever run state is current.
std::unique_ptr<Prefs>& CurrentSlot() {
    return RunState::Current().Slot<PrefsSlot>().current;
}

}  // namespace

// Returns a store even when the file cannot be used; callers can tell from IsInMemory().
std::unique_ptr<Prefs> Prefs::OpenFile(const fs::path& file) {
    std::unique_ptr<Prefs> prefs(new Prefs());
    prefs->file = file;
    std::error_code error;
    // The error is not checked here: if the folder cannot be made, opening the file fails and is
    // reported below.
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
    }

    // A damaged verdict from the copy skips opening the file itself, so SQLite does not touch it
    // or its journal before they are moved.
    OpenResult result = CheckLeftovers(file);
    if (result.status != OpenStatus::Damaged) {
        result = OpenDatabase(file, prefs->db, prefs->values);
    }
    if (result.status == OpenStatus::Damaged) {
        fs::path aside = DamagedAsideName(file);
        std::string problem;
        if (!MoveDamagedAside(file, aside, problem)) {
            Log::Error(
                "Preferences file {} is damaged ({}) and could not be moved to {} ({}); "
                "settings are kept in memory only",
                file.string(), result.reason, aside.string(), problem);
            return prefs;
        }
        Log::Error("Preferences file {} is damaged ({}); kept it as {} and started a fresh one",
                   file.string(), result.reason, aside.string());
        // One more try on the path that was just vacated. If this fails too, even as damaged,
        // nothing more is moved and the store stays in memory.
        result = OpenDatabase(file, prefs->db, prefs->values);
    }
    if (result.status != OpenStatus::Ok) {
        Log::Error("Cannot open preferences file {} ({}); settings are kept in memory only", file.string(),
                   result.reason);
    }
    return prefs;
}

std::unique_ptr<Prefs> Prefs::InMemory() {
    return std::unique_ptr<Prefs>(new Prefs());
}

Prefs& Prefs::Current() {
    std::unique_ptr<Prefs>& current = CurrentSlot();
    if (!current) {
        current = InMemory();
    }
    return *current;
}

void Prefs::SetCurrent(std::unique_ptr<Prefs> prefs) {
    CurrentSlot() = std::move(prefs);
}

// The old store is handed over rather than destroyed, so it is not committed here and keeps its
// pending writes.
std::unique_ptr<Prefs> Prefs::Exchange(std::unique_ptr<Prefs> prefs) {
    std::swap(CurrentSlot(), prefs);
    return prefs;
}

fs::path Prefs::DefaultFolder(const std::string& org, const std::string& app) {
    char* folder = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!folder) {
        Log::Error("No user data folder for {}/{}: {}", org, app, SDL_GetError());
        return {};
    }
    // Copied first, because the buffer belongs to SDL's allocator and is freed on the next line.
    fs::path result(folder);
    SDL_free(folder);
    return result;
}

Prefs::~Prefs() {
    if (db) {
        // Set before saving, so that Commit leaves the report to the fuller message below.
        closing = true;
        if (!Save()) {
            // The last chance: say once, plainly, what the file will not have.
            std::string keys;
            int listed = 0;
            if (pendingClear) {
                keys = "clearing every key";
                ++listed;
            }
            // At most ten entries are named, and a clear counts as one. With 12 keys and no clear,
            // ten are named and 12 + 0 - 10 gives "and 2 more"; with a clear, nine keys are named
            // and 12 + 1 - 10 gives 3.
            for (const std::string& key : pendingKeys) {
                if (listed == 10) {
                    keys += fmt::format(" and {} more", pendingKeys.size() + (pendingClear ? 1 : 0) - listed);
                    break;
                }
                keys += (listed++ ? ", " : "") + key;
            }
            Log::Error("Cannot save preferences to {} ({}); these unsaved changes are lost: {}",
                       file.string(), lastFailure, keys);
        }
        sqlite3_close_v2(db);
    }
}

void Prefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(values, key);
    return value ? *value : fallback;
}

void Prefs::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(values, key);
    return value ? *value : fallback;
}

void Prefs::SetString(std::string_view key, std::string value) {
    Put(key, std::move(value));
}

std::string Prefs::GetString(std::string_view key, std::string fallback) const {
    const std::string* value = Find<std::string>(values, key);
    return value ? *value : fallback;
}

bool Prefs::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    auto found = values.find(key);
    if (found != values.end()) {
        values.erase(found);
        // The key is now pending without an entry in the map, which Commit takes as an order to
        // delete its row.
        MarkDirty(key);
    }
}

void Prefs::DeleteAll() {
    values.clear();
    // The clear covers changes made earlier. Keys set afterwards become pending again and are
    // written after the DELETE in the same transaction.
    pendingKeys.clear();
    if (db) {
        pendingClear = true;
        dirtySince = dirtySince.value_or(Clock::now());
    }
}

bool Prefs::Save() {
    return SaveAt(Clock::now());
}

void Prefs::Tick() {
    Tick(Clock::now());
}

// Time runs from the oldest pending write, so steady writing cannot put the commit off: writes at
// 0, 0.5 and 0.9 seconds go out together on the first tick from 1.0 on.
void Prefs::Tick(Clock::time_point now) {
    if (dirtySince && now - *dirtySince >= kCommitInterval) {
        SaveAt(now);
    }
}

// Storing an equal value leaves the store clean and costs no commit. Values of different types
// compare unequal, so the int 1 replacing the float 1 is a change.
void Prefs::Put(std::string_view key, Value value) {
    auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else if (found->second == value) {
        return;
    } else {
        found->second = std::move(value);
    }
    MarkDirty(key);
}

void Prefs::MarkDirty(std::string_view key) {
    // A store without a file never becomes dirty, which keeps SaveAt from reaching Commit with a
    // null db.
    if (!db) {
        return;
    }
    pendingKeys.emplace(key);
    if (!dirtySince) {
        dirtySince = Clock::now();
    }
}

bool Prefs::SaveAt(Clock::time_point now) {
    if (!dirtySince) {
        return true;
    }
    if (!Commit()) {
        // Retry a second from now rather than every frame.
        dirtySince = now;
        return false;
    }
    // Pending state is dropped only after a successful commit; until then the next attempt needs
    // it to know what to write.
    pendingKeys.clear();
    pendingClear = false;
    dirtySince.reset();
    return true;
}

bool Prefs::Commit() {
    // IMMEDIATE takes the write lock now, so a conflict with another writer shows before any row
    // is changed.
    int code = Exec(db, "BEGIN IMMEDIATE");
    if (code == SQLITE_DONE && pendingClear) {
        code = Exec(db, "DELETE FROM prefs");
    }
    if (code == SQLITE_DONE) {
        // From here each step runs only while `code` is SQLITE_DONE, so the first failure is what
        // reaches the check at the end. The block also finalizes both statements before COMMIT.
        Statement upsert(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
        Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
        code = !upsert.Prepared() ? upsert.Code() : !remove.Prepared() ? remove.Code() : SQLITE_DONE;
        for (auto key = pendingKeys.begin(); code == SQLITE_DONE && key != pendingKeys.end(); ++key) {
            auto found = values.find(*key);
            if (found == values.end()) {
                remove.BindText(1, *key);
                code = remove.Run();
                continue;
            }
            upsert.BindText(1, *key);
            upsert.BindText(2, kKindNames[found->second.index()]);
            std::visit(
                [&](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, int>) {
                        sqlite3_bind_int(upsert.Get(), 3, value);
                    } else if constexpr (std::is_same_v<T, float>) {
                        sqlite3_bind_double(upsert.Get(), 3, value);
                    } else {
                        upsert.BindText(3, value);
                    }
                },
                found->second);
            code = upsert.Run();
        }
    }
    if (code == SQLITE_DONE) {
        code = Exec(db, "COMMIT");
    }
    if (code != SQLITE_DONE) {
        // Copied before the rollback, which would replace the connection's error message.
        std::string reason = sqlite3_errmsg(db);
        // Autocommit is off only inside a transaction. After a failed BEGIN, or an error on which
        // SQLite rolled back by itself, there is nothing left to undo.
        if (!sqlite3_get_autocommit(db)) {
            Exec(db, "ROLLBACK");
        }
        // One report per run of failures: Tick retries every second. Closing reports its own.
        if (!commitFailing && !closing) {
            Log::Error("Cannot save preferences to {} ({}); will retry", file.string(), reason);
        }
        commitFailing = true;
        lastFailure = std::move(reason);
        return false;
    }
    if (commitFailing) {
        Log::Info("Preferences saved to {} again", file.string());
        commitFailing = false;
    }
    return true;
}

}  // namespace engine
