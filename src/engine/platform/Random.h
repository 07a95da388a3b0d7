#pragma once

#include <cstdint>

namespace engine {

// The one random source: every random draw of the game goes through it, so a
// seeded run repeats exactly. Its arithmetic is our own, so sequences are the same
// on every platform and standard library.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t SeedValue();
    // Whole number in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Number in [min, max].
    static float Range(float min, float max);
    // Number in [0, 1].
    static float Value();
    static uint64_t Next();

private:
    static uint64_t state[4];
    static uint64_t seedValue;
};

}  // namespace engine
