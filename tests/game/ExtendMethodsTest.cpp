/*
 * Checks two helpers: KiloFormat, which shortens large numbers for display with different steps
 * for 32-bit and 64-bit values, and Shuffle, which draws from the engine's seeded random source.
 */
#include "engine/base/Random.h"
#include "game/state/ExtendMethods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

using zantrope::ExtendMethods;

namespace {

// Grouped digits up to 9,999, then K from 10,000 and M from 10,000,000. The rest is cut off, not
// rounded: 99999 gives 99K. Negative numbers are never shortened.
TEST(KiloFormat, ThirtyTwoBitSteps) {
    struct Case {
        int32_t num;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {9999, "9,999"},
        {10000, "10K"},
        {12345, "12K"},
        {99999, "99K"},
        {100000, "100K"},
        {1234567, "1,234K"},
        {9999999, "9,999K"},
        {10000000, "10M"},
        {12345678, "12M"},
        {99999999, "99M"},
        {100000000, "100M"},
        {std::numeric_limits<int32_t>::max(), "2,147M"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<int32_t>::min(), "-2,147,483,648"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtendMethods::KiloFormat(c.num), c.text) << c.num;
}

// K starts later here, at 100,000, so 12345 stays "12,345" where the 32-bit form gives "12K". M
// starts at 10,000,000, B at 10,000,000,000 and T a thousand times higher.
TEST(KiloFormat, SixtyFourBitSteps) {
    struct Case {
        int64_t num;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {12345, "12,345"},
        {99999, "99,999"},
        {100000, "100K"},
        {9999999, "9,999K"},
        {10000000, "10M"},
        {99999999, "99M"},
        {100000000, "100M"},
        {9999999999, "9,999M"},
        {10000000000, "10B"},
        {99999999999, "99B"},
        {100000000000, "100B"},
        {9999999999999, "9,999B"},
        {10000000000000, "10T"},
        {99999999999999, "99T"},
        {100000000000000, "100T"},
        {std::numeric_limits<int64_t>::max(), "9,223,372T"},
        {-12345, "-12,345"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtendMethods::KiloFormat(c.num), c.text) << c.num;
    // Any 64-bit spelling takes the 64-bit table.
    EXPECT_EQ(ExtendMethods::KiloFormat(12345LL), "12,345");
    // long and long long are distinct types even where both have 64 bits, so each needs its own
    // check.
    EXPECT_EQ(ExtendMethods::KiloFormat(12345L), "12,345");
}

TEST(Shuffle, SeededShuffleIsARepeatablePermutation) {
    std::vector<int> original(20);
    std::iota(original.begin(), original.end(), 0);

    engine::Random::Seed(42);
    std::vector<int> first = original;
    ExtendMethods::Shuffle(first);
    // The fixed seed makes this outcome the same on every run, so the check can't fail by chance.
    EXPECT_NE(first, original);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), original.begin()));

    engine::Random::Seed(42);
    std::vector<int> again = original;
    ExtendMethods::Shuffle(again);
    EXPECT_EQ(again, first);

    engine::Random::Seed(43);
    std::vector<int> other = original;
    ExtendMethods::Shuffle(other);
    EXPECT_NE(other, first);

    // Nothing to swap: no draw is taken, so later draws stay in step.
    engine::Random::Seed(7);
    std::vector<int> none, one{5};
    ExtendMethods::Shuffle(none);
    ExtendMethods::Shuffle(one);
    // If either call above had drawn a number, this would be a later value than the first one
    // after reseeding with 7.
    uint64_t next = engine::Random::Next();
    engine::Random::Seed(7);
    EXPECT_EQ(engine::Random::Next(), next);
    EXPECT_EQ(one, std::vector<int>{5});
}

}  // namespace
