/*
 * Works out which language the user has and converts between languages, their names and locale
 * codes. GetSystemLanguage returns the override if one is set, and otherwise maps the platform's
 * first preferred locale through LanguageFromLocale. ShownLanguage puts a second, separate setting
 * in front of that result. Both settings are plain globals without a lock.
 */
#include "engine/base/SystemLanguage.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

using enum SystemLanguage;

// The array size is written out, so a new language needs the count raised along with its row.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 44> kNames{{
    {Afrikaans, "Afrikaans"},
    {Arabic, "Arabic"},
    {Basque, "Basque"},
    {Belarusian, "Belarusian"},
    {Bulgarian, "Bulgarian"},
    {Catalan, "Catalan"},
    {ChineseSimplified, "ChineseSimplified"},
    {ChineseTraditional, "ChineseTraditional"},
    {Croatian, "Croatian"},
    {Czech, "Czech"},
    {Danish, "Danish"},
    {Dutch, "Dutch"},
    {English, "English"},
    {Estonian, "Estonian"},
    {Faroese, "Faroese"},
    {Finnish, "Finnish"},
    {French, "French"},
    {German, "German"},
    {Greek, "Greek"},
    {Hebrew, "Hebrew"},
    {Hindi, "Hindi"},
    {Hungarian, "Hungarian"},
    {Icelandic, "Icelandic"},
    {Indonesian, "Indonesian"},
    {Italian, "Italian"},
    {Japanese, "Japanese"},
    {Korean, "Korean"},
    {Latvian, "Latvian"},
    {Lithuanian, "Lithuanian"},
    {Norwegian, "Norwegian"},
    {Polish, "Polish"},
    {Portuguese, "Portuguese"},
    {Romanian, "Romanian"},
    {Russian, "Russian"},
    {Serbian, "Serbian"},
    {Slovak, "Slovak"},
    {Slovenian, "Slovenian"},
    {Spanish, "Spanish"},
    {Swedish, "Swedish"},
    {Thai, "Thai"},
    {Turkish, "Turkish"},
    {Ukrainian, "Ukrainian"},
    {Vietnamese, "Vietnamese"},
    {Unknown, "Unknown"},
}};

// ISO 639 codes; a few devices still report the withdrawn ones (iw, in).
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 47> kCodes{{
    {"af", Afrikaans}, {"ar", Arabic},     {"eu", Basque},     {"be", Belarusian}, {"bg", Bulgarian},
    {"ca", Catalan},   {"hr", Croatian},   {"cs", Czech},      {"da", Danish},     {"nl", Dutch},
    {"en", English},   {"et", Estonian},   {"fo", Faroese},    {"fi", Finnish},    {"fr", French},
    {"de", German},    {"el", Greek},      {"he", Hebrew},     {"iw", Hebrew},     {"hi", Hindi},
    {"hu", Hungarian}, {"is", Icelandic},  {"id", Indonesian}, {"in", Indonesian}, {"it", Italian},
    {"ja", Japanese},  {"ko", Korean},     {"lv", Latvian},    {"lt", Lithuanian}, {"nb", Norwegian},
    {"nn", Norwegian}, {"no", Norwegian},  {"pl", Polish},     {"pt", Portuguese}, {"ro", Romanian},
    {"ru", Russian},   {"sr", Serbian},    {"sk", Slovak},     {"sl", Slovenian},  {"es", Spanish},
    {"sv", Swedish},   {"th", Thai},       {"tr", Turkish},    {"uk", Ukrainian},  {"vi", Vietnamese},
    {"c", English},    {"posix", English},
}};

// Passing both ends makes strings of different length unequal. The casts matter because tolower is
// undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Two independent settings: this one replaces what the platform reports, the next one only what
// ShownLanguage answers.
std::optional<SystemLanguage> overrideLanguage;
std::optional<SystemLanguage> shownLanguage;

}  // namespace

std::string_view LanguageName(SystemLanguage language) {
    for (auto& [value, name] : kNames)
        if (value == language) return name;
    return "Unknown";
}

// The name "Unknown" gives no value, just like text that matches nothing, so a caller cannot
// select it by name.
std::optional<SystemLanguage> LanguageFromName(std::string_view name) {
    for (auto& [value, text] : kNames)
        if (value != Unknown && SameIgnoringCase(text, name)) return value;
    return std::nullopt;
}

SystemLanguage LanguageFromLocale(std::string_view language, std::string_view country) {
    // Chinese is decided before the table, which has no row for it, because the country picks the
    // script: "zh" with "HK" is traditional, while "zh" with "CN" or no country is simplified.
    if (SameIgnoringCase(language, "zh")) {
        for (std::string_view traditional : {"TW", "HK", "MO", "Hant"})
            if (SameIgnoringCase(country, traditional)) return ChineseTraditional;
        return ChineseSimplified;
    }
    // The country plays no part here: "pt" gives Portuguese with "BR" or "PT" alike.
    for (auto& [code, value] : kCodes)
        if (SameIgnoringCase(code, language)) return value;
    // A code without a row gives Unknown, not the English used when there is no locale.
    return Unknown;
}

SystemLanguage GetSystemLanguage() {
    if (overrideLanguage) return *overrideLanguage;
    // A platform that reports no locale at all (the C locale) speaks English.
    SystemLanguage found = English;
    // SDL lists locales by preference, so only the first is read. Its country may be null, which a
    // string_view cannot be built from, hence the empty string.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language)
            found = LanguageFromLocale(locales[0].language, locales[0].country ? locales[0].country : "");
        // The list is ours to free. The result is a plain enum value, so nothing still points into
        // it.
        SDL_free(locales);
    }
    return found;
}

void SetSystemLanguageOverride(std::optional<SystemLanguage> language) {
    overrideLanguage = language;
}

SystemLanguage ShownLanguage() {
    // The order is shown language, then override, then platform. With French shown and a German
    // override, this gives French while GetSystemLanguage gives German.
    return shownLanguage ? *shownLanguage : GetSystemLanguage();
}

// Passing no value makes ShownLanguage follow the system language again.
void SetShownLanguage(std::optional<SystemLanguage> language) {
    shownLanguage = language;
}

}  // namespace engine
