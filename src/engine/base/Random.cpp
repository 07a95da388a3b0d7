/*
 * Seeds, swaps and saves the random sequence that draws come from. Everything works through the
 * current pointer, so Use must select a sequence before Seed or Restore is meant to affect it.
 */
#include "engine/base/Random.h"

#include <cstddef>

#include <utility>

namespace engine {

namespace {
// Draws before any run starts; a run's sequence goes on from it.
RandomState unowned;
}  // namespace

RandomState* Random::current = &unowned;

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    current->seed = seed;
    uint64_t x = seed;
    // The four mixed words are distinct, so the state cannot be all zeros, where the generator
    // would be stuck.
    for (auto& s : current->s) s = SplitMix(x);
}

uint64_t Random::SeedValue() {
    return current->seed;
}

RandomState* Random::Use(RandomState* state) {
    return std::exchange(current, state ? state : &unowned);
}

Random::Snapshot Random::CurrentState() {
    const uint64_t* s = current->s;
    return {s[0], s[1], s[2], s[3]};
}

void Random::Restore(const Snapshot& s) {
    for (std::size_t i = 0; i < s.size(); ++i) current->s[i] = s[i];
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, as the span of two ints can exceed an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // The limit is a multiple of span. For span 10, only the top 6 of the 64-bit values are drawn
    // again.
    uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

}  // namespace engine
