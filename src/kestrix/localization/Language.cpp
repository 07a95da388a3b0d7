/*
 * Translates between Language values, their names and locale codes through one constant table.
 * Name and FromName are exact lookups in it, FromLocale first normalises the code and settles the
 * Chinese scripts, and System feeds the engine's language name through FromName. What the table
 * does not hold ends as Unknown or, from FromName, as no value.
 */
#include "kestrix/localization/Language.h"

#include "engine/base/SystemLanguage.h"

#include <array>
#include <string>
#include <utility>

namespace Kestrix {

namespace {

struct Entry {
    Language language;
    std::string_view name;
    std::string_view code;
};

// The array size must equal the number of rows. Too many rows do not compile; too few leave zeroed
// rows whose empty name FromName would match.
constexpr std::array<Entry, 31> kLanguages{{
    {Language::Unknown, "Unknown", ""},
    {Language::Arabic, "Arabic", "ar"},
    {Language::Chinese, "Chinese", "zh"},
    {Language::ChineseSimplified, "ChineseSimplified", "zh-Hans"},
    {Language::ChineseTraditional, "ChineseTraditional", "zh-Hant"},
    {Language::Czech, "Czech", "cs"},
    {Language::Danish, "Danish", "da"},
    {Language::Dutch, "Dutch", "nl"},
    {Language::English, "English", "en"},
    {Language::Finnish, "Finnish", "fi"},
    {Language::French, "French", "fr"},
    {Language::German, "German", "de"},
    {Language::Greek, "Greek", "el"},
    {Language::Hebrew, "Hebrew", "he"},
    {Language::Hindi, "Hindi", "hi"},
    {Language::Hungarian, "Hungarian", "hu"},
    {Language::Indonesian, "Indonesian", "id"},
    {Language::Italian, "Italian", "it"},
    {Language::Japanese, "Japanese", "ja"},
    {Language::Korean, "Korean", "ko"},
    {Language::Norwegian, "Norwegian", "no"},
    {Language::Polish, "Polish", "pl"},
    {Language::Portuguese, "Portuguese", "pt"},
    {Language::Romanian, "Romanian", "ro"},
    {Language::Russian, "Russian", "ru"},
    {Language::Spanish, "Spanish", "es"},
    {Language::Swedish, "Swedish", "sv"},
    {Language::Thai, "Thai", "th"},
    {Language::Turkish, "Turkish", "tr"},
    {Language::Ukrainian, "Ukrainian", "uk"},
    {Language::Vietnamese, "Vietnamese", "vi"},
}};

}  // namespace

std::string_view LanguageNames::Name(Language language) {
    for (auto& e : kLanguages)
        if (e.language == language) return e.name;
    return "Unknown";
}

// Case matters. The name "Unknown" is in the table, so it gives Language::Unknown and not an empty
// optional; callers that refuse it must test for both.
std::optional<Language> LanguageNames::FromName(std::string_view name) {
    for (auto& e : kLanguages)
        if (e.name == name) return e.language;
    return std::nullopt;
}

Language LanguageNames::FromLocale(std::string_view code) {
    std::string c(code);
    for (char& ch : c)
        if (ch == '_') ch = '-';
    // Script and region must be tested before the code is cut at the dash: "zh-Hant-TW" would
    // otherwise shrink to "zh" and give plain Chinese.
    if (c.rfind("zh-Hans", 0) == 0 || c == "zh-CN" || c == "zh-SG") return Language::ChineseSimplified;
    if (c.rfind("zh-Hant", 0) == 0 || c == "zh-TW" || c == "zh-HK") return Language::ChineseTraditional;
    if (c == "nb" || c == "nn") return Language::Norwegian;
    if (c == "iw") return Language::Hebrew;
    // "pt_BR" has become "pt-BR" by now and is cut to "pt", which finds Portuguese. Without a dash
    // the whole code is kept.
    std::string primary = c.substr(0, c.find('-'));
    for (auto& e : kLanguages)
        if (!e.code.empty() && e.code == primary) return e.language;
    return Language::Unknown;
}

Language LanguageNames::System() {
    // The engine's answer, so that --lang (its override) reaches the toolkit's texts too.
    return FromName(engine::LanguageName(engine::GetSystemLanguage())).value_or(Language::Unknown);
}

}  // namespace Kestrix
