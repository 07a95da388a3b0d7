/*
 * Checks how XML language files become a table of aliases, how aliases in a text are replaced, and
 * how components carry the result into text elements. The fixture writes files under a test assets
 * folder, and a test then loads a language or lets a lookup do it. Localization keeps its table,
 * current language and system language hook as static state, so each test starts and ends with an
 * unload. Log messages are checked beside return values, because many failures are reported there
 * while the call still returns usable text.
 */
#include "kestrix/localization/Localization.h"
#include "kestrix/localization/LocalizedString.h"
#include "kestrix/localization/TextReplacer.h"

#include "engine/base/Log.h"
#include "engine/base/SystemLanguage.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/private/TextMesh.h"

#include "../engine/TestAssets.h"

#include "TextLabel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace Kestrix;

namespace {

// Pins the system language to English, so that the language of the machine cannot decide which
// file is loaded. TearDown puts the real lookup back for tests outside this fixture.
class Localized : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::Unload();
        Localization::systemLanguage = [] { return Language::English; };
    }
    void TearDown() override {
        Localization::Unload();
        Localization::systemLanguage = [] { return LanguageNames::System(); };
    }
    // Supplies the root element, so callers pass just the entries. Call it before anything loads a
    // language, since the table is built from the files at that moment.
    void English(const std::string& strings) {
        assets.Write("Localization/English.xml", "<root>" + strings + "</root>");
    }
    TestAssets assets;
};

}  // namespace

// The toolkit reads the engine's language, so --lang decides its texts too.
TEST(LanguageNamesTest, TheSystemLanguageIsTheEnginesOverrideIncluded) {
    struct Case {
        engine::SystemLanguage engine;
        Language toolkit;
    } cases[] = {{engine::SystemLanguage::French, Language::French},
                 {engine::SystemLanguage::ChineseTraditional, Language::ChineseTraditional},
                 {engine::SystemLanguage::Basque, Language::Unknown},  // the toolkit has no Basque
                 {engine::SystemLanguage::Unknown, Language::Unknown}};
    for (const Case& c : cases) {
        engine::SetSystemLanguageOverride(c.engine);
        EXPECT_EQ(LanguageNames::System(), c.toolkit) << engine::LanguageName(c.engine);
    }
    // The override outlives the test, so it is cleared here; otherwise later tests would see the
    // last case as the system language.
    engine::SetSystemLanguageOverride(std::nullopt);
}

TEST_F(Localized, AliasesAreReplacedLongestFirstAndRepeatedly) {
    English(R"(<string name="A">x</string><string name="AB">y</string>
               <group><string name="HELLO">Hi NAME!</string></group><string name="NAME">Bo</string>
               <string name="LINE">one\ntwo</string><string name="GROW">GROW+</string>
               <string name="A">again</string>)");
    // The capture has to exist before the load, because the warning about the second "A" is logged
    // while the file is read.
    engine::LogCapture log;
    Localization::LoadLanguage(Language::English);
    EXPECT_TRUE(log.Contains("Alias 'A' already exists in file 'English.xml'"));
    // Keys are ordered by length, and HELLO with five letters is the longest. The order matters
    // for overlapping keys: replacing A before AB would turn "AB" into "xB" instead of "y".
    EXPECT_EQ(Localization::aliasKeys.front(), "HELLO");

    // HELLO needs a second pass: it becomes "Hi NAME!", then NAME becomes Bo. GROW contains
    // itself, so each pass adds one plus sign until the limit of 100 passes, which leaves GROW
    // with 100 of them. The flag decides whether a backslash followed by n turns into a real line
    // break.
    struct Case {
        std::string raw;
        bool special;
        std::string expected;
        std::string warning;
    } cases[] = {
        {"AB", true, "y", ""},
        {"HELLO", true, "Hi Bo!", ""},
        {"LINE", true, "one\ntwo", ""},
        {"LINE", false, "one\\ntwo", ""},
        {"plain", true, "plain", "Without changes!"},
        {"  ", true, "  ", "Empty string!"},
        {"GROW", true, "GROW" + std::string(100, '+'), "Maximum number of iterations (100)"},
    };
    for (auto& c : cases) {
        // Without this, a warning from an earlier row would break the count of zero expected for a
        // row with no warning.
        log.Clear();
        EXPECT_EQ(Localization::GetLocalizedString(c.raw, c.special), c.expected) << c.raw;
        if (c.warning.empty())
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.Text();
        else
            EXPECT_TRUE(log.Contains(c.warning)) << c.raw << ": " << log.Text();
    }
}

TEST_F(Localized, SelfDoublingAliasStopsBeforeMemoryRunsOut) {
    English(R"(<string name="X">XX</string>)");
    engine::LogCapture log;
    // X doubles on each pass, so a limit on passes alone would allow 2^100 characters; the size
    // needs its own limit. No language is loaded beforehand, so the lookup has to load the English
    // file itself.
    std::string out = Localization::GetLocalizedString("X");
    EXPECT_LE(out.size(), 4u << 20);
    EXPECT_TRUE(log.Contains("passed"));
}

// A language file that is a link out of the assets is refused, as any resource is; the
// files that stay inside still load.
TEST_F(Localized, LinksOutOfTheAssetsAreRefused) {
    English(R"(<string name="HI">Hello</string>)");
    auto outside =
        std::filesystem::temp_directory_path() / ("zan-outside-" + std::to_string(getpid()) + ".xml");
    { std::ofstream(outside) << R"(<root><string name="SECRET">leaked</string></root>)"; }
    // The link has the same file name as the real language file but sits in a subfolder, so one
    // load comes across both.
    std::filesystem::create_directories(assets.root / "Localization/Linked");
    std::filesystem::create_symlink(outside, assets.root / "Localization/Linked/English.xml");
    engine::LogCapture log;
    Localization::LoadLanguage(Language::English);
    EXPECT_EQ(Localization::GetLocalizedString("HI"), "Hello");
    // An unknown alias comes back as it was given, so getting the key itself shows that nothing
    // was read through the link.
    EXPECT_EQ(Localization::GetLocalizedString("SECRET"), "SECRET");
    EXPECT_TRUE(log.Contains("Linked/English.xml")) << log.Text();
    EXPECT_TRUE(log.Contains("leads outside the assets folder")) << log.Text();
    std::filesystem::remove(outside);
}

TEST_F(Localized, MissingLanguageFallsBackToEnglishAndKeepsTheOld) {
    English(R"(<string name="HI">Hello</string>)");
    assets.Write("Localization/German.xml", R"(<root><string name="HI">Hallo</string></root>)");
    // This file ends in the middle of an element. It is named in the log, yet the load succeeds
    // with the strings of the intact German file.
    assets.Write("Localization/Broken/German.xml", R"(<root><string name="HI">)");
    engine::LogCapture log;
    ASSERT_TRUE(Localization::LoadLanguage("German"));
    EXPECT_TRUE(log.Contains("Broken/German.xml"));
    EXPECT_EQ(Localization::GetLocalizedString("HI"), "Hallo");

    Localization::LoadLanguage(Language::French);
    EXPECT_TRUE(log.Contains(
        "Localization file 'French.xml' not found!\nDefault language will be loaded -> English"));
    // The current language is the one really loaded, English, and not the French that was asked
    // for.
    EXPECT_EQ(Localization::currentLanguage, Language::English);
    EXPECT_EQ(Localization::GetLocalizedString("HI"), "Hello");

    EXPECT_FALSE(Localization::LoadLanguage("Klingon"));
    EXPECT_EQ(Localization::currentLanguage, Language::English);
    // With the English file gone the fallback has nothing to load either, and the current language
    // stays as it was.
    std::filesystem::remove(assets.root / "Localization/English.xml");
    Localization::LoadLanguage(Language::Spanish);
    EXPECT_TRUE(log.Contains("Default localization file 'English.xml' not found!"));
    EXPECT_EQ(Localization::currentLanguage, Language::English);
}

TEST_F(Localized, ComponentsKeepTextsCurrent) {
    English(R"(<string name="SCORE">Score</string>)");
    assets.Write("Localization/Arabic.xml", R"(<root><string name="SCORE">نقاط</string></root>)");
    engine::World world;
    auto* go = world.CreateObject("label");
    auto* label = go->AddComponent<TextLabel>();
    auto* localized = go->AddComponent<LocalizedString>();
    localized->rawString = "SCORE:";
    world.Step(0.02f);
    EXPECT_EQ(label->value, "Score:");
    Localization::LoadLanguage(Language::Arabic);
    world.Step(0.02f);
    // The component picks up the new language on the next step without being told. The Arabic
    // letters come out in reverse order, with the colon moved to the front.
    EXPECT_EQ(label->value, ":طاقن");

    auto* other = world.CreateObject("timer");
    auto* timerLabel = other->AddComponent<TextLabel>();
    timerLabel->value = "T=#t #t";
    auto* replacer = other->AddComponent<TextReplacer>();
    int ticks = 0;
    replacer->markers.push_back({"#t", [&] { return std::to_string(ticks); }, {}});
    // An empty marker without a value function must be passed over; the expected texts below
    // contain no trace of it.
    replacer->markers.push_back({"", {}, {}});
    world.Step(0.02f);
    EXPECT_EQ(timerLabel->value, "T=0 0");
    ticks = 5;
    world.Step(0.02f);
    // One frame after the change the old value still stands, so the text is refreshed at intervals
    // and not per frame. The later "T=5 5" also shows that the replacer works from the original
    // text, as the markers are no longer in the label.
    EXPECT_EQ(timerLabel->value, "T=0 0");
    world.RunFrames(3, 0.02f);
    EXPECT_EQ(timerLabel->value, "T=5 5");

    // Wrapping an object without a text element is allowed; the exception comes when the text is
    // asked for, so callers can test isValid first.
    TextWrapper none(world.CreateObject("no text"));
    EXPECT_FALSE(none.isValid());
    EXPECT_THROW(none.text(), std::runtime_error);
}

// The engine's texts are text elements too: a UI text before a text mesh.
TEST_F(Localized, EngineTextsAreLocalizedTheUiTextFirst) {
    English(R"(<string name="SCORE">Score</string>)");
    engine::World world;
    auto* both = world.CreateObject("both");
    auto* mesh = both->AddComponent<engine::TextMesh>();
    // The mesh is added first, so the UI text is chosen for its type and not for its place among
    // the components.
    auto* ui = both->AddComponent<engine::Text>();
    both->AddComponent<LocalizedString>()->rawString = "SCORE!";
    auto* worldOnly = world.CreateObject("world");
    auto* onlyMesh = worldOnly->AddComponent<engine::TextMesh>();
    worldOnly->AddComponent<LocalizedString>()->rawString = "SCORE?";
    world.Step(0.02f);
    EXPECT_EQ(ui->text, "Score!");
    EXPECT_EQ(mesh->GetText(), "");
    EXPECT_EQ(onlyMesh->GetText(), "Score?");
}
