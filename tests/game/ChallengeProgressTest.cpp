/*
 * Checks how the level after a stage is found in a catalogue, and under which keys progress is
 * saved. The lookup runs as a table of small catalogues and needs no store; the key test writes
 * through ChallengeProgress and reads the raw values back through PlayerSaver.
 */
#include "engine/prefs/Prefs.h"
#include "game/challenge/ChallengeProgress.h"
#include "game/state/PlayerSaver.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace zantrope;

namespace {

struct NextCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* name;
    std::vector<Specailmodeconfig> catalogue;
    int stageID;
    std::optional<int> nextID;  // empty: no next level
};

class NextRowTest : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextRowTest, FollowsTheLastRowOfTheStage) {
    const NextCase& c = GetParam();
    const Specailmodeconfig* next = ChallengeProgress::NextRow(c.catalogue, c.stageID);
    if (!c.nextID) {
        EXPECT_EQ(next, nullptr);
    } else {
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->ID, *c.nextID);
    }
}

// In SharedStage, stage 1101 stands at IDs 1 and 3; the search goes on from the later one and
// gives 4, not 2.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, NextRowTest,
    ::testing::Values(NextCase{"Middle", {{1, 1101}, {2, 2101}, {3, 3101}}, 2101, 3},
                      NextCase{"LastRow", {{1, 1101}, {2, 2101}}, 2101, std::nullopt},
                      // Two rows of one stage: the level after them follows the later one.
                      NextCase{"SharedStage", {{1, 1101}, {2, 2101}, {3, 1101}, {4, 4101}}, 1101, 4},
                      NextCase{"SharedStageAtTheEnd", {{1, 1101}, {2, 2101}, {3, 1101}}, 1101, std::nullopt},
                      NextCase{"UnknownStage", {{1, 1101}}, 9999, std::nullopt},
                      NextCase{"EmptyCatalogue", {}, 1101, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChallengeProgressKeys, AreTheSavedKeysTheRestOfTheGameReads) {
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    EXPECT_EQ(ChallengeProgress::PassedKey(12), "12");
    EXPECT_EQ(ChallengeProgress::UnlockKey(12), "12isUnlock");
    EXPECT_EQ(ChallengeProgress::LoseKey(1203), "1203Lose");
    // Passed and unlocked are separate marks: 12 is passed without being unlocked, and 13 the
    // other way round.
    ChallengeProgress::MarkPassed(12);
    ChallengeProgress::MarkUnlocked(13);
    EXPECT_TRUE(ChallengeProgress::IsPassed(12));
    EXPECT_FALSE(ChallengeProgress::IsPassed(13));
    EXPECT_TRUE(ChallengeProgress::IsUnlocked(13));
    EXPECT_FALSE(ChallengeProgress::IsUnlocked(12));
    // Stored as the integer 1, as every bool of the store.
    EXPECT_EQ(PlayerSaver::GetInt("12"), 1);
    EXPECT_EQ(PlayerSaver::GetInt("13isUnlock"), 1);
    // Removes the in-memory store, so later tests do not find these marks.
    engine::Prefs::SetCurrent(nullptr);
}

}  // namespace
