#pragma once

#include <optional>
#include <string_view>

namespace Kestrix {

// Languages the toolkit knows by name; a language file is named after its entry.
enum class Language {
    Unknown = 0,
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

class LanguageNames {
public:
    static std::string_view Name(Language language);
    static std::optional<Language> FromName(std::string_view name);
    // From a locale code such as "fr", "pt_BR" or "zh-Hant"; Unknown when not listed.
    static Language FromLocale(std::string_view code);
    // The engine's system language (its override first), or Unknown when it is not listed here.
    static Language System();
};

}  // namespace Kestrix
