#pragma once

#include <array>
#include <cstdint>

namespace engine {

// The one random source: every random draw of the game goes through it, so a
// seeded run repeats exactly. Its arithmetic is our own, so sequences are the same
// on every platform and standard library.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t SeedValue();
    // Where the sequence stands, to go on from the same place later (a recorded run's start).
    using State = std::array<uint64_t, 4>;
    static State CurrentState();
    static void Restore(const State& s);
    // Whole number in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Number in [min, max].
    static float Range(float min, float max) { return min + (max - min) * Value(); }
    // Number in [0, 1].
    static float Value() {
        return static_cast<float>((Next() >> 40) / static_cast<double>((1ull << 24) - 1));
    }
    // xoshiro256**. Inline: evolution loops draw hundreds of thousands of numbers a frame.
    static uint64_t Next() {
        uint64_t result = Rotl(state[1] * 5, 7) * 9;
        uint64_t t = state[1] << 17;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= t;
        state[3] = Rotl(state[3], 45);
        return result;
    }

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    static uint64_t state[4];
    static uint64_t seedValue;
};

}  // namespace engine
