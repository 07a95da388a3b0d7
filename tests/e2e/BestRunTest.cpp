// The best classic run kept by one program and watched in another, and the saves carried
// between two data folders, through the game's own flags.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so a file can be compared exactly with what was written
// to it.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GoogleTest builds a new fixture for each test, so every test starts with its own scratch folder.
class BestRunTest : public ::testing::Test {
protected:
    // Must stay declared before data, which is initialized from its path.
    e2e::ScratchDir dir{"zan-bestrun-"};
    const fs::path data = dir.path / "data";

    // The saves as their export writes them, without the moment of writing.
    nlohmann::json Saves(const std::string& name, const fs::path& folder) {
        // The export goes beside the data folder, not into it, so taking a snapshot adds no file
        // to the folder under test.
        const fs::path file = dir.path / name;
        e2e::GameRun run = e2e::RunHeadless("--export-saves " + file.string(), folder);
        // EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        nlohmann::json saves = nlohmann::json::parse(ReadText(file));
        saves.erase("saved");
        return saves;
    }
};

TEST_F(BestRunTest, WatchingTheKeptRunReachesItsScoreAndLeavesTheSavesAsTheyWere) {
    // The seed is fixed so that the bot's run can be repeated; the later steps need it to score.
    e2e::GameRun played = e2e::RunHeadless("--autoplay --autoplay-skill 0.3 --seed 5 --frames 12000", data);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const fs::path file = data / "bestrun.json";
    ASSERT_TRUE(fs::exists(file)) << played.output;
    EXPECT_FALSE(fs::exists(data / "bestrun.json.part"));
    const int kept = nlohmann::json::parse(ReadText(file))["score"].get<int>();
    // Rules out a zero score, with which the comparisons below would prove little.
    EXPECT_GT(kept, 0);
    EXPECT_EQ(played.report["bestScore"], kept);
    const nlohmann::json before = Saves("before.json", data);

    e2e::GameRun watched = e2e::RunHeadless("--watch-best-run --frames 12000", data);
    ASSERT_EQ(watched.exitCode, 0) << watched.output;
    EXPECT_EQ(watched.report["errors"], 0) << watched.output;
    // Compares the whole object, so a missing or additional field fails as well as a wrong score.
    EXPECT_EQ(watched.report["bestRun"],
              (nlohmann::json{{"score", kept}, {"replayed", kept}, {"reached", true}}))
        << watched.report.dump();
    EXPECT_EQ(watched.report["scene"], "Main");  // the menu came back
    EXPECT_EQ(Saves("after.json", data), before);
}

TEST_F(BestRunTest, ADamagedRecordingIsNamedAndKept) {
    e2e::GameRun played = e2e::RunHeadless("--autoplay --autoplay-skill 0.3 --seed 5 --frames 12000", data);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const fs::path file = data / "bestrun.json";
    const std::string whole = ReadText(file);
    // The temporary stream closes at the end of this statement, so the halved file is complete on
    // disk before the game starts.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);

    e2e::GameRun watched = e2e::RunHeadless("--watch-best-run --frames 60", data);
    EXPECT_EQ(watched.exitCode, 1);
    // The match stops after "byte ", leaving the reported position open.
    EXPECT_NE(watched.output.find("error: --watch-best-run: " + file.string() + ": byte "), std::string::npos)
        << watched.output;
    // The failed watch must neither delete nor rewrite the damaged file.
    EXPECT_EQ(ReadText(file), whole.substr(0, whole.size() / 2));
}

TEST_F(BestRunTest, SavesCarryToAnotherFolderAndADamagedFileChangesNothing) {
    e2e::GameRun played = e2e::RunHeadless("--autoplay --autoplay-skill 0.3 --seed 5 --frames 12000", data);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json saves = Saves("carried.json", data);
    // A missing key counts as 0 and fails here, so the folders cannot match merely because nothing
    // was saved.
    ASSERT_GT(saves["values"].value("BESTSCORD", 0), 0) << saves.dump();

    const fs::path other = dir.path / "other";
    e2e::GameRun taken = e2e::RunHeadless("--import-saves " + (dir.path / "carried.json").string(), other);
    ASSERT_EQ(taken.exitCode, 0) << taken.output;
    EXPECT_EQ(Saves("taken.json", other), saves);

    // Well-formed JSON with a negative score, so the refusal has to come from checking the value,
    // not from parsing.
    std::ofstream(dir.path / "damaged.json")
        << R"({"format": "zantrope-saves", "version": 1, "values": {"BESTSCORD": -3}})";
    e2e::GameRun refused = e2e::RunHeadless("--import-saves " + (dir.path / "damaged.json").string(), other);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("damaged.json: \"values\" / \"BESTSCORD\": should be a whole number"),
              std::string::npos)
        << refused.output;
    // The folder must still hold everything from the first import after the refused one.
    EXPECT_EQ(Saves("kept.json", other), saves);
}

// The bot's own chances are not the game's: what it played, recorded, plays the same again.
TEST_F(BestRunTest, ARecordedBotRunPlaysTheSameFromItsInputAlone) {
    // The two runs use separate data folders, so the replay cannot pick up saves left by the bot.
    const fs::path record = dir.path / "bot.txt";
    e2e::GameRun bot = e2e::RunHeadless(
        "--autoplay --autoplay-skill 0.5 --seed 3 --frames 8000 --record " + record.string(), dir.path / "a");
    ASSERT_EQ(bot.exitCode, 0) << bot.output;
    // Same seed and frame count but no autoplay flags: the recorded input alone has to drive the
    // game.
    e2e::GameRun again =
        e2e::RunHeadless("--script " + record.string() + " --seed 3 --frames 8000", dir.path / "b");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    // EXPECT carries on after a mismatch, and the streamed name tells which figures differ.
    for (const char* figure : {"runs", "shots", "hits", "misses", "bestScore", "bestCombo"})
        EXPECT_EQ(again.report[figure], bot.report[figure]) << figure;
}

}  // namespace
