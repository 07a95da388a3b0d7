/*
 * Runs the built game as a separate process and judges it from outside, by its exit status, its
 * printed text and the files it leaves behind. RunGame builds a shell command, gathers the output
 * and hands back text and status in a RunResult. The fixture picks a data folder path for a test
 * and deletes the folder afterwards, but does not create it, so a test that puts scripts or assets
 * there must make it first. Reports, recordings, images and saves are read back after the process
 * has ended, when its files are complete.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An exitCode of -1 means there was no normal exit to read. The output holds stdout and stderr
// together.
struct RunResult {
    int exitCode;
    std::string output;
};

// Blocks until the game closes its output. The arguments go through the shell unescaped, which
// lets a test pass an empty value as '' but also means that a path with spaces would be split
// unless the caller quotes it.
RunResult RunGame(const std::string& args) {
    // Merging stderr into the pipe lets one search cover messages from both streams, and /dev/null
    // as input gives the game an end of file where it might otherwise wait on the terminal.
    std::string cmd = std::string(ZAN_GAME_BINARY) + " " + args + " 2>&1 </dev/null";
    // Starting from -1 keeps a failed popen from passing as exit status 0.
    RunResult result{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return result;
    // fgets takes at most 511 characters at a time, so a longer line arrives in pieces that the
    // append joins again.
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    // Closing comes after the pipe is drained: it waits for the process, and closing earlier could
    // kill a game that is still printing.
    int status = pclose(pipe);
    // pclose returns a packed wait status, not the exit code itself; on Linux an exit code of 1
    // comes back as 256. A shell may also report a game killed by a signal as 128 plus the signal
    // number, such as 139 for signal 11, which still counts as a failure in the tests.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps test processes that run side by side out of one another's
        // folders.
        dataDir = fs::temp_directory_path() / ("zan-e2e-" + std::to_string(std::random_device{}()));
    }
    // remove_all accepts a path that does not exist, so a test whose game was refused before
    // making the folder still tears down quietly.
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir;
};

TEST_F(HeadlessRunTest, RunsFramesAndSavesInTheDataFolder) {
    RunResult run = RunGame("--headless --frames 30 --seed 5 --data-dir " + dataDir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // rfind with position 0 can match at the very start and nowhere else, so this is a "starts
    // with" check; a plain find would also accept the line further down.
    EXPECT_EQ(run.output.rfind("zantrope: saves (prefs.db) and the log (zantrope.log) are in ", 0), 0)
        << "the saves line comes first: " << run.output;
    EXPECT_NE(run.output.find("headless run of 30 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scene \"Main\""), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(dataDir / "prefs.db"));
    EXPECT_TRUE(fs::exists(dataDir / "zantrope.log"));

    // Start-up wrote its keys, and quitting committed them.
    sqlite3* db = nullptr;
    // Without the create flag SQLite will not make a missing database, so the check cannot produce
    // the file it is looking for.
    ASSERT_EQ(sqlite3_open_v2((dataDir / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // sqlite_master has a row for a table or index in the schema. The count gives one result row
    // even for an empty database, which is why the step must succeed first and the number is
    // compared after it.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_GT(sqlite3_column_int(stmt, 0), 0);
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(HeadlessRunTest, BadArgumentsFailWithAMessage) {
    // Refused, never clamped or replaced by a default, and told in a short line.
    const char* cases[][2] = {
        {"--frames lots", "--frames"}, {"--frames 99999999999999999999", "--frames"},
        {"--frames -3", "--frames"},   {"--seed 99999999999999999999", "--seed"},
        {"--seed 1e3", "--seed"},      {"--data-dir ''", "--data-dir"},
    };
    // The first text goes on the command line; the second is the option the error message must
    // name, so a general usage error would not be enough.
    for (const auto& [args, option] : cases) {
        RunResult run = RunGame("--headless " + std::string(args));
        EXPECT_NE(run.exitCode, 0) << args;
        EXPECT_NE(run.output.find(option), std::string::npos) << run.output;
        // The first test expects this text from a completed run, so its absence shows that the
        // game did not carry on with a substitute value.
        EXPECT_EQ(run.output.find("headless run of"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("1797693134862315"), std::string::npos) << run.output;
    }

    RunResult missing = RunGame("--headless --frames 1 --assets /nonexistent-assets");
    EXPECT_NE(missing.exitCode, 0);
}

TEST_F(HeadlessRunTest, UnwritableDataFolderIsReported) {
    // Nothing can be created in /proc, not even by root: no log file, no saves.
    RunResult run = RunGame("--headless --frames 1 --data-dir /proc/self");
    // Success is expected even without log or saves: the run goes on, and the output has to give
    // the full path of both files.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("/proc/self/zantrope.log"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("/proc/self/prefs.db"), std::string::npos) << run.output;
}

TEST_F(HeadlessRunTest, MissingDataAssetIsReportedNotACrash) {
    // A copy of the assets without the tables: the game logs and keeps running.
    fs::path assets = dataDir / "assets";
    // Creates the data folder along with the assets folder, and the copy then puts the contents of
    // the source assets straight into it. Being inside the data folder, the copy is removed by
    // TearDown.
    fs::create_directories(assets);
    fs::copy(fs::path(ZAN_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    fs::remove(assets / "DataAssets" / "DateManager.json");
    RunResult run =
        RunGame("--headless --frames 5 --data-dir " + dataDir.string() + " --assets " + assets.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The message names the asset by its path without the .json ending.
    EXPECT_NE(run.output.find("DataAssets/DateManager"), std::string::npos) << run.output;
}

TEST_F(HeadlessRunTest, RunWithoutAnAudioDeviceRecordsItsSoundsAndSaysSoOnce) {
    const std::string line = "no audio device";
    auto count = [&](const std::string& text) {
        size_t n = 0;
        // Moving on by one character after a match is enough to avoid finding the same one again.
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    };
    // A driver that does not exist stands for a machine with no sound.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // A window run needs a display; SDL's window-less video driver stands for one (its
    // "offscreen" driver would bring up EGL, whose allocations the leak checker reports).
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    RunResult window = RunGame("--frames 3 --data-dir " + dataDir.string());
    // The environment belongs to the whole test process and is inherited by the games it starts,
    // so both variables must be gone before the headless run below and before later tests.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(window.exitCode, 0) << window.output;
    EXPECT_EQ(count(window.output), 1u) << window.output;

    RunResult headless = RunGame("--headless --frames 3 --data-dir " + dataDir.string());
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
    // A headless run is expected to leave the message out altogether, not to print it once like
    // the window run.
    EXPECT_EQ(count(headless.output), 0u) << headless.output;
}

TEST_F(HeadlessRunTest, AnUnknownLanguageFlagWarnsOnceAndGoesOnInEnglish) {
    RunResult run = RunGame("--headless --frames 2 --lang Klingon --data-dir " + dataDir.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string warning = "unknown language \"Klingon\" for --lang; using English";
    size_t first = run.output.find(warning);
    ASSERT_NE(first, std::string::npos) << run.output;
    // Searching from one past the first match finds a second copy if there is one, which makes
    // this the "once" of the test's name.
    EXPECT_EQ(run.output.find(warning, first + 1), std::string::npos) << run.output;

    // The lower-case name must be accepted, so the earlier warning is about an unknown language
    // and not about the flag itself.
    RunResult known = RunGame("--headless --frames 2 --lang french --data-dir " + dataDir.string());
    EXPECT_EQ(known.exitCode, 0) << known.output;
    EXPECT_EQ(known.output.find("unknown language"), std::string::npos) << known.output;
}

TEST_F(HeadlessRunTest, ScriptWithABadLineStopsBeforeTheFirstFrame) {
    fs::create_directories(dataDir);
    fs::path script = dataDir / "bad.txt";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the game reads it.
    std::ofstream(script) << "# taps\n10 tap 540 960\n12 tap 540\n";
    RunResult run =
        RunGame("--headless --frames 30 --data-dir " + dataDir.string() + " --script " + script.string());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(script.string() + ":3: missing y"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("run of"), std::string::npos) << run.output;

    // A recording that cannot be opened is also an error of the command line, unlike the
    // unwritable data folder above, which lets the run go on.
    RunResult unwritable = RunGame("--headless --frames 1 --data-dir " + dataDir.string() +
                                   " --record /nonexistent-dir/rec.txt");
    EXPECT_NE(unwritable.exitCode, 0);
    EXPECT_NE(unwritable.output.find("/nonexistent-dir/rec.txt: cannot be written"), std::string::npos);
}

TEST_F(HeadlessRunTest, ScriptedRunRecordsWhatItPlayed) {
    fs::create_directories(dataDir);
    fs::path script = dataDir / "taps.txt";
    fs::path record = dataDir / "rec.txt";
    std::ofstream(script) << "5 tap 540 960\n8 key back\n";
    RunResult run = RunGame("--headless --frames 20 --seed 3 --data-dir " + dataDir.string() + " --script " +
                            script.string() + " --record " + record.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    // A tap is recorded as the two events it stands for, down on its own frame and up on the next:
    // "5 tap 540 960" becomes a down at 5 and an up at 6, while the key line stays as written.
    // Searching for the block leaves room for other lines around it.
    EXPECT_NE(text.str().find("5 down 0 540 960\n6 up 0 540 960\n8 key back\n"), std::string::npos)
        << text.str();
}

TEST_F(HeadlessRunTest, ScreenshotsAndReportOfTheSandbox) {
    fs::create_directories(dataDir);
    fs::path script = dataDir / "taps.txt";
    std::ofstream(script) << "5 tap 540 400\n";
    fs::path shot = dataDir / "a.png", report = dataDir / "report.json";
    RunResult run = RunGame("--headless --scene Sandbox --seed 3 --size 108x192 --script " + script.string() +
                            " --screenshot 40:" + shot.string() + " --report " + report.string() +
                            " --data-dir " + dataDir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The caller owns the loaded surface, so it is freed once its size has been read. A null
    // result means the file is missing or is not a readable image.
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 108);
    EXPECT_EQ(png->h, 192);
    SDL_FreeSurface(png);
    // No --frames: a headless run still stops by itself.
    auto json = nlohmann::json::parse(std::ifstream(report));
    // 600 is the length a headless run takes when no frame count is given.
    EXPECT_EQ(json["frames"], 600);
    EXPECT_EQ(json["seed"], 3);
    EXPECT_EQ(json["scene"], "Sandbox");
    EXPECT_EQ(json["errors"], 0) << run.output;
    // These two are checked for presence and not for a value.
    for (const char* key : {"seconds", "warnings"}) EXPECT_TRUE(json.contains(key)) << key;
}

TEST_F(HeadlessRunTest, BadScreenshotsAndNoDisplayFailClearly) {
    struct Case {
        std::string args, message;
    };
    std::vector<Case> cases = {
        {"--headless --frames 5 --screenshot 3:/no/such/folder/a.png", "cannot write /no/such/folder/a.png"},
        {"--headless --frames 5 --screenshot three:a.png", "expected FRAME:PATH.png"},
        {"--headless --frames 5 --size 0x10", "--size 0x10"},
    };
    for (auto& c : cases) {
        RunResult run = RunGame(c.args + " --data-dir " + dataDir.string());
        // Exactly 1, not just any failure: a shell that cannot find the binary gives 127, and
        // RunGame gives -1 when it has no exit code.
        EXPECT_EQ(run.exitCode, 1) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("run of"), std::string::npos) << "no frame may run: " << c.args;
    }
    // RunGame puts the binary first in its command, so this one is built by hand to place env
    // before it. The variables are dropped for the child alone and stay set in the test process.
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(ZAN_GAME_BINARY) +
                      " --frames 5 --data-dir " + dataDir.string() + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(output.find("run with --headless"), std::string::npos) << output;
    // Said before the sound device or the saves start, so nothing else buries it.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    // The refused runs above used the same folder, so this also fails if one of them had started
    // the saves.
    EXPECT_FALSE(fs::exists(dataDir / "prefs.db"));
}

// A write that fails, and a command line that would be quietly bent into something
// else, end the run with one line naming the cause and status 1.
TEST_F(HeadlessRunTest, FailedWritesAndBentArgumentsExitWithOne) {
    // Needed before the cases are built into runs, since one of them passes this folder as the
    // script and must be told that it is a folder, not that it is missing.
    fs::create_directories(dataDir);
    struct Case {
        std::string args, message;
        bool runs;  // the failure shows only once frames have run
    };
    // /dev/full opens normally and fails on writing with "no space left", so those errors come up
    // at the write or flush and not at the open. The width 4294967837 is 2^32 + 541, which would
    // wrap to a plausible 541 in 32 bits. Frame 11 lies beyond a run of 10 frames, so that
    // screenshot could not be taken.
    std::vector<Case> cases = {
        {"--frames 5 --report /dev/full", "cannot write the report /dev/full", true},
        {"--frames 6 --screenshot 5:/dev/full", "screenshot /dev/full: cannot be written", true},
        {"--frames 5 --record /dev/full", "/dev/full: writing the input recording failed", true},
        {"--frames 5 --script " + dataDir.string(), "is a folder, not a script", false},
        {"--frames 5 --size 4294967837x960", "--size 4294967837x960", false},
        {"--frames 5 --autoplay --autoplay-skill nan", "--autoplay-skill", false},
        {"--frames 5 --lang ''", "--lang", false},
        {"--frames 10 --screenshot 11:" + (dataDir / "late.png").string(), "after the run's last frame",
         false},
    };
    for (auto& c : cases) {
        RunResult run = RunGame("--headless " + c.args + " --data-dir " + dataDir.string());
        EXPECT_EQ(run.exitCode, 1) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // A failed write must not be followed by the message of a successful one.
        EXPECT_EQ(run.output.find("written to /dev/full"), std::string::npos) << run.output;
        if (!c.runs) {
            EXPECT_EQ(run.output.find("run of"), std::string::npos) << c.args;
        }
    }
}

TEST_F(HeadlessRunTest, ScriptedTapsBreakBottlesOnTheWheelThroughPhysics) {
    fs::create_directories(dataDir);
    fs::path script = dataDir / "taps.txt", report = dataDir / "report.json";
    {
        // Thirty taps, two seconds of the gun firing up into the turning wheel.
        std::ofstream out(script);
        // Tap i falls on frame 10 + 8i, from 10 up to 10 + 29 * 8 = 242, so the last shot has 58
        // of the 300 frames left to land. The stream closes with its block, before the game opens
        // the script.
        for (int i = 0; i < 30; ++i) out << 10 + i * 8 << " tap 540 1070\n";
    }
    RunResult run = RunGame("--headless --scene WheelDemo --seed 3 --frames 300 --script " + script.string() +
                            " --report " + report.string() + " --data-dir " + dataDir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto json = nlohmann::json::parse(std::ifstream(report));
    // One shot per tap: no tap is lost or fires twice at this spacing.
    EXPECT_EQ(json["shots"], 30);
    // A report without the key counts as 0 here and fails the comparison, with the whole report
    // printed.
    EXPECT_GE(json.value("bottlesBroken", 0), 1) << json.dump();
    EXPECT_EQ(json["errors"], 0) << run.output;
}

}  // namespace
