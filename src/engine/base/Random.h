#pragma once

#include <array>
#include <cstdint>

namespace engine {

// One random sequence: where it stands and the seed it began from.
struct RandomState {
    uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
    uint64_t seed = 0;
};

// The one random source: every random draw of the game goes through it, so a
// seeded run repeats exactly. Its arithmetic is our own, so sequences are the same
// on every platform and standard library.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t SeedValue();
    // Where the sequence stands, to go on from the same place later (a recorded run's start).
    using Snapshot = std::array<uint64_t, 4>;
    static Snapshot CurrentState();
    static void Restore(const Snapshot& s);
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
        uint64_t* state = current->s;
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

    // The sequence draws come from: the current run's (the run points it there).
    static RandomState& State() { return *current; }
    // Returns the sequence used until now.
    static RandomState* Use(RandomState* state);

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    static RandomState* current;
};

}  // namespace engine
