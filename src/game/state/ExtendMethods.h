#pragma once

#include "engine/base/Random.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace zantrope {

// A 64-bit integer type spelt otherwise than int64_t (long long on some platforms).
template <typename T>
concept OtherInt64 = std::signed_integral<T> && sizeof(T) == 8 && !std::same_as<T, int64_t>;

// Small shared helpers of the game.
class ExtendMethods {
public:
    // The engine's one seeded source, so a seeded run shuffles the same way.
    static inline engine::Random rng{};

    // Calls the callback if one is set.
    static void Raise(const std::function<void()>& action) {
        if (action) action();
    }
    template <typename T, typename U>
    static void Raise(const std::function<void(T)>& action, U&& parameter) {
        if (action) action(std::forward<U>(parameter));
    }

    // Shuffles in place: each step swaps the last unshuffled item with a random one.
    template <typename List>
    static void Shuffle(List& list) {
        auto n = static_cast<int>(list.size());
        while (n > 1) {
            int k = rng.Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    // Short text for large numbers ("12K", "1,234K", "12M"). Whole divisions only.
    static std::string KiloFormat(int32_t num);
    // The 64-bit form goes up to "T" and writes 10 000 to 99 999 in full.
    static std::string KiloFormat(int64_t num);
    template <OtherInt64 T>
    static std::string KiloFormat(T num) {
        return KiloFormat(static_cast<int64_t>(num));
    }
};

}  // namespace zantrope
