/*
 * Tests for the level tables, in two halves that share the levels::CheckTables call, which returns
 * one line of text per fault. The first half loads the shipped DateManager.json, expects no
 * faults, checks the row counts and modes, and compares the file with what the level builder makes
 * from plan.json. The second half starts from a small hand-written set of tables that passes, then
 * damages a fresh copy in one way per case and looks for the expected line in the report. No state
 * is carried between tests, since each one builds its own tables.
 */
#include "game/state/DateManager.h"
#include "levels/LevelBuilder.h"
#include "levels/LevelChecker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace zantrope {
namespace {

// ZAN_SOURCE_DIR has to be defined as a string when this is compiled. The paths below add their
// own leading slash.
const std::string SourceDir = ZAN_SOURCE_DIR;

// Binary mode keeps line endings as they are on disk, which the exact text comparison below
// depends on. A file that cannot be opened gives an empty string, not an error here.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each fault ends in a newline and an empty list gives an empty string. Tests can therefore
// compare with "" and have a failure print every fault at once.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// If the asset is missing, ReadFile returns an empty string and the JSON parser throws on it, so
// the calling test fails instead of going on with empty tables.
DateManager ShippedAsset() {
    return DateManager::FromJson(
        nlohmann::json::parse(ReadFile(SourceDir + "/assets/DataAssets/DateManager.json")),
        "DataAssets/DateManager.json");
}

TEST(Levels, ShippedAssetPassesTheChecker) {
    const DateManager tables = ShippedAsset();
    EXPECT_EQ(Joined(levels::CheckTables(tables)), "");

    // The run reaches the completion panel at index 499 and reads one row ahead.
    EXPECT_EQ(tables.stagetables.size(), 501u);
    EXPECT_EQ(tables.specialstables.size(), 100u);
    // Rows are counted by chapter and modes are collected in a set, so repeats of a mode across
    // chapters count once.
    std::map<int, int> perChapter;
    std::set<ChallengeMode> modes;
    for (const Specailmodeconfig& row : tables.specailmodeconfigs) {
        ++perChapter[row.chapter];
        modes.insert(DateManager::ModeOf(row.stageID));
    }
    // A chapter with no rows never enters the map, so the count of 12 below cannot notice it; this
    // minimum does. Together they require at least 72 catalogue rows.
    EXPECT_GE(perChapter.size(), 6u);
    for (const auto& [chapter, count] : perChapter) EXPECT_EQ(count, 12) << "chapter " << chapter;
    EXPECT_EQ(modes.size(), 5u);
}

// Guards against editing the plan or the builder without regenerating the asset. EXPECT_TRUE on
// the comparison keeps a failure short, where EXPECT_EQ would print text from both files.
TEST(Levels, ShippedAssetIsTheToolsOutput) {
    const DateManager built = levels::BuildTablesFromFile(SourceDir + "/tools/levels/plan.json");
    // Compared as text: the file must be exactly what the tool writes, layout included.
    EXPECT_TRUE(built.ToText() == ReadFile(SourceDir + "/assets/DataAssets/DateManager.json"))
        << "assets/DataAssets/DateManager.json is stale: rebuild it with the levels_asset target";
}

// A tiny set of tables that passes, one row per table and kind of level.
DateManager Fixture() {
    // The rows are filled by position, so a field added or moved in a table struct shifts the
    // values here. Every fault case relies on these numbers: changing one can make a case report
    // something else or nothing.
    DateManager t;
    const std::string guns = "Shotgun,100";
    // A target is kind,count pairs joined by ";" with groups split by "|". "1,3;2,1" is one group
    // of three bottles of kind 1 and one of kind 2. The second row needs 5 hits, which its 4
    // bullets plus 2 bonus cover; with getBullet at 2 the total is 4 and the checker complains.
    t.stagetables = {
        {1, "Level 1", 0, 0, "", "1,3;2,1", -1, 4, "prop,1;gun,0;gun,0", 0, guns},
        {2, "Level 2", 1, 2, "", "0,0|3,2|0,0|1,1", 0, 4, "prop,1;gun,1;gun,1", 1, guns},
    };
    // In the second row each group lists kinds 1 to 5, and "5,0" is accepted: a kind may have a
    // count of zero but may not be left out.
    t.specialstables = {
        {1, 0, 0, "1,4", "6,7;10,11", 0, 1, "0", 0},
        {2, 1, 2, "1,2;2,2;3,2;4,1;5,0|1,1;2,1;3,1;4,1;5,1", "0,0;0,0", 0, 1, "0", 0},
        {3, 2, 0, "1,0", "0,0;0,0", 30, 2, "0,1,2", 3},
    };
    // The first digit of the second number, the stageID, selects the mode table. Digits 1 to 3
    // read the table of the same number, but 4 reads specalmode5 and 5 reads specalmode4. The
    // fourth number is the chapter, which must not go down from row to row.
    t.specailmodeconfigs = {
        {101, 1001, 1, 1, false}, {102, 2001, 2, 1, false}, {103, 3001, 3, 1, false},
        {201, 4001, 1, 2, false}, {202, 5001, 2, 2, false},
    };
    // Tags here are position,kind pairs, big wheel before "|" and small wheel after. The goal
    // "1,2" asks for two bottles of kind 1, and there is one on each wheel, so it is met only
    // while both are in play. Setting rotary to 1 leaves one.
    t.specalmode1 = {{1001, 2, "0,1;1,2;2,0|0,1", "0.2,0.5,2,4|-1,1,1,2", "1,2"}};
    t.specalmode2 = {{2001, "6,7;10,11", 5, 1}};
    t.specalmode3 = {{3001, 1, "0,1;1,3|0,0", "0.2,0.5,2,4|0.2,0.5,2,4"}};
    // Kind 8 is the fort bottle, and exactly one must sit on the big wheel. The two bottles of
    // kind 5 are gift bottles, matched by the two gifts in "1,0;0,1".
    t.specalmode4 = {{5001, 5, 30, 0, "1,0;0,1", "0,8;1,5;2,5;3,6|0,0"}};
    // Unlike specalmode1, tags here are kind,count pairs. The bottles need 7 hits and the last
    // value gives exactly 7 shots, so one fewer is a fault.
    t.specalmode5 = {{4001, "0.2,0.5,2,4|-1,1,1,2", "1,3;3,1|2,2", 7}};
    return t;
}

TEST(Levels, FixturePasses) {
    EXPECT_EQ(Joined(levels::CheckTables(Fixture())), "");
}

// Adding to INT_MAX in plain int overflows. Two such counts could wrap to -2 and look like nothing
// to throw, so the checker's sums must hold larger values.
TEST(Levels, HugeNumbersDoNotWrapIntoFaults) {
    DateManager tables = Fixture();
    tables.stagetables[0].getBullet = INT_MAX;
    tables.specalmode2[0].tag = INT_MAX;
    tables.specalmode2[0].misstag = INT_MAX;
    EXPECT_EQ(Joined(levels::CheckTables(tables)), "");
}

// One way to spoil the passing tables, with the complaint it must cause. The name becomes part of
// the test's name, so it must be unique and made of letters and digits.
struct Fault {
    const char* name;
    std::function<void(DateManager&)> breakIt;
    const char* report;  // a piece of the checker's line, starting with table/row/column
};

class LevelsChecker : public testing::TestWithParam<Fault> {};

// Only a substring is looked for, so a change may cause further faults without failing the case.
// On a miss the whole report is printed.
TEST_P(LevelsChecker, CatchesTheFault) {
    DateManager tables = Fixture();
    GetParam().breakIt(tables);
    const std::string report = Joined(levels::CheckTables(tables));
    EXPECT_NE(report.find(GetParam().report), std::string::npos) << report;
}

// Row numbers in the expected texts are zero-based indexes into the vectors, not IDs:
// "specailmodeconfigs/3" is the row with ID 201. For pushes, the pair shown is a corner of the
// power range, so "2,3;8,10" is reported at (2, 8), its smallest x and y.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelsChecker,
    testing::Values(
        Fault{"TooManyBottles", [](DateManager& t) { t.stagetables[0].target = "1,10;2,3"; },
              "stagetables/0/target: group 0: 13 bottles on the big wheel"},
        Fault{"KindOffTheClassicWheel", [](DateManager& t) { t.stagetables[0].target = "1,3;8,1"; },
              "stagetables/0/target: group 0: kind 8 is not a classic bottle"},
        Fault{"SmallWheelGroupMissing", [](DateManager& t) { t.stagetables[0].position = 2; },
              "stagetables/0/target: position 2 uses the small wheel but group 2 is missing"},
        Fault{"BossGroupMissing", [](DateManager& t) { t.stagetables[1].target = "3,2"; },
              "stagetables/1/target: group 1 for the big wheel is missing"},
        Fault{"CountsThatWrapTheSum",
              [](DateManager& t) { t.stagetables[0].target = "1,2147483647;2,2147483647;3,4|1,1|1,1|1,1"; },
              "stagetables/0/target: group 0: count \"2147483647\" is out of range"},
        Fault{"UnparsableTarget", [](DateManager& t) { t.stagetables[0].target = "1,3;1,1"; },
              "stagetables/0/target: group 0: kind 1 is written twice"},
        Fault{"CommaDecimalWeight", [](DateManager& t) { t.stagetables[0].box = "prop,0,5;gun,1;gun,1"; },
              "stagetables/0/box: weight 1 \"0,5\" is not a number"},
        Fault{"EightGuns",
              [](DateManager& t) { t.stagetables[0].gunRate = "a,1;b,1;c,1;d,1;e,1;f,1;g,1;h,1"; },
              "stagetables/0/gunRate: 8 entries"},
        Fault{"NoWeight", [](DateManager& t) { t.stagetables[0].box = "prop,0;gun,0;gun,0"; },
              "stagetables/0/box: the weights add up to nothing"},
        Fault{"TooFewBullets", [](DateManager& t) { t.stagetables[1].getBullet = 2; },
              "stagetables/1/getBullet: 2 bullets (+2 bonus) cannot break bottles that need 5 hits"},
        Fault{"SpecialRowMissing",
              [](DateManager& t) {
                  // Six classic rows are enough to reach special row 0, which the next line takes
                  // away.
                  t.stagetables.resize(6, t.stagetables[0]);
                  t.specialstables.clear();
              },
              "specialstables: 0 rows; the classic levels reach special row 0"},
        Fault{"ThrowOfOtherKind", [](DateManager& t) { t.specialstables[0].target = "2,4"; },
              "specialstables/0/target: throw group 0 needs kind 1"},
        Fault{"ThrowPowerShort", [](DateManager& t) { t.specialstables[0].power = "2,3"; },
              "specialstables/0/power: expected xmin,xmax;ymin,ymax"},
        // Too soft a push drops the bottle before it reaches the gun's line.
        Fault{"ThrowFallsShort", [](DateManager& t) { t.specialstables[0].power = "2,3;8,10"; },
              "specialstables/0/power: a push of (2, 8) crosses the middle at y -32.1"},
        Fault{"ThrowSailsOverTheTop", [](DateManager& t) { t.specalmode2[0].power = "4,7;10,20"; },
              "specalmode2/0/power: a push of (4, 20) crosses the middle at y 20.0"},
        Fault{"CrazyKindMissing", [](DateManager& t) { t.specialstables[1].target = "1,2;2,2;3,2;4,2"; },
              "specialstables/1/target: crazy group 0: kind 5 is missing"},
        Fault{"CrazyKindOutside",
              [](DateManager& t) { t.specialstables[1].target = "1,2;2,2;3,2;4,2;5,1;6,1"; },
              "specialstables/1/target: crazy group 0: kind 6 (only kinds 1 to 5)"},
        Fault{"CrazySmallGroupMissing",
              [](DateManager& t) { t.specialstables[1].target = "1,2;2,2;3,2;4,2;5,1"; },
              "specialstables/1/target: the small wheel is used but group 1 is missing"},
        Fault{"TooManyTargetKinds",
              [](DateManager& t) { t.specialstables[2].hittedItem = "0,1,2,3,4,5,6,7,8"; },
              "specialstables/2/hittedItem: 9 elements"},
        Fault{"NoWeaponCoefficient", [](DateManager& t) { t.specialstables[2].weaponCoefficient = 0; },
              "specialstables/2/weaponCoefficient: must be at least 1"},
        Fault{"StageIdNoMode", [](DateManager& t) { t.specailmodeconfigs[0].stageID = 6001; },
              "specailmodeconfigs/0/stageID: 6001 must start with a mode digit 1 to 5"},
        Fault{"StageIdNoRow", [](DateManager& t) { t.specailmodeconfigs[0].stageID = 1002; },
              "specailmodeconfigs/0/stageID: no row with ID 1002 in specalmode1"},
        // A Chaos row filed in the Fort table, as if digit 4 read table 4.
        Fault{"ChaosRowInFortTable",
              [](DateManager& t) {
                  // The catalogue still asks for 4001, which is looked up in specalmode5. With
                  // that table emptied, the same ID in specalmode4 must not satisfy it.
                  t.specalmode4[0].ID = 4001;
                  t.specalmode5.clear();
              },
              "specailmodeconfigs/3/stageID: no row with ID 4001 in specalmode5"},
        Fault{"ModeRowInWrongTable", [](DateManager& t) { t.specalmode4[0].ID = 4001; },
              "specalmode4/0/ID: 4001 does not select this table (its first digit reads table 5)"},
        Fault{"DuplicateModeRow", [](DateManager& t) { t.specalmode2.push_back(t.specalmode2[0]); },
              "specalmode2/1/ID: 2001 is also row 0"},
        Fault{"DuplicateCatalogueId", [](DateManager& t) { t.specailmodeconfigs[1].ID = 101; },
              "specailmodeconfigs/1/ID: 101 is also row 0"},
        Fault{"ChapterOutOfOrder", [](DateManager& t) { t.specailmodeconfigs[0].chapter = 2; },
              "specailmodeconfigs/0/chapter: 2 appears before chapter 1"},
        Fault{"ChoseHitNoBar", [](DateManager& t) { t.specalmode1[0].tags = "0,1;1,2"; },
              "specalmode1/0/tags: expected big wheel|small wheel"},
        Fault{"ChoseHitGoalShort", [](DateManager& t) { t.specalmode1[0].condition = "1,3"; },
              "specalmode1/0/condition: goal kind 1 needs 3 but the wheels in play carry 2"},
        Fault{"ChoseHitGoalOnUnusedWheel", [](DateManager& t) { t.specalmode1[0].rotary = 1; },
              "specalmode1/0/condition: goal kind 1 needs 2 but the wheels in play carry 1"},
        Fault{"ChoseHitGiftBottle", [](DateManager& t) { t.specalmode1[0].tags = "0,1;1,5|0,1"; },
              "specalmode1/0/tags: big wheel position 2: kind 5 is not allowed here"},
        Fault{"AccurateNothingThrown",
              [](DateManager& t) {
                  // Both counts go to zero, because either one alone would still supply bottles.
                  t.specalmode2[0].tag = 0;
                  t.specalmode2[0].misstag = 0;
              },
              "specalmode2/0/tag: no bottle to throw"},
        Fault{"ContinueShortSpeed", [](DateManager& t) { t.specalmode3[0].speed = "0.2,0.5,2|0.2,0.5,2,4"; },
              "specalmode3/0/speed: big wheel:"},
        Fault{"ContinueSpeedBackwards",
              [](DateManager& t) { t.specalmode3[0].speed = "0.5,0.2,2,4|0,0,0,0"; },
              "specalmode3/0/speed: big wheel: minSpeed is above maxSpeed"},
        Fault{"FortWithoutFort", [](DateManager& t) { t.specalmode4[0].positionAndItem = "0,1;1,5|0,0"; },
              "specalmode4/0/positionAndItem: no fort bottle"},
        Fault{"FortClockTooShort", [](DateManager& t) { t.specalmode4[0].time = 20; },
              "specalmode4/0/time: 20 s is too short for 5 hits on the fort bottle"},
        Fault{"TwoForts", [](DateManager& t) { t.specalmode4[0].positionAndItem = "0,8;1,8|0,0"; },
              "specalmode4/0/positionAndItem: 2 fort bottles"},
        Fault{"FortOnHiddenWheel", [](DateManager& t) { t.specalmode4[0].positionAndItem = "0,1|0,8"; },
              "specalmode4/0/positionAndItem: the fort bottle is on the small wheel"},
        Fault{"GiftOfNothing", [](DateManager& t) { t.specalmode4[0].boxRate = "1,0;2,1"; },
              "specalmode4/0/boxRate: gift 2 (2,1) gives nothing"},
        Fault{"MoreGiftBottlesThanGifts", [](DateManager& t) { t.specalmode4[0].boxRate = "1,0"; },
              "specalmode4/0/boxRate: 2 gift bottles but 1 gifts"},
        Fault{"ChaosCrowded", [](DateManager& t) { t.specalmode5[0].tags = "1,9;2,4|2,2"; },
              "specalmode5/0/tags: big wheel: 13 bottles"},
        Fault{"ChaosShortOfShots", [](DateManager& t) { t.specalmode5[0].bulls = 6; },
              "specalmode5/0/bulls: 6 shots cannot break bottles that need 7 hits"},
        Fault{"ChaosFortBottle", [](DateManager& t) { t.specalmode5[0].tags = "1,3;8,1|2,2"; },
              "specalmode5/0/tags: big wheel: kind 8 is not allowed here"}),
    [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace
}  // namespace zantrope
