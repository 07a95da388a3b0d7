#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The languages a device can report. Their names ("English", "ChineseSimplified")
// are what language files and the --lang flag use.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Serbian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

std::string_view LanguageName(SystemLanguage language);

// The language with this name, ignoring case; none for an unknown name or "Unknown".
std::optional<SystemLanguage> LanguageFromName(std::string_view name);

// A locale's language code ("pt", "zh") and country or script ("BR", "TW", "Hant").
// The "C" and "POSIX" locales speak English.
SystemLanguage LanguageFromLocale(std::string_view language, std::string_view country);

// The device's language: the override if one is set, else the user's first preferred
// locale (Unknown for a language not listed here); English when the platform reports none.
SystemLanguage GetSystemLanguage();

// Replaces what the platform reports (the --lang flag, tests); none restores it.
void SetSystemLanguageOverride(std::optional<SystemLanguage> language);

// The language the screen's words are in, for the fonts and the text layout: the one set
// (the words the game loaded, which a player may pick apart from the device's), else the
// device's.
SystemLanguage ShownLanguage();
void SetShownLanguage(std::optional<SystemLanguage> language);

}  // namespace engine
