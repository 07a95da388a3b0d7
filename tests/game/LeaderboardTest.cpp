/*
 * Checks the score board kept in an SQLite file: its order and size limit, reopening, recovery
 * from a damaged file, JSON form, time window and relaxed mark. The fixture gives each test a
 * folder of its own and captures the log, so a test can also tell whether a step reported an
 * error. Several tests write through one board and read back through another on the same file, so
 * that the compared rows have been through the disk.
 */
#include "game/bridge/Leaderboard.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace zantrope {
using namespace engine;
namespace {

namespace fs = std::filesystem;
using Clock = Leaderboard::Clock;

// 2026-12-23T00:00:00Z plus some hours, so dates are readable in the expectations.
Clock::time_point Day(int hours) {
    // The argument is in hours: Day(3) is 03:00 on the same date and Day(24 * 8) is eight days
    // later.
    return Clock::from_time_t(1797984000) + std::chrono::hours(hours);
}

// Keeps the board's own order, so comparing the result checks the ranking as well as the values.
std::vector<int> Scores(const Leaderboard& board) {
    std::vector<int> out;
    for (auto& e : board.Entries()) out.push_back(e.score);
    return out;
}

class LeaderboardTest : public ::testing::Test {
protected:
    LeaderboardTest() {
        // Process id and test name keep runs side by side out of each other's folder. Removing it
        // first clears what an aborted run may have left.
        dir = fs::temp_directory_path() / ("zan-board-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The folder is not created here, so opening a board at this path also has to cope with a
        // missing folder.
        file = dir / "leaderboard.db";
    }
    ~LeaderboardTest() override { fs::remove_all(dir); }

    LogCapture log;
    fs::path dir;
    fs::path file;
};

TEST_F(LeaderboardTest, BestFirstTiesKeepTheOlderAboveAndTheEleventhIsDropped) {
    auto board = Leaderboard::OpenFile(file);
    ASSERT_FALSE(board->IsInMemory()) << log.Text();
    const int scores[] = {50, 90, 10, 70, 70, 30, 100, 20, 60, 40};
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(board->Add(scores[i], Day(i)));
    EXPECT_EQ(Scores(*board), (std::vector<int>{100, 90, 70, 70, 60, 50, 40, 30, 20, 10}));
    // The two 70s were added at hours 3 and 4, so the dates tell which of the equal scores stands
    // higher.
    EXPECT_EQ(board->Entries()[2].date, "2026-12-23T03:00:00Z");
    EXPECT_EQ(board->Entries()[3].date, "2026-12-23T04:00:00Z");

    // Equal to the last place is not better than it; below it is not on the board.
    EXPECT_FALSE(board->Add(10, Day(20)));
    EXPECT_FALSE(board->Add(5, Day(21)));
    // The third 70 lands below the two older ones, at index 4, and pushes the 10 off the board.
    EXPECT_TRUE(board->Add(70, Day(22)));
    EXPECT_EQ(Scores(*board), (std::vector<int>{100, 90, 70, 70, 70, 60, 50, 40, 30, 20}));
    EXPECT_EQ(board->Entries()[4].date, "2026-12-23T22:00:00Z");
}

TEST_F(LeaderboardTest, KeptAcrossAReopen) {
    std::vector<Leaderboard::Entry> before;
    {
        // The inner scope closes this board before the file is opened again. Of the scores 0 to
        // 110, the ten best remain, so 0 and 10 are gone.
        auto board = Leaderboard::OpenFile(file);
        for (int i = 0; i < 12; ++i) board->Add(i * 10, Day(i));
        before = board->Entries();
    }
    auto again = Leaderboard::OpenFile(file);
    EXPECT_EQ(again->Entries(), before);
    EXPECT_EQ(again->Entries().size(), Leaderboard::kSize);
    EXPECT_EQ(again->Entries().front().score, 110);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

TEST_F(LeaderboardTest, ADamagedFileIsKeptAsideAndAFreshBoardStarts) {
    fs::create_directories(dir);
    // Plain text lacks the header of an SQLite database, so the file cannot be read as one.
    std::ofstream(file, std::ios::binary) << "these are not the scores you are looking for";
    auto board = Leaderboard::OpenFile(file);
    EXPECT_FALSE(board->IsInMemory());
    EXPECT_TRUE(board->Entries().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains(file.string())) << log.Text();
    int aside = 0;
    // Adds 1 for each file with the prefix; the rest of the name is left open.
    for (auto& entry : fs::directory_iterator(dir))
        aside += entry.path().filename().string().starts_with("leaderboard.db.damaged-");
    EXPECT_EQ(aside, 1);
    // The new board must be stored under the original path, so a second opening finds the 5 and
    // nothing else.
    EXPECT_TRUE(board->Add(5, Day(0)));
    EXPECT_EQ(Scores(*Leaderboard::OpenFile(file)), std::vector<int>{5});
}

TEST_F(LeaderboardTest, JsonAndTheWeek) {
    auto board = Leaderboard::InMemory();
    board->Add(300, Day(0));
    board->Add(200, Day(24 * 8), true);
    // The window starts at hour 192 - 168 = 24. The 300 from hour 0 falls outside, though it is
    // the better score, and the 200 from hour 192 stays.
    auto week = board->Since(Day(24 * 8) - std::chrono::hours(24 * 7));
    ASSERT_EQ(week.size(), 1u);
    EXPECT_EQ(week[0].score, 200);

    // Parsed rather than compared as text, so spacing and field order do not matter. Ranks count
    // from 1.
    auto json = nlohmann::json::parse(Leaderboard::ToJson("all", board->Entries()));
    EXPECT_EQ(json["board"], "all");
    ASSERT_EQ(json["scores"].size(), 2u);
    EXPECT_EQ(
        json["scores"][0],
        (nlohmann::json{{"rank", 1}, {"score", 300}, {"date", "2026-12-23T00:00:00Z"}, {"relaxed", false}}));
    EXPECT_EQ(json["scores"][1]["rank"], 2);
    EXPECT_EQ(json["scores"][1]["relaxed"], true);
}

// Scores played with the relaxed assist keep their mark through the file, and a board
// written before the mark existed still reads, its rows unmarked, and takes marked ones.
TEST_F(LeaderboardTest, TheRelaxedMarkIsKeptAndOlderBoardsStillRead) {
    {
        auto board = Leaderboard::OpenFile(file);
        board->Add(400, Day(1), true);
        board->Add(300, Day(2));
    }
    auto again = Leaderboard::OpenFile(file);
    ASSERT_EQ(again->Entries().size(), 2u);
    EXPECT_TRUE(again->Entries()[0].relaxed);
    EXPECT_FALSE(again->Entries()[1].relaxed);
    again.reset();

    const fs::path old = dir / "old.db";
    // Builds a table without a relaxed column through SQLite itself, since Leaderboard is expected
    // to write the mark.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(old.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  db,
                  "CREATE TABLE scores (rank INTEGER PRIMARY KEY, score INTEGER NOT NULL, achieved TEXT NOT "
                  "NULL); INSERT INTO scores VALUES (1, 900, '2026-12-01T10:00:00Z'), "
                  "(2, 500, '2026-12-02T10:00:00Z')",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        auto board = Leaderboard::OpenFile(old);
        EXPECT_EQ(board->Entries(), (std::vector<Leaderboard::Entry>{{900, "2026-12-01T10:00:00Z", false},
                                                                     {500, "2026-12-02T10:00:00Z", false}}));
        // Reading the older layout is not enough: a marked row must also fit between the two
        // existing ones and survive the reopening below.
        EXPECT_TRUE(board->Add(700, Day(3), true));
    }
    auto reread = Leaderboard::OpenFile(old);
    EXPECT_EQ(Scores(*reread), (std::vector<int>{900, 700, 500}));
    EXPECT_TRUE(reread->Entries()[1].relaxed);
    // An older table must not be treated as damage, which would log an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

}  // namespace
}  // namespace zantrope
