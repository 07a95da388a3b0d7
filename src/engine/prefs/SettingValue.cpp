/*
 * Reads settings and checks their type and range before use. A missing key gives the fallback
 * silently, while an unusable value is logged with what the key holds. IntOf and FloatOf detect
 * the stored type by passing Prefs a fallback that stands for "no such value", and Describe tries
 * them in turn to word the warning.
 */
#include "engine/prefs/SettingValue.h"

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine {
namespace {

// Stands for "absent or not an int", so a stored INT_MIN cannot be told from a missing value.
constexpr int kNoInt = INT_MIN;

std::optional<int> IntOf(const Prefs& prefs, std::string_view key) {
    int v = prefs.GetInt(key, kNoInt);
    if (v != kNoInt) return v;
    return std::nullopt;
}

std::optional<float> FloatOf(const Prefs& prefs, std::string_view key) {
    // NaN never equals itself, so the result is tested with isnan, not compared.
    float v = prefs.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (!std::isnan(v)) return v;
    return std::nullopt;
}

// What the key holds, for the message.
std::string Describe(const Prefs& prefs, std::string_view key) {
    if (auto i = IntOf(prefs, key)) return std::to_string(*i);
    if (auto f = FloatOf(prefs, key)) return fmt::format("{}", *f);
    if (std::isnan(prefs.GetFloat(key, 0))) return "nan";  // a stored float that is not a number
    return fmt::format("the text \"{}\"", prefs.GetString(key));
}

}  // namespace

float SettingValue::Fraction(const Prefs& prefs, std::string_view key, float fallback) {
    if (!prefs.HasKey(key)) return fallback;
    std::optional<float> v = FloatOf(prefs, key);
    // Prefs does not convert between types, so a stored int 1 is fetched separately and becomes
    // 1.0.
    if (!v)
        if (auto i = IntOf(prefs, key)) v = static_cast<float>(*i);
    // 1.5 is clamped to 1, but infinity is not finite and takes the fallback, as text does.
    if (v && std::isfinite(*v)) {
        if (*v >= 0 && *v <= 1) return *v;
        float clamped = std::clamp(*v, 0.0f, 1.0f);
        Log::Warning("setting \"{}\" holds {}, beyond 0 to 1; using {}", key, *v, clamped);
        return clamped;
    }
    Log::Warning("setting \"{}\" holds {}, not a number from 0 to 1; using {}", key, Describe(prefs, key),
                 fallback);
    return fallback;
}

bool SettingValue::Flag(const Prefs& prefs, std::string_view key, bool fallback) {
    if (!prefs.HasKey(key)) return fallback;
    // Other ints, such as 2, are rejected rather than taken as true.
    if (auto i = IntOf(prefs, key); i && (*i == 0 || *i == 1)) return *i == 1;
    Log::Warning("setting \"{}\" holds {}, not 0 or 1; using {}", key, Describe(prefs, key),
                 fallback ? 1 : 0);
    return fallback;
}

int SettingValue::Whole(const Prefs& prefs, std::string_view key, int min, int max, int fallback) {
    if (!prefs.HasKey(key)) return fallback;
    if (auto i = IntOf(prefs, key); i && *i >= min && *i <= max) return *i;
    Log::Warning("setting \"{}\" holds {}, not a whole number from {} to {}; using {}", key,
                 Describe(prefs, key), min, max, fallback);
    return fallback;
}

}  // namespace engine
