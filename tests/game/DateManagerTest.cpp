/*
 * Checks that the stage tables are read strictly from JSON, survive being written back, are looked
 * up by stage ID and load from disk. SmallAsset builds a valid document, and the tests alter a
 * copy before passing it to DateManager::FromJson, which returns the tables or throws an
 * engine::DataError naming the file and the JSON path. The DateManagerLoad fixture goes through a
 * real file under a temporary resource root instead. That root is global state, so the fixture
 * puts the old one back, and it clears the resource cache after each write.
 */
#include "engine/base/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "game/state/DateManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

namespace zantrope {
namespace {

using nlohmann::json;

const char* const FileName = "DataAssets/DateManager.json";

// One or two rows in every table: small enough to read, big enough to name row 1.
json SmallAsset() {
    // The row has to be complete: the reader refuses a missing column as well as an unknown one,
    // so a change to the columns has to be made here too.
    const json level = {{"ID", 1},
                        {"name", "Level 1"},
                        {"type", 0},
                        {"position", 0},
                        {"spinRateAndOritation", ""},
                        {"target", "1,3"},
                        {"originalBullet", -1},
                        {"getBullet", 5},
                        {"box", "prop,1;gun,0;gun,0"},
                        {"line", 0},
                        {"gunRate", "Shotgun,100"}};
    // Row 1 differs from row 0 only in its ID. Breaking row 1 therefore leaves a good row before
    // it, and the error path has to carry the index 1, not 0.
    json second = level;
    second["ID"] = 2;
    // json::array is spelled out because nlohmann turns a brace list of string-and-value pairs
    // into an object; without it the shape of a table would depend on what its rows look like.
    return {
        {"stagetables", json::array({level, second})},
        {"specialstables", json::array({{{"id", 1},
                                         {"type", 0},
                                         {"position", 0},
                                         {"target", "1,4"},
                                         {"power", "2,3;8,10"},
                                         {"healthy", 0},
                                         {"guns", 1},
                                         {"hittedItem", "0"},
                                         {"weaponCoefficient", 0}}})},
        {"specailmodeconfigs",
         json::array({{{"ID", 101}, {"stageID", 1001}, {"item", 1}, {"chapter", 1}, {"ispast", false}}})},
        {"specalmode1", json::array({{{"ID", 1001},
                                      {"rotary", 1},
                                      {"tags", "0,1|0,0"},
                                      {"speed", "0,1,1,2|0,1,1,2"},
                                      {"condition", "1,1"}}})},
        {"specalmode2", json::array({{{"ID", 2001}, {"power", "2,3;8,10"}, {"tag", 5}, {"misstag", 1}}})},
        {"specalmode3",
         json::array({{{"ID", 3001}, {"rotary", 1}, {"tags", "0,1|0,0"}, {"speed", "0,1,1,2|0,1,1,2"}}})},
        {"specalmode4", json::array({{{"ID", 5001},
                                      {"hits", 5},
                                      {"time", 30},
                                      {"position", 0},
                                      {"boxRate", "1,0"},
                                      {"positionAndItem", "0,8;1,5|0,0"}}})},
        {"specalmode5",
         json::array({{{"ID", 4001}, {"speed", "0,1,1,2|0,1,1,2"}, {"tags", "1,3|2,1"}, {"bulls", 6}}})},
    };
}

// One way to spoil the valid asset, with the error it must cause. Each case makes a single change,
// so the reported path can only come from that change.
struct BrokenAsset {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* message;  // the text after the file name
};

class DateManagerBroken : public testing::TestWithParam<BrokenAsset> {};

// Gives every case a freshly built asset, so one case's damage can't reach the next.
TEST_P(DateManagerBroken, NamesFileAndPath) {
    json j = SmallAsset();
    GetParam().breakIt(j);
    try {
        DateManager::FromJson(j, FileName);
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below runs only for a real DataError.
        FAIL() << "accepted";
    } catch (const engine::DataError& e) {
        // Compares the whole message, so a wrong row index, column name or reason fails as surely
        // as a missing error.
        EXPECT_EQ(std::string(e.what()), std::string(FileName) + ": " + GetParam().message);
    }
}

// The type cases show that nothing is converted: the text "1001" is not an integer, 2.5 is not cut
// to 2, 0 is not false and null is not an empty string. The range cases use 3000000000 and
// -3000000000, which lie outside a signed 32-bit int (-2147483648 to 2147483647) and must be
// refused, not wrapped. The lambda at the end turns the case name into the test name, so names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DateManagerBroken,
    testing::Values(
        BrokenAsset{"NotAnObject", [](json& j) { j = json::array(); },
                    "/: expected an object with one member per table"},
        BrokenAsset{"MissingTable", [](json& j) { j.erase("specalmode3"); }, "/specalmode3: missing table"},
        BrokenAsset{"UnknownTable", [](json& j) { j["specalmode6"] = json::array(); },
                    "/specalmode6: unknown table"},
        BrokenAsset{"TableNotArray", [](json& j) { j["stagetables"] = json::object(); },
                    "/stagetables: expected an array of rows"},
        BrokenAsset{"RowNotObject", [](json& j) { j["stagetables"][1] = 5; },
                    "/stagetables/1: expected an object (one row)"},
        BrokenAsset{"MissingColumn", [](json& j) { j["stagetables"][1].erase("box"); },
                    "/stagetables/1/box: missing column"},
        BrokenAsset{"UnknownColumn", [](json& j) { j["specialstables"][0]["colour"] = "red"; },
                    "/specialstables/0/colour: unknown column of specialstables"},
        BrokenAsset{"NumberAsString", [](json& j) { j["stagetables"][1]["box"] = 3; },
                    "/stagetables/1/box: expected a string"},
        BrokenAsset{"NullString", [](json& j) { j["specalmode1"][0]["tags"] = nullptr; },
                    "/specalmode1/0/tags: expected a string"},
        BrokenAsset{"TextAsInt", [](json& j) { j["specailmodeconfigs"][0]["stageID"] = "1001"; },
                    "/specailmodeconfigs/0/stageID: expected an integer"},
        BrokenAsset{"FractionAsInt", [](json& j) { j["specalmode4"][0]["hits"] = 2.5; },
                    "/specalmode4/0/hits: expected an integer"},
        BrokenAsset{"IntOutOfRange", [](json& j) { j["specalmode5"][0]["bulls"] = 3000000000u; },
                    "/specalmode5/0/bulls: integer out of range"},
        BrokenAsset{"NegativeOutOfRange", [](json& j) { j["specalmode2"][0]["tag"] = -3000000000ll; },
                    "/specalmode2/0/tag: integer out of range"},
        BrokenAsset{"NumberAsBool", [](json& j) { j["specailmodeconfigs"][0]["ispast"] = 0; },
                    "/specailmodeconfigs/0/ispast: expected true or false"}),
    [](const testing::TestParamInfo<BrokenAsset>& info) { return info.param.name; });

TEST(DateManager, ReadsEveryColumnAndWritesItBack) {
    json j = SmallAsset();
    // A quote and a backslash both need escaping in JSON, so this name breaks the round trip if
    // ToText writes strings raw.
    j["stagetables"][1]["name"] = "quote \" and \\ backslash";
    const DateManager tables = DateManager::FromJson(j, FileName);
    EXPECT_EQ(tables.stagetables[1].name, "quote \" and \\ backslash");
    EXPECT_EQ(tables.stagetables[0].originalBullet, -1);
    EXPECT_EQ(tables.specalmode4[0].positionAndItem, "0,8;1,5|0,0");
    EXPECT_EQ(tables.specialstables[0].power, "2,3;8,10");

    const std::string text = tables.ToText();
    // Parses the written text again and compares whole tables, which goes beyond the few columns
    // checked by hand above.
    EXPECT_EQ(DateManager::FromJson(json::parse(text), FileName), tables);
    // One row per line, so the committed asset diffs row by row.
    EXPECT_NE(text.find("\n    {\"ID\": 2, \"name\": "), std::string::npos) << text;
}

// The leading decimal digit decides, not the thousands: 41 and 4001 both give Chaos. Digits 4 and
// 5 are crossed between mode and table, so 4001 reads table 5 and 5001 reads table 4. Zero, a
// negative ID or a leading 6 gives None and table 0.
TEST(DateManager, StageIdDigitPicksModeAndTable) {
    struct Case {
        int stageID;
        ChallengeMode mode;
        int table;
    };
    const Case cases[] = {
        {1001, ChallengeMode::ChoseHit, 1}, {1, ChallengeMode::ChoseHit, 1},
        {2001, ChallengeMode::Accurate, 2}, {3999, ChallengeMode::Continue, 3},
        {4001, ChallengeMode::Chaos, 5},    {41, ChallengeMode::Chaos, 5},
        {5001, ChallengeMode::Fort, 4},     {6001, ChallengeMode::None, 0},
        {0, ChallengeMode::None, 0},        {-1001, ChallengeMode::None, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateManager::ModeOf(c.stageID), c.mode) << c.stageID;
        EXPECT_EQ(DateManager::ModeTableOf(c.stageID), c.table) << c.stageID;
    }
}

TEST(DateManager, ModeRowLookupIsCrossedAndLastMatchWins) {
    json j = SmallAsset();
    // A Chaos stageID in the Fort table is not found: digit 4 reads table 5.
    j["specalmode4"][0]["ID"] = 4002;
    // A second row with ID 4001, differing in bulls (9 against 6), shows which duplicate the
    // lookup returns.
    j["specalmode5"].push_back(
        {{"ID", 4001}, {"speed", "0,1,1,2|0,1,1,2"}, {"tags", "1,3|2,1"}, {"bulls", 9}});
    const DateManager tables = DateManager::FromJson(j, FileName);

    // ASSERT stops the test here on null, before the next line dereferences the result.
    ASSERT_NE(tables.FindSpecalmode5(4001), nullptr);
    EXPECT_EQ(tables.FindSpecalmode5(4001)->bulls, 9);
    EXPECT_EQ(tables.FindSpecalmode4(5001), nullptr);
    // ID 4002 exists only in specalmode4, but its digit 4 sends the search to specalmode5, which
    // holds just 4001. ID 5001 does search specalmode4, whose single row was renumbered above, so
    // it fails too.
    EXPECT_FALSE(tables.HasModeRow(4002));
    EXPECT_FALSE(tables.HasModeRow(5001));
    EXPECT_TRUE(tables.HasModeRow(4001));
    EXPECT_TRUE(tables.HasModeRow(2001));
    EXPECT_FALSE(tables.HasModeRow(6001));
}

// Levels count from 0 here, so a row follows when level + 1 is a multiple of 5, and its index is
// (level + 1) / 5 - 1. Level 9 gives 10 / 5 - 1 = 1, level 499 gives 99, and level 3 gives -1 for
// no row.
TEST(DateManager, SpecialRowFollowsEveryFifthLevel) {
    const std::pair<int, int> cases[] = {{0, -1}, {3, -1}, {4, 0}, {5, -1}, {9, 1}, {14, 2}, {499, 99}};
    for (const auto& [level, row] : cases) EXPECT_EQ(DateManager::SpecialIndexAfter(level), row) << level;
}

// A throwaway assets folder holding one DateManager.json.
class DateManagerLoad : public testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test runs at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() /
               ("zan-datemanager-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root / "DataAssets");
        // The old root has to be saved before SetRoot replaces it, or TearDown would have nothing
        // to go back to.
        previous = engine::Resources::Root();
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        engine::Resources::SetRoot(previous);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything loads the file.
        std::ofstream(root / "DataAssets/DateManager.json", std::ios::binary) << text;
        // Without this a later load could be answered from the cache instead of the new text.
        engine::Resources::ClearCache();
    }

    std::filesystem::path root;
    std::filesystem::path previous;
};

TEST_F(DateManagerLoad, LoadingTwiceSharesTheTables) {
    Write(SmallAsset().dump());
    const auto first = DateManager::Load();
    ASSERT_NE(first, nullptr);
    // Compares the returned pointers, not the contents: the second load must hand out the same
    // tables.
    EXPECT_EQ(DateManager::Load(), first);
    EXPECT_EQ(first->stagetables.size(), 2u);
}

TEST_F(DateManagerLoad, FailureIsLoggedAndGivesNull) {
    json j = SmallAsset();
    j["stagetables"][1]["box"] = 3;
    Write(j.dump());
    // The capture has to exist before Load runs, because the error is only logged: Load returns
    // null and does not throw.
    engine::LogCapture log;
    EXPECT_EQ(DateManager::Load(), nullptr);
    EXPECT_TRUE(log.Contains("DataAssets/DateManager.json: /stagetables/1/box: expected a string"))
        << log.Text();

    // Mended, the next load succeeds.
    Write(SmallAsset().dump());
    EXPECT_NE(DateManager::Load(), nullptr);
}

}  // namespace
}  // namespace zantrope
