#pragma once

#include <string_view>

namespace engine {

class Prefs;

// Reading a player's setting back from the store. A value of the wrong kind or out of its
// range (a hand-edited or damaged store) is not used as it stands: one warning names the key,
// what it held and what is used instead.
class SettingValue {
public:
    // A number from 0 to 1 (a whole 0 or 1 counts): out of range is clamped, not a number falls back.
    static float Fraction(const Prefs& prefs, std::string_view key, float fallback);
    // 0 or 1.
    static bool Flag(const Prefs& prefs, std::string_view key, bool fallback);
    // A whole number from `min` to `max`.
    static int Whole(const Prefs& prefs, std::string_view key, int min, int max, int fallback);
};

}  // namespace engine
