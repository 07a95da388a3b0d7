/*
 * Checks that a seed fixes the sequence and that draws keep their bounds, the upper one being
 * excluded for ints but allowed for floats.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Random;

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    auto draw = [] {
        std::vector<int> out;
        for (int i = 0; i < 100; ++i) out.push_back(Random::Range(-3, 4));
        return out;
    };
    Random::Seed(42);
    auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);

    for (int v : first) {
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
}
