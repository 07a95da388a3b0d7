#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode;
    std::string output;
};

RunResult RunGame(const std::string& args) {
    std::string cmd = std::string(ZAN_GAME_BINARY) + " " + args + " 2>&1 </dev/null";
    RunResult result{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("zan-e2e-" + std::to_string(std::random_device{}()));
    }
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir;
};

TEST_F(HeadlessRunTest, RunsFramesAndSavesInTheDataFolder) {
    RunResult run = RunGame("--headless --frames 30 --seed 5 --data-dir " + dataDir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("headless run of 30 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scene \"Main\""), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(dataDir / "prefs.db"));
    EXPECT_TRUE(fs::exists(dataDir / "zantrope.log"));

    // Start-up wrote its keys, and quitting committed them.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dataDir / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_GT(sqlite3_column_int(stmt, 0), 0);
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
    for (const auto& [args, option] : cases) {
        RunResult run = RunGame("--headless " + std::string(args));
        EXPECT_NE(run.exitCode, 0) << args;
        EXPECT_NE(run.output.find(option), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("headless run of"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("1797693134862315"), std::string::npos) << run.output;
    }

    RunResult missing = RunGame("--headless --frames 1 --assets /nonexistent-assets");
    EXPECT_NE(missing.exitCode, 0);
}

TEST_F(HeadlessRunTest, UnwritableDataFolderIsReported) {
    // Nothing can be created in /proc, not even by root: no log file, no saves.
    RunResult run = RunGame("--headless --frames 1 --data-dir /proc/self");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("/proc/self/zantrope.log"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("/proc/self/prefs.db"), std::string::npos) << run.output;
}

TEST_F(HeadlessRunTest, MissingDataAssetIsReportedNotACrash) {
    // A copy of the assets without the tables: the game logs and keeps running.
    fs::path assets = dataDir / "assets";
    fs::create_directories(assets);
    fs::copy(fs::path(ZAN_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    fs::remove(assets / "DataAssets" / "DateManager.json");
    RunResult run =
        RunGame("--headless --frames 5 --data-dir " + dataDir.string() + " --assets " + assets.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("DataAssets/DateManager"), std::string::npos) << run.output;
}

}  // namespace
