/*
 * Produces random numbers from four shared words of state that Next advances. Seed fills them
 * through SplitMix, while CurrentState and Restore copy them out and back. Range draws from Next
 * until a value falls below its limit, so one call may use several draws.
 */
#include "engine/platform/Random.h"

namespace engine {

uint64_t Random::state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
uint64_t Random::seedValue = 0;

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    seedValue = seed;
    uint64_t x = seed;
    for (auto& s : state) s = SplitMix(x);
}

uint64_t Random::SeedValue() {
    return seedValue;
}

Random::State Random::CurrentState() {
    return {state[0], state[1], state[2], state[3]};
}

void Random::Restore(const State& s) {
    for (size_t i = 0; i < s.size(); ++i) state[i] = s[i];
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting, because the distance between two ints can exceed an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // With span 10, UINT64_MAX % 10 is 5, so the top six draws are rejected.
    uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

}  // namespace engine
