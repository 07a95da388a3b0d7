#include "kestrix/features/Jsoner.h"

#include <algorithm>
#include <cctype>

namespace Kestrix {

bool Jsoner::ValidKey(std::string_view key, const char* tag) {
    bool blank = std::all_of(key.begin(), key.end(),
                             [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    if (blank) engine::Log::Error("[{}] Invalid key \"{}\"!", tag, key);
    return !blank;
}

bool Jsoner::Store(std::string_view key, std::string text) {
    auto& prefs = engine::Prefs::Current();
    prefs.SetString(key, std::move(text));
    // A failed commit keeps the write pending for a retry; it is not reported as saved.
    if (!prefs.Save()) {
        engine::Log::Error("[SaveData] Key \"{}\" could not be written to the store yet", key);
        return false;
    }
    engine::Log::Info("Data has been saved!");
    return true;
}

}  // namespace Kestrix
