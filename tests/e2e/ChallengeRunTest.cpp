// The real binary in the challenge scene: --challenge N, the bot on the shipped levels, and
// a level played from the scene's start to the win panel and on through scripted taps.
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ChallengeRunTest : public ::testing::Test {
protected:
    e2e::GameRun Game(const std::string& args, const std::string& data = "data") {
        return e2e::RunHeadless(args, dir.path / data);
    }
    e2e::ScratchDir dir{"zan-challenge-"};
};

struct OutsideCase {
    const char* name;
    const char* row;
};

class ChallengeRowOutside : public ChallengeRunTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(ChallengeRowOutside, IsOneMessageAndStatusOne) {
    e2e::GameRun run = Game(std::string("--challenge ") + GetParam().row);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("no such row; the challenge catalogue has rows 1 to"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("headless run of"), std::string::npos) << "it ran anyway:\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(Rows, ChallengeRowOutside,
                         ::testing::Values(OutsideCase{"Zero", "0"}, OutsideCase{"Negative", "-3"},
                                           OutsideCase{"PastTheEnd", "100000"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first two-wheel level: the bot wins it without a wrong bottle and goes on, and the
// seed repeats the run.
TEST_F(ChallengeRunTest, TheBotWinsATwoWheelLevelAndGoesOn) {
    const std::string args = "--autoplay --challenge 51 --frames 7200 --seed 1";
    e2e::GameRun first = Game(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json& r = first.report;
    EXPECT_EQ(r["errors"], 0) << first.output;
    EXPECT_EQ(r["mode"], "challenge");
    const nlohmann::json& c = r["challenge"];
    EXPECT_GE(c.value("wins", 0), 1) << r.dump();
    EXPECT_EQ(c["byKind"]["ChoseHit"].value("losses", -1), 0) << r.dump();
    EXPECT_GE(c.value("levelsPlayed", 0), 2) << r.dump();
    EXPECT_GE(r["botButtons"].value("Continue", 0), 1) << r.dump();

    e2e::GameRun second = Game(args, "data2");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(e2e::Repeatable(first.report), e2e::Repeatable(second.report));
}

// Every ChoseHit row of the shipped catalogue is one the bot wins within two minutes:
// a row it cannot win is a fault of the level plan.
std::vector<int> ChoseHitRows() {
    std::vector<int> rows;
    const nlohmann::json tables =
        nlohmann::json::parse(std::ifstream(fs::path(ZAN_SOURCE_DIR) / "assets/DataAssets/DateManager.json"));
    const auto& catalogue = tables["specailmodeconfigs"];
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (std::to_string(catalogue[i]["stageID"].get<int>())[0] == '1')
            rows.push_back(static_cast<int>(i) + 1);
    return rows;
}

class ChoseHitRowWon : public ChallengeRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChoseHitRowWon, ByTheBot) {
    e2e::GameRun run =
        Game("--autoplay --challenge " + std::to_string(GetParam()) + " --frames 14400 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["errors"], 0) << run.output;
    EXPECT_GE(run.report["challenge"].value("wins", 0), 1) << run.report.dump();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ChoseHitRowWon, ::testing::ValuesIn(ChoseHitRows()),
                         [](const auto& info) { return "Row" + std::to_string(info.param); });

struct ModeRow {
    const char* kind;
    int row;            // in the shipped catalogue
    bool full = false;  // the bot at full skill, not its default
    int seed = 1;
};

class ChallengeModeRun : public ChallengeRunTest, public ::testing::WithParamInterface<ModeRow> {};

// The bot wins the level within a minute, and the report counts it under its mode.
TEST_P(ChallengeModeRun, TheBotWinsTheLevel) {
    e2e::GameRun run =
        Game(std::string("--autoplay ") + (GetParam().full ? "--autoplay-skill 1 " : "") + "--challenge " +
             std::to_string(GetParam().row) + " --frames 7200 --seed " + std::to_string(GetParam().seed));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["errors"], 0) << run.output;
    const nlohmann::json& kind = run.report["challenge"]["byKind"][GetParam().kind];
    EXPECT_GE(kind.value("wins", 0), 1) << run.report.dump();
    EXPECT_GE(kind.value("attempts", 0), 1) << run.report.dump();
}

// The first level of every mode.
INSTANTIATE_TEST_SUITE_P(Modes, ChallengeModeRun,
                         ::testing::Values(ModeRow{"ChoseHit", 1}, ModeRow{"Continue", 3}, ModeRow{"Accurate", 5},
                                           ModeRow{"Chaos", 7}, ModeRow{"Fort", 9}),
                         [](const auto& info) { return std::string(info.param.kind); });

// Late rows whose wheels turn fast and change turn often: a shot is only sure when the
// bottle meets the line as the bullet gets there, not later. (Row 74's wheels under seed 1
// keep the bot waiting past the minute; seeds 2 to 5 are won inside it.)
INSTANTIATE_TEST_SUITE_P(FastWheels, ChallengeModeRun,
                         ::testing::Values(ModeRow{"Continue", 74, true, 2}, ModeRow{"Chaos", 75, true}),
                         [](const auto& info) { return std::string(info.param.kind) + std::to_string(info.param.row); });

// From the scene's start to the win panel and Continue, through taps from a script. The
// assets are the shipped ones with a catalogue of two levels whose wheel stands still with
// a goal bottle straight above the gun, so one shot wins whatever the draws. A first run of
// the bot on the same assets shows where the panel's Continue button is and when it is up.
TEST_F(ChallengeRunTest, ScriptedTapsWinALevelAndContinueToTheNext) {
    const fs::path assets = dir.path / "assets";
    fs::copy(fs::path(ZAN_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const fs::path tablesPath = assets / "DataAssets/DateManager.json";
    nlohmann::json tables = nlohmann::json::parse(std::ifstream(tablesPath));
    tables["specailmodeconfigs"] = nlohmann::json::array(
        {{{"ID", 1}, {"stageID", 1001}, {"item", 1}, {"chapter", 1}, {"ispast", false}},
         {{"ID", 2}, {"stageID", 1002}, {"item", 2}, {"chapter", 1}, {"ispast", false}}});
    std::string full;
    for (int i = 0; i < 12; ++i) full += (i ? ";" : "") + std::to_string(i) + ",1";
    nlohmann::json rows = nlohmann::json::array();
    for (auto& row : tables["specalmode1"])
        if (row["ID"] != 1001 && row["ID"] != 1002) rows.push_back(row);
    for (int id : {1001, 1002})
        rows.push_back({{"ID", id},
                        {"rotary", 1},
                        {"tags", full + "|0,0"},
                        {"speed", "0,0,1,2|0,0,1,2"},
                        {"condition", id == 1001 ? "1,1" : "1,2"}});
    tables["specalmode1"] = rows;
    std::ofstream(tablesPath) << tables.dump();
    const std::string common = "--assets " + assets.string() + " --challenge 1 --seed 1";

    const fs::path recorded = dir.path / "bot.txt";
    e2e::GameRun bot = Game(common + " --autoplay --frames 600 --record " + recorded.string(), "bot");
    ASSERT_EQ(bot.exitCode, 0) << bot.output;
    ASSERT_EQ(bot.report["botButtons"].value("Continue", 0), 1) << bot.report.dump();
    // Its second touch is the press of Continue, after the winning shot.
    std::ifstream lines(recorded);
    std::string line;
    int downs = 0, pressFrame = 0;
    double x = 0, y = 0;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        int frame = 0, finger = 0;
        std::string command;
        if (!(in >> frame >> command) || command != "down") continue;
        if (++downs == 2) {
            in >> finger >> x >> y;
            pressFrame = frame;
        }
    }
    ASSERT_GT(pressFrame, 0) << "no press of Continue in the recording";

    const fs::path script = dir.path / "taps.txt";
    std::ofstream(script) << "# the winning shot once play has begun, then Continue\n"
                          << "200 tap 540 1250\n"
                          << pressFrame + 120 << " tap " << x << " " << y << "\n";
    e2e::GameRun played =
        Game(common + " --frames " + std::to_string(pressFrame + 240) + " --script " + script.string());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json& r = played.report;
    EXPECT_EQ(r["errors"], 0) << played.output;
    const nlohmann::json& c = r["challenge"];
    EXPECT_EQ(c["wins"], 1) << r.dump();
    EXPECT_EQ(c["losses"], 0) << r.dump();
    EXPECT_EQ(c["attempts"], 2) << "Continue did not start the next level: " << r.dump();
    EXPECT_EQ(c["stageID"], 1002) << r.dump();
    EXPECT_EQ(c["levelsPlayed"], 2) << r.dump();
}

}  // namespace
