#pragma once

#include "engine/base/SystemLanguage.h"
#include "engine/ui/TextTarget.h"

#include <string>
#include <string_view>

namespace zantrope {

// Text keys to the player's words. The first lookup loads "Localisation/<Language>"
// (the device's language, else English): XML whose `string` elements, at any depth,
// map their `name` to their inner text. Later lookups only read the table.
class Localisation {
public:
    static inline engine::SystemLanguage CurrentLanguage = engine::SystemLanguage::English;
    static inline bool IsLanguageLoaded = false;

    static void DetectLanguage();
    // Loads the table. A failure is logged and leaves IsLanguageLoaded false, so the
    // next lookup tries again.
    static void LoadLanguage();
    // The text of the key, or "^" + key when there is none (the caret shows on screen).
    static std::string GetString(std::string_view SearchString);
    // Replaces a text that holds a key by the key's text; an unknown key stays as it is.
    static void SetStringToUIText(engine::TextTarget& sourceText);
    static void SetStringTo3DText(engine::TextTarget& sourceText);

    // Forgets the table so that the next lookup loads again (tests; a new assets root).
    static void Unload();
};

}  // namespace zantrope
