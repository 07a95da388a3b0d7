/*
 * Checks the way from a platform locale to a language value, on to the name files use, and back
 * from that name. The first two tests call the lookups with literal arguments. The last one goes
 * through process-wide state, the environment and the override, so each of its cases runs inside a
 * guard that restores the variables, and the override is cleared again before the test goes on.
 */
#include "engine/base/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

using namespace engine;

namespace {

TEST(SystemLanguageTest, LocalesMapToTheLanguageNamesFilesUse) {
    struct Case {
        const char* language;
        const char* country;
        const char* name;
    };
    // The second column may hold a script instead of a country: zh with Hant is Traditional just
    // as zh with TW is. Case does not matter (ZH, hk), and a language without a country still
    // maps.
    const Case cases[] = {
        {"en", "US", "English"},
        {"fr", "CA", "French"},
        {"de", "", "German"},
        {"es", "MX", "Spanish"},
        {"pt", "BR", "Portuguese"},
        {"ru", "RU", "Russian"},
        {"zh", "CN", "ChineseSimplified"},
        {"zh", "", "ChineseSimplified"},
        {"zh", "Hans", "ChineseSimplified"},
        {"zh", "TW", "ChineseTraditional"},
        {"zh", "Hant", "ChineseTraditional"},
        {"ZH", "hk", "ChineseTraditional"},
        {"nb", "NO", "Norwegian"},
        {"iw", "IL", "Hebrew"},
        {"C", "", "English"},
        {"eo", "", "Unknown"},
        {"", "", "Unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageName(LanguageFromLocale(c.language, c.country)), c.name)
            << c.language << "_" << c.country;
}

TEST(SystemLanguageTest, NamesReadBackIgnoringCaseAndUnknownIsNoLanguage) {
    // Unknown serves as the end of the range, so the loop covers the languages only while they
    // count up from 0 and Unknown stays last.
    for (int i = 0; i < static_cast<int>(SystemLanguage::Unknown); ++i) {
        auto language = static_cast<SystemLanguage>(i);
        EXPECT_EQ(LanguageFromName(LanguageName(language)), language) << LanguageName(language);
    }
    EXPECT_EQ(LanguageFromName("chinesesimplified"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(LanguageFromName("Unknown"), std::nullopt);
    EXPECT_EQ(LanguageFromName("Klingon"), std::nullopt);
    EXPECT_EQ(LanguageFromName(""), std::nullopt);
}

// Sets the locale variables for one case and puts them back afterwards.
class ScopedLocaleEnv {
public:
    explicit ScopedLocaleEnv(const char* lang) {
        for (auto& [name, value] : saved) {
            // The value is copied before unsetenv, which may invalidate the pointer getenv
            // returned.
            if (const char* v = std::getenv(name)) value = v;
            unsetenv(name);
        }
        if (lang) setenv("LANG", lang, 1);
    }
    ~ScopedLocaleEnv() {
        for (auto& [name, value] : saved) {
            // An empty optional means the variable was not set, which differs from set but empty.
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    std::pair<const char*, std::optional<std::string>> saved[2] = {{"LANG", {}}, {"LANGUAGE", {}}};
};

TEST(SystemLanguageTest, ThePlatformsFirstLocaleUnlessOverridden) {
    {
        ScopedLocaleEnv env("pt_BR.UTF-8");
        EXPECT_EQ(GetSystemLanguage(), SystemLanguage::Portuguese);
        SetSystemLanguageOverride(SystemLanguage::Russian);
        EXPECT_EQ(GetSystemLanguage(), SystemLanguage::Russian);
        SetSystemLanguageOverride(std::nullopt);
        EXPECT_EQ(GetSystemLanguage(), SystemLanguage::Portuguese);
    }
    {
        ScopedLocaleEnv env("C.UTF-8");
        EXPECT_EQ(GetSystemLanguage(), SystemLanguage::English);
    }
    {
        ScopedLocaleEnv env(nullptr);
        EXPECT_EQ(GetSystemLanguage(), SystemLanguage::English);
    }
}

}  // namespace
