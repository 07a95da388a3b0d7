#pragma once

#include "kestrix/localization/Language.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

namespace Kestrix {

// Localization by aliases: a language file maps aliases to texts, and a text is
// localized by replacing every alias in it, again and again, so that alias texts
// may hold aliases too. Files: "Localization/<Language>.xml" under the assets, at
// any depth, with <string name="alias">text</string> elements.
class Localization {
public:
    static std::unordered_map<std::string, std::string> aliasDictionary;
    static std::vector<std::string> aliasKeys;  // longest first
    static Language currentLanguage;

    static constexpr int maxNumberOfIterations = 100;
    static constexpr Language defaultLanguage = Language::English;
    static constexpr const char* debugLanguageKey = "[Localization] Debug Language";
    static bool isLanguageLoaded() { return currentLanguage != Language::Unknown; }

    static void LoadLanguage(Language language);
    // By the language's name ("French"); an unknown name is logged and loads nothing.
    static bool LoadLanguage(std::string_view name);
    static void LoadLanguageSystem();
    // Where the device's language comes from; tests and the app may replace it.
    static std::function<Language()> systemLanguage;

    static std::string GetLocalizedString(const std::string& rawString, bool useSpecialCharacters = true,
                                          const engine::GameObject* context = nullptr);

    // Forgets the loaded language.
    static void Unload();
};

}  // namespace Kestrix
