/*
 * Exercises a preference store against real SQLite files, from plain round trips to killed
 * writers, damaged files and commits that cannot succeed. The common path is to open a store,
 * write, save or destroy it, then open the same path again and compare what the second store
 * reads, while a LogCapture counts the errors on the way. Crashes are real ones: a forked child is
 * killed or exits in mid-transaction, and the parent examines what it left. The fixture gives each
 * test a folder of its own, and destroying a store is itself a step under test, because that
 * commits what is still pending.
 */
#include "FileSizeLimit.h"

#include "engine/prefs/Prefs.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Binary mode keeps the bytes unchanged, so results can be compared for exact equality. A file
// that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Old content is dropped, and the temporary stream closes at the end of the statement, so the file
// can be opened by others as soon as this returns.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Creates the database if there is none and otherwise adds to it, which the rollback test uses to
// put a second table beside the store's own. A failing ASSERT leaves only this helper, not the
// test that called it.
void MakeSqlite(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, the test name keeps
        // tests of one process apart.
        dir = fs::temp_directory_path() / ("zan-prefs-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a run that died is removed first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The kept damaged databases, without their journals.
    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            // A journal kept with its database has the same name plus "-journal"; skipping it
            // leaves one entry per damaged database.
            if (name.find(".damaged-") != std::string::npos && name.find("-journal") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir;
    // Only a name after SetUp: nothing exists here until a test writes or opens it.
    fs::path file;
};

// Each case is checked in a memory store, in a file store before its save, and in a second store
// opened on that file. Getters do not convert: after SetInt(key, 7), GetFloat gives its fallback
// -1.5 and GetString gives "fallback".
TEST_F(PrefsTest, TypesFallbacksAndReplacementSurviveReopen) {
    // Keys come from outside; this one must be stored as text, not run.
    const std::string key = "it's'); DROP TABLE prefs; --";
    struct Case {
        const char* name;
        std::function<void(Prefs&)> write;
        bool has;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // clang-format off
    const Case cases[] = {
        {"absent", [](Prefs&) {}, false, -1, -1.5f, "fallback"},
        {"int", [&](Prefs& p) { p.SetInt(key, 7); }, true, 7, -1.5f, "fallback"},
        {"int minimum", [&](Prefs& p) { p.SetInt(key, INT_MIN); }, true, INT_MIN, -1.5f, "fallback"},
        {"float", [&](Prefs& p) { p.SetFloat(key, 0.1f); }, true, -1, 0.1f, "fallback"},
        {"text", [&](Prefs& p) { p.SetString(key, "seven"); }, true, -1, -1.5f, "seven"},
        {"empty text is a value", [&](Prefs& p) { p.SetString(key, ""); }, true, -1, -1.5f, ""},
        {"float replaces int", [&](Prefs& p) { p.SetInt(key, 7); p.SetFloat(key, 2.5f); }, true, -1, 2.5f,
         "fallback"},
        {"text replaces float", [&](Prefs& p) { p.SetFloat(key, 2.5f); p.SetString(key, "x"); }, true, -1,
         -1.5f, "x"},
        {"int replaces text", [&](Prefs& p) { p.SetString(key, "x"); p.SetInt(key, 3); }, true, 3, -1.5f,
         "fallback"},
        {"deleted", [&](Prefs& p) { p.SetInt(key, 7); p.DeleteKey(key); }, false, -1, -1.5f, "fallback"},
    };
    // clang-format on
    auto expect = [&](const Prefs& prefs, const Case& c, const char* where) {
        SCOPED_TRACE(std::string(c.name) + ", " + where);
        EXPECT_EQ(prefs.HasKey(key), c.has);
        EXPECT_EQ(prefs.GetInt(key, -1), c.asInt);
        // Compared exactly, so 0.1f must come back from the file as the very same float.
        EXPECT_EQ(prefs.GetFloat(key, -1.5f), c.asFloat);
        EXPECT_EQ(prefs.GetString(key, "fallback"), c.asString);
        // The neighbouring key shows that a write or delete touches no key but its own.
        EXPECT_EQ(prefs.GetInt("other", -1), 99);
    };

    LogCapture log;
    int index = 0;
    for (const Case& c : cases) {
        auto memory = Prefs::InMemory();
        memory->SetInt("other", 99);
        c.write(*memory);
        expect(*memory, c, "in memory");

        // A numbered file per case, so none sees keys left by the one before.
        const fs::path path = dir / (std::to_string(index++) + ".db");
        auto stored = Prefs::OpenFile(path);
        stored->SetInt("other", 99);
        c.write(*stored);
        expect(*stored, c, "before saving");
        ASSERT_TRUE(stored->Save());
        // Closed before the path is opened again, so the next values can come only from the file.
        stored.reset();
        expect(*Prefs::OpenFile(path), c, "reopened");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

// Only the first store calls Save, and before its last two changes. The deletion of a, the new
// value of b and all that the second store does can therefore reach the file only through the
// destructors at the ends of the scopes.
TEST_F(PrefsTest, DeletionsAndUnsavedWritesReachTheFileOnClose) {
    {
        auto prefs = Prefs::OpenFile(file);
        prefs->SetInt("a", 1);
        prefs->SetInt("b", 2);
        prefs->SetInt("c", 3);
        ASSERT_TRUE(prefs->Save());
        prefs->DeleteKey("a");
        prefs->SetInt("b", 20);
    }
    {
        auto prefs = Prefs::OpenFile(file);
        EXPECT_FALSE(prefs->HasKey("a"));
        EXPECT_EQ(prefs->GetInt("b"), 20);
        EXPECT_EQ(prefs->GetInt("c"), 3);
        // Keys written after DeleteAll must outlive it in the same commit.
        prefs->DeleteAll();
        EXPECT_FALSE(prefs->HasKey("b"));
        prefs->SetInt("d", 4);
    }
    auto prefs = Prefs::OpenFile(file);
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_FALSE(prefs->HasKey("c"));
    EXPECT_EQ(prefs->GetInt("d"), 4);
}

// Tick is handed the time, so nothing has to sleep. The write happens somewhere between the two
// clock readings around it: the earlier one plus 999 ms is surely too soon, the later one plus 1 s
// surely late enough.
TEST_F(PrefsTest, TickCommitsOnceTheOldestWriteIsASecondOld) {
    // A second store on the same path sees only committed values, which tells pending writes from
    // saved ones.
    auto onDisk = [&](const char* key) { return Prefs::OpenFile(file)->HasKey(key); };
    auto prefs = Prefs::OpenFile(file);

    const auto beforeFirst = Prefs::Clock::now();
    prefs->SetInt("first", 1);
    const auto afterFirst = Prefs::Clock::now();
    prefs->Tick(beforeFirst + 999ms);
    EXPECT_TRUE(prefs->IsDirty());
    EXPECT_FALSE(onDisk("first"));

    // A later write must not push the deadline back.
    prefs->SetInt("second", 2);
    prefs->Tick(afterFirst + 1s);
    EXPECT_FALSE(prefs->IsDirty());
    EXPECT_TRUE(onDisk("first"));
    EXPECT_TRUE(onDisk("second"));

    // After a commit the age must count from the next write. Were it still counted from the first,
    // this tick could already commit the third.
    const auto beforeThird = Prefs::Clock::now();
    prefs->SetInt("third", 3);
    prefs->Tick(beforeThird + 999ms);
    EXPECT_FALSE(onDisk("third"));
}

// The child saves numbered generations of 22 keys without end and reports each through a pipe. In
// generation i, count is i, half is i / 2 and the twenty echo strings end in i, so a mixture of
// two generations shows as values that disagree with count.
TEST_F(PrefsTest, KilledWriterLeavesTheLastSavedValues) {
    // Enough keys that one commit spans many pages and statements.
    constexpr int kEchoes = 20;
    constexpr int kRounds = 5;
    auto echo = [](int k, int i) { return std::to_string(k) + std::string(200, '.') + std::to_string(i); };
    // Each round kills the writer at a different point of its save loop and goes on from what it left.
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            auto prefs = Prefs::OpenFile(file);
            for (int i = prefs->GetInt("count") + 1;; ++i) {
                prefs->SetInt("count", i);
                prefs->SetFloat("half", static_cast<float>(i) / 2);
                for (int k = 0; k < kEchoes; ++k) {
                    prefs->SetString("echo" + std::to_string(k), echo(k, i));
                }
                // The number is sent only after Save succeeded, so each number the parent reads
                // stands for a finished commit. _exit skips the exit handlers and static
                // destructors, which belong to the parent process.
                if (!prefs->Save() || write(channel[1], &i, sizeof i) != sizeof i) {
                    _exit(2);
                }
            }
        }
        // A pipe reports its end only when no process holds the write end. If the parent kept its
        // copy, the draining loop after the kill would block for ever.
        close(channel[1]);
        // Time a few saves, then kill a fraction of one save period after the last.
        int saved = 0;
        Prefs::Clock::time_point first;
        constexpr int kTimed = 20;
        for (int n = 0, value; n < kTimed && read(channel[0], &value, sizeof value) == sizeof value; ++n) {
            saved = value;
            if (n == 0) {
                first = Prefs::Clock::now();
            }
        }
        // Twenty reports enclose nineteen gaps. Timing starts at the first report, which leaves
        // out the opening of the file.
        const auto period = (Prefs::Clock::now() - first) / (kTimed - 1);
        // Aims at the middle of one of five slices of a save period: round 0 waits a tenth of it,
        // round 2 a half, round 4 nine tenths.
        std::this_thread::sleep_for(period * (2 * round + 1) / (2 * kRounds));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Reports sent before the kill may still be in the pipe; reading them brings `saved` up to
        // the last announced save.
        for (int value; read(channel[0], &value, sizeof value) == sizeof value;) {
            saved = value;
        }
        close(channel[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited early with " << WEXITSTATUS(status);

        LogCapture log;
        auto prefs = Prefs::OpenFile(file);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
        EXPECT_FALSE(prefs->IsInMemory());
        EXPECT_TRUE(DamagedFiles().empty());
        // The save in flight at the kill may or may not have landed, but never in part.
        const int count = prefs->GetInt("count");
        // If 40 was announced, the file holds 40 or 41. The kill can fall between the commit of 41
        // and its report, but 42 is not begun before 41 is reported.
        EXPECT_GE(count, saved);
        EXPECT_LE(count, saved + 1);
        EXPECT_EQ(prefs->GetFloat("half"), static_cast<float>(count) / 2);
        for (int k = 0; k < kEchoes; ++k) {
            ASSERT_EQ(prefs->GetString("echo" + std::to_string(k)), echo(k, count));
        }
    }
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndAFreshStoreStarted) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbage bytes",
         [&] {
             std::string garbage;
             for (int i = 0; i < 5000; ++i) {
                 // 37 is odd, so the pattern passes through all 256 byte values before it repeats,
                 // and it is the same in each run.
                 garbage += static_cast<char>(i * 37 % 256);
             }
             WriteBytes(file, garbage);
         }},
        {"truncated",
         [&] {
             {
                 // The inner scope closes the store, which commits the 300 values before the file
                 // is read and cut.
                 auto prefs = Prefs::OpenFile(file);
                 for (int i = 0; i < 300; ++i) {
                     prefs->SetString("key" + std::to_string(i), std::string(100, 'v'));
                 }
             }
             std::string bytes = ReadBytes(file);
             // The first half still begins like a proper database, so the damage has to be noticed
             // from what is missing.
             WriteBytes(file, bytes.substr(0, bytes.size() / 2));
         }},
        {"not a preferences database", [&] { MakeSqlite(file, "CREATE TABLE prefs (key TEXT, value);"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.damage();
        // Read before opening, because afterwards this name belongs to the fresh store.
        const std::string original = ReadBytes(file);

        LogCapture log;
        auto prefs = Prefs::OpenFile(file);
        const std::vector<fs::path> kept = DamagedFiles();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), original);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains(file.string())) << log.Text();
        EXPECT_TRUE(log.Contains(kept[0].string())) << log.Text();

        EXPECT_FALSE(prefs->IsInMemory());
        // The truncated file was written with key0; the new store starts empty and salvages
        // nothing.
        EXPECT_FALSE(prefs->HasKey("key0"));
        prefs->SetInt("fresh", 1);
        // Closing commits `fresh`. Clearing the log makes the next count cover the reopening
        // alone.
        prefs.reset();
        log.Clear();
        EXPECT_EQ(Prefs::OpenFile(file)->GetInt("fresh"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
    }
}

// Leaves `file` as a process killed inside a transaction leaves it: the journal
// beside it is hot, and the file holds part of the transaction.
void KillMidTransaction(const fs::path& file) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // `other` must already hold rows: the insert adds one row of 3000 bytes for each, and with
        // none it would change nothing and leave no journal to find.
        sqlite3* db = nullptr;
        sqlite3_open(file.string().c_str(), &db);
        // A one-page cache spills the changed pages into the file before the commit.
        sqlite3_exec(db,
                     "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN;"
                     "INSERT INTO other SELECT zeroblob(3000) FROM other;",
                     nullptr, nullptr, nullptr);
        // Leaves with BEGIN still open. Calling sqlite3_close would roll the transaction back and
        // remove the journal.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideWithItsJournal) {
    // Not our database, and its last writer died mid-transaction.
    MakeSqlite(file,
               "CREATE TABLE other (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
               " WHERE i < 64) INSERT INTO other SELECT zeroblob(3000) FROM n;");
    KillMidTransaction(file);
    const fs::path journal = file.string() + "-journal";
    ASSERT_TRUE(fs::exists(journal));
    // Opening may move or change either file, so both are recorded first.
    const std::string original = ReadBytes(file);
    const std::string originalJournal = ReadBytes(journal);

    LogCapture log;
    auto prefs = Prefs::OpenFile(file);
    const std::vector<fs::path> kept = DamagedFiles();
    ASSERT_EQ(kept.size(), 1u) << log.Text();
    // Both exactly as they were, so that whoever looks at them can still roll back.
    EXPECT_TRUE(ReadBytes(kept[0]) == original);
    EXPECT_TRUE(ReadBytes(kept[0].string() + "-journal") == originalJournal);
    // A journal left under the old name would lie beside the fresh store's file, where SQLite
    // could take it for that file's own.
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_FALSE(prefs->IsInMemory());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
}

// The counterpart of the test before: this file is a real store, so its journal must be used for a
// rollback and not taken as damage. `other` only gives the killed transaction something to write.
TEST_F(PrefsTest, HealthyFileWithALeftJournalIsRolledBack) {
    {
        auto prefs = Prefs::OpenFile(file);
        prefs->SetInt("kept", 7);
    }
    MakeSqlite(file, "CREATE TABLE other (x); INSERT INTO other VALUES (zeroblob(3000)), (zeroblob(3000));");
    KillMidTransaction(file);
    // Without a journal the checks below would pass and prove nothing.
    ASSERT_TRUE(fs::exists(file.string() + "-journal"));

    LogCapture log;
    auto prefs = Prefs::OpenFile(file);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_EQ(prefs->GetInt("kept"), 7);
}

// Three damaged files follow one another at one path within moments, so each needs a kept name of
// its own. The contents differ by round, and comparing sets makes the order of the folder listing
// irrelevant.
TEST_F(PrefsTest, RepeatedDamageNeverOverwritesAKeptFile) {
    LogCapture log;
    std::set<std::string> written;
    for (int round = 0; round < 3; ++round) {
        const std::string garbage = "not a database, round " + std::to_string(round) + std::string(600, '#');
        WriteBytes(file, garbage);
        written.insert(garbage);
        Prefs::OpenFile(file);
    }
    std::set<std::string> kept;
    for (const fs::path& path : DamagedFiles()) {
        kept.insert(ReadBytes(path));
    }
    EXPECT_EQ(kept, written);
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << log.Text();
}

// A regular file stands where the path needs a folder, so opening fails whatever rights the test
// runs with.
TEST_F(PrefsTest, UnusableLocationFallsBackToMemory) {
    WriteBytes(dir / "blocker", "a file where a folder should be");
    const fs::path path = dir / "blocker" / "prefs.db";
    LogCapture log;
    auto prefs = Prefs::OpenFile(path);
    EXPECT_TRUE(prefs->IsInMemory());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains(path.string())) << log.Text();
    prefs->SetInt("still", 5);
    EXPECT_EQ(prefs->GetInt("still"), 5);
    // Save succeeds on a memory store; the single error at opening is the only notice that nothing
    // is kept.
    EXPECT_TRUE(prefs->Save());
}

// A value of 1 MiB cannot fit while files are held to 64 KiB, so the commit really fails, and both
// writes must stay readable and pending until a later save works.
TEST_F(PrefsTest, FailedCommitKeepsWritesPending) {
    auto prefs = Prefs::OpenFile(file);
    prefs->SetInt("small", 1);
    ASSERT_TRUE(prefs->Save());

    const std::string big(1 << 20, 'b');
    LogCapture log;
    {
        FileSizeLimit limit(64 * 1024);
        prefs->SetString("big", big);
        prefs->SetInt("small", 2);
        EXPECT_FALSE(prefs->Save());
        // The second failure in a row returns false again but logs nothing new, hence the count of
        // 1.
        EXPECT_FALSE(prefs->Save());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(prefs->IsDirty());
    EXPECT_EQ(prefs->GetString("big"), big);
    // The value 2 would have fitted, yet the file still says 1: a commit lands whole or not at
    // all.
    EXPECT_EQ(Prefs::OpenFile(file)->GetInt("small"), 1);

    EXPECT_TRUE(prefs->Save());
    prefs.reset();
    auto reopened = Prefs::OpenFile(file);
    EXPECT_EQ(reopened->GetString("big"), big);
    EXPECT_EQ(reopened->GetInt("small"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
}

// The limit still holds while the store is destroyed, so the attempt at closing fails as well.
// That makes two errors, one from Save and one from closing.
TEST_F(PrefsTest, WritesThatCannotBeSavedAtCloseAreReportedLostOnce) {
    auto prefs = Prefs::OpenFile(file);
    LogCapture log;
    {
        FileSizeLimit limit(16 * 1024);
        prefs->SetString("big", std::string(1 << 20, 'b'));
        prefs->SetInt("small", 2);
        EXPECT_FALSE(prefs->Save());  // quitting: "will retry", and closing does
        prefs.reset();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Text();
    // Cuts out the last message, since the earlier one may well speak of a retry.
    const std::string last = log.Text().substr(log.Text().rfind("error: "));
    EXPECT_NE(last.find("lost"), std::string::npos) << log.Text();
    EXPECT_NE(last.find("big"), std::string::npos) << log.Text();
    EXPECT_NE(last.find("small"), std::string::npos) << log.Text();
    EXPECT_NE(last.find(file.string()), std::string::npos) << log.Text();
    EXPECT_EQ(last.find("retry"), std::string::npos) << log.Text();
}

// There is no call to Save: x reaches the file because SetCurrent destroys the store it replaces.
// Current stays usable afterwards, with an empty store in memory.
TEST_F(PrefsTest, ReplacingTheCurrentStoreCommitsTheOldOne) {
    Prefs::SetCurrent(Prefs::OpenFile(file));
    Prefs::Current().SetInt("x", 5);
    Prefs::SetCurrent(nullptr);
    EXPECT_FALSE(Prefs::Current().HasKey("x"));
    EXPECT_TRUE(Prefs::Current().IsInMemory());
    EXPECT_EQ(Prefs::OpenFile(file)->GetInt("x"), 5);
    Prefs::SetCurrent(nullptr);
}

// The end of the inner scope destroys the world and the saver in it, whose OnDestroy still writes.
// The store must close after that, or `quit` would be missing from the file.
TEST_F(PrefsTest, AWorldsStoreCommitsAfterItsLastObjectAndTheNextWorldStartsWithItsOwn) {
    // Writes in OnDestroy, as the game's savers do when the app quits.
    struct Saver : engine::Component {
        void OnDestroy() override { Prefs::Current().SetInt("quit", 1); }
    };
    Prefs::SetCurrent(Prefs::OpenFile(file));  // before the world, as main does
    {
        engine::World world;
        Prefs::Current().SetInt("x", 5);
        engine::GameObject::Create("saver")->AddComponent<Saver>();
    }
    auto reopened = Prefs::OpenFile(file);
    EXPECT_EQ(reopened->GetInt("x"), 5);
    EXPECT_EQ(reopened->GetInt("quit"), 1);
    engine::World next;
    // No store was set for this world, so it must get one in memory, not the file of the world
    // before.
    EXPECT_TRUE(Prefs::Current().IsInMemory());
}

TEST_F(PrefsTest, DefaultFolderIsCreatedUnderTheUserDataFolder) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string restore = previous ? previous : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    const fs::path folder = Prefs::DefaultFolder("Org", "Game");
    // Put back before the first assertion, which could end the test early. A variable that was
    // unset is unset again, not left empty.
    previous ? setenv("XDG_DATA_HOME", restore.c_str(), 1) : unsetenv("XDG_DATA_HOME");

    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    // Compares the folders themselves, so a symbolic link in the temporary path does not matter.
    EXPECT_TRUE(fs::equivalent(folder, dir / "Org" / "Game"));
    EXPECT_FALSE(Prefs::OpenFile(folder / "prefs.db")->IsInMemory());
}

}  // namespace
}  // namespace engine
