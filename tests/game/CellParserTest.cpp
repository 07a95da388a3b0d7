/*
 * Feeds short texts to the parsers of data table cells and checks both the values read and the
 * messages of the DataError thrown for bad input. Rejections go through ExpectRejected, which
 * looks for a fragment of the message, so rewording a parser's message can fail these tests. The
 * fragments number groups from 0, but entries, pairs, ranges and positions from 1.
 */
#include "engine/data/DataError.h"
#include "game/arena/BonusLevelCells.h"
#include "game/arena/TargetCell.h"
#include "game/challenge/ChallengeCells.h"
#include "game/classic/GiftCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zantrope {
namespace {

// A malformed cell and a piece of the message that must tell what is wrong.
struct Malformed {
    const char* text;
    const char* message;
};

// Passes when parse throws a DataError whose text contains the fragment. Failures are recorded
// without stopping, so the other cases in a table still run; an exception of another type is not
// caught here.
void ExpectRejected(const std::function<void(std::string_view)>& parse, const Malformed& m) {
    try {
        parse(m.text);
        ADD_FAILURE() << "accepted \"" << m.text << "\"";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(m.message), std::string::npos)
            << "\"" << m.text << "\" gave: " << e.what();
    }
}

// Spaces around a weight are dropped, the text before the comma may be empty, and whatever follows
// the third entry is not read, so "ignored" does no harm without a comma.
TEST(CellBox, ReadsTheTextAfterTheFirstComma) {
    EXPECT_EQ(ParseBoxCell("prop,1;gun,0;gun,0").weights, (std::array<float, 3>{1, 0, 0}));
    EXPECT_EQ(ParseBoxCell(" a , 0.5 ;b,.25;c,2;ignored").weights, (std::array<float, 3>{0.5f, 0.25f, 2}));
    EXPECT_EQ(ParseBoxCell(",0;,1;,1").weights, (std::array<float, 3>{0, 1, 1}));
}

// An empty cell counts as one empty entry, hence "1 entries". The split is at the first comma, so
// "prop,0,5" yields the weight text "0,5", which is refused, as is the exponent form "1e2".
TEST(CellBox, RejectsWhatTheGiftDrawCannotRead) {
    const Malformed cases[] = {
        {"prop,1;gun,1", "2 entries"},
        {"", "1 entries"},
        {"prop,1;gun;gun,1", "entry 2 \"gun\" has no \",\""},
        {"prop,0,5;gun,1;gun,1", "weight 1 \"0,5\" is not a number"},
        {"prop,x;gun,1;gun,1", "weight 1"},
        {"prop,1e2;gun,1;gun,1", "weight 1"},
        {"prop,1;gun,;gun,1", "weight 2"},
    };
    for (const Malformed& m : cases) ExpectRejected([](std::string_view t) { ParseBoxCell(t); }, m);
}

// Weights are divided by 100, so 25 becomes 0.25. entries holds how many guns were written, and
// the places after them stay 0.
TEST(CellGunRate, PercentagesBecomeFractionsAndMissingGunsWeighNothing) {
    const GunRateCell one = ParseGunRateCell("Shotgun,100");
    EXPECT_EQ(one.entries, 1);
    EXPECT_EQ(one.weights, (std::array<float, 7>{1, 0, 0, 0, 0, 0, 0}));
    const GunRateCell seven = ParseGunRateCell("a,10;b,20;c,5;d,5;e,10;f,25;g,25");
    EXPECT_EQ(seven.entries, 7);
    EXPECT_FLOAT_EQ(seven.weights[6], 0.25f);
}

// The empty cell fails as a first entry without a usable weight, not as a cell with no guns.
TEST(CellGunRate, RejectsMoreThanSevenGunsAndBadWeights) {
    const Malformed cases[] = {
        {"a,1;b,1;c,1;d,1;e,1;f,1;g,1;h,1", "8 entries; at most 7"},
        {"Shotgun,50;AwmGun", "entry 2 \"AwmGun\" has no \",\""},
        {"Shotgun,50%", "weight 1"},
        {"", "entry 1"},
    };
    for (const Malformed& m : cases) ExpectRejected([](std::string_view t) { ParseGunRateCell(t); }, m);
}

// A bar separates groups and each pair is kind, then count. The first group totals 1 + 3 + 2 = 6,
// and a kind that is not listed, such as 7, has count 0.
TEST(CellTarget, GroupsKeepTheWrittenOrder) {
    const TargetCell cell = ParseTargetCell("3,1;1,3;2,2| 5 , 1 |0,0");
    ASSERT_EQ(cell.groups.size(), 3u);
    EXPECT_EQ(cell.groups[0].pairs, (std::vector<std::pair<int, int>>{{3, 1}, {1, 3}, {2, 2}}));
    EXPECT_EQ(cell.groups[0].Total(), 6);
    EXPECT_EQ(cell.groups[0].CountOf(2), 2);
    EXPECT_EQ(cell.groups[0].CountOf(7), 0);
    EXPECT_EQ(cell.groups[1].pairs, (std::vector<std::pair<int, int>>{{5, 1}}));
    EXPECT_EQ(cell.groups[2].Total(), 0);
}

// Empty parts are errors here: a trailing semicolon makes an empty second pair, and two bars in a
// row make an empty group. A kind may appear once in a group, and a count must lie between 0 and
// 99.
TEST(CellTarget, RejectsMalformedGroups) {
    const Malformed cases[] = {
        {"1,3;1,2", "group 0: kind 1 is written twice"},
        {"1,3;", "group 0: pair 2 \"\" is not kind,count"},
        {"1,3||2,1", "group 1: pair 1"},
        {"1;2", "pair 1 \"1\" is not kind,count"},
        {"1,2,3", "pair 1 \"1,2,3\""},
        {"1,a", "count \"a\" is not an integer"},
        {"1.5,2", "kind \"1.5\" is not an integer"},
        {"1,99999999999", "out of range"},
        // A wheel holds a dozen; counts this large only serve to wrap the sums.
        {"1,2147483647;2,2147483647;3,4", "group 0: count \"2147483647\" is out of range (0 to 99)"},
        {"1,100", "count \"100\" is out of range (0 to 99)"},
        {"1,-1", "count \"-1\" is out of range (0 to 99)"},
    };
    for (const Malformed& m : cases) ExpectRejected([](std::string_view t) { ParseTargetCell(t); }, m);
}

// The order is xmin, xmax, ymin, ymax. A third number within a range and a third range are both
// skipped.
TEST(CellPower, ReadsTwoRangesAndIgnoresTheRest) {
    EXPECT_EQ(ParsePowerCell("2,3;8,10"), (PowerCell{2, 3, 8, 10}));
    EXPECT_EQ(ParsePowerCell("-1.5,2.25,9;8,10;1,1"), (PowerCell{-1.5f, 2.25f, 8, 10}));
}

TEST(CellPower, RejectsMissingParts) {
    const Malformed cases[] = {
        {"2,3", "xmin,xmax;ymin,ymax"},
        {"2;8,10", "range 1 \"2\" needs two numbers"},
        {"2,3;8", "range 2"},
        {"2,x;8,10", "xmax \"x\""},
    };
    for (const Malformed& m : cases) ExpectRejected([](std::string_view t) { ParsePowerCell(t); }, m);
}

// The result is the number of commas plus one, and the elements themselves are not judged. Even an
// empty text therefore counts as 1, and nine elements are refused.
TEST(CellHittedItem, CountsElementsUpToEight) {
    EXPECT_EQ(ParseHittedItemCount("0"), 1);
    EXPECT_EQ(ParseHittedItemCount(""), 1);
    EXPECT_EQ(ParseHittedItemCount("a,b,c,d"), 4);
    EXPECT_EQ(ParseHittedItemCount("0,1,2,3,4,5,6,7"), 8);
    ExpectRejected([](std::string_view t) { ParseHittedItemCount(t); }, {"0,1,2,3,4,5,6,7,8", "9 elements"});
}

// The flag says whether a second wheel is expected. Without it the small group keeps its default
// values, and a fifth number in the big group is skipped.
TEST(CellSpeed, SmallGroupReadOnlyWhenAskedFor) {
    const SpeedCell two = ParseSpeedCell("0.2,0.5,2,4|-1,1,1.5,3", true);
    EXPECT_EQ(two.big, (WheelSpeed{0.2f, 0.5f, 2, 4}));
    EXPECT_EQ(two.small, (WheelSpeed{-1, 1, 1.5f, 3}));
    // One wheel: the small group is never read, so it need not parse.
    EXPECT_EQ(ParseSpeedCell("0.2,0.5,2,4,9|junk", false).small, WheelSpeed{});
}

// With the flag set, the bar and four numbers on both sides are required, and the message names
// the wheel at fault.
TEST(CellSpeed, RejectsMissingBarAndShortGroups) {
    const Malformed cases[] = {
        {"0.2,0.5,2,4", "no \"|\""},
        {"0.2,0.5,2|0.2,0.5,2,4", "big wheel: \"0.2,0.5,2\" needs"},
        {"0.2,0.5,2,4|0.2,0.5", "small wheel"},
        {"0.2,0.5,2,4|0.2,0.5,a,4", "small wheel: minTime \"a\""},
    };
    for (const Malformed& m : cases) ExpectRejected([](std::string_view t) { ParseSpeedCell(t, true); }, m);
}

// The text before the comma is not checked, so "x,0" gives kind 0. With the flag off the small
// list stays empty.
TEST(CellPositions, OnlyTheKindAfterTheFirstCommaIsRead) {
    const PositionsCell cell = ParsePositionsCell("0,1;x,0;2,4|0,2;1,8", true);
    EXPECT_EQ(cell.big, (std::vector<int>{1, 0, 4}));
    EXPECT_EQ(cell.small, (std::vector<int>{2, 8}));
    EXPECT_TRUE(ParsePositionsCell("0,1|", false).small.empty());
}

// Everything after the first comma must be one integer, so "0,1,2" fails on the kind text "1,2". A
// bar with nothing behind it is an empty first position, not an empty list.
TEST(CellPositions, RejectsMalformedLists) {
    const Malformed cases[] = {
        {"0,1;1,2", "no \"|\""},
        {"0,1|", "small wheel: position 1 \"\" has no \",\""},
        {"0,1;3|0,1", "big wheel: position 2 \"3\" has no \",\""},
        {"0,a|0,1", "position 1 kind \"a\""},
        {"0,1,2|0,1", "position 1 kind \"1,2\""},
    };
    for (const Malformed& m : cases)
        ExpectRejected([](std::string_view t) { ParsePositionsCell(t, true); }, m);
}

// Empty entries are skipped here, unlike in ParseTargetCell, so "3,2;;4,1;" gives two goals and an
// empty cell gives none.
TEST(CellCondition, DropsEmptyEntriesAndKeepsOrder) {
    EXPECT_EQ(ParseConditionCell("3,2").goals, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(ParseConditionCell("3,2;;4,1;").goals, (std::vector<std::pair<int, int>>{{3, 2}, {4, 1}}));
    EXPECT_TRUE(ParseConditionCell("").goals.empty());
}

// Repeated kinds and counts outside 0 to 99 are refused, as they are in target cells.
TEST(CellCondition, RejectsRepeatedKindsAndBadEntries) {
    const Malformed cases[] = {
        {"3,2;3,1", "kind 3 is written twice"},
        {"3", "entry \"3\" is not kind,count"},
        {"3,2,1", "entry \"3,2,1\""},
        {"3,two", "count \"two\""},
        {"3,2147483647", "count \"2147483647\" is out of range (0 to 99)"},
    };
    for (const Malformed& m : cases) ExpectRejected([](std::string_view t) { ParseConditionCell(t); }, m);
}

// The same type may come up more than once: {0, 1} and {0, 2} both stay, in the written order.
// Empty entries are skipped.
TEST(CellBoxRate, GiftsInOpeningOrder) {
    EXPECT_EQ(ParseBoxRateCell("1,0;0,1;;0,2;").gifts, (std::vector<FortGift>{{1, 0}, {0, 1}, {0, 2}}));
    EXPECT_TRUE(ParseBoxRateCell("").gifts.empty());
    ExpectRejected([](std::string_view t) { ParseBoxRateCell(t); },
                   {"1,0;1", "entry \"1\" is not type,number"});
    ExpectRejected([](std::string_view t) { ParseBoxRateCell(t); }, {"gun,1", "type \"gun\""});
}

// The big wheel's pairs stand before the bar and the small wheel's after it, and both are
// required. The big total is 3 + 2 = 5. A repeated kind is refused within one wheel's group.
TEST(CellChaosTags, TwoRandomSlotGroups) {
    const ChaosTagsCell cell = ParseChaosTagsCell("1,3;2,2|3,1");
    EXPECT_EQ(cell.big.Total(), 5);
    EXPECT_EQ(cell.small.pairs, (std::vector<std::pair<int, int>>{{3, 1}}));
    const Malformed cases[] = {
        {"1,3", "no \"|\""},
        {"1,3|", "small wheel: pair 1"},
        {"1,3;1,1|2,1", "big wheel: kind 1 is written twice"},
    };
    for (const Malformed& m : cases) ExpectRejected([](std::string_view t) { ParseChaosTagsCell(t); }, m);
}

}  // namespace
}  // namespace zantrope
