/*
 * Runs Localisation against small XML files and checks the words it hands out, its static state
 * and the captured log. A test writes files under Localisation/ through TestAssets and sets the
 * system language by an override; the first lookup or translation then loads the file, so both
 * must be in place before it. The later tests go on from plain lookups to text components, which
 * take their current text as the key and have it replaced by the word. Loaded words and the
 * language override outlive a single test, so the fixture clears both before and after.
 */
#include "engine/TestAssets.h"
#include "engine/base/Log.h"
#include "engine/base/SystemLanguage.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/TextTarget.h"
#include "game/state/Localisation.h"
#include "game/state/LocalisedString.h"
#include "game/state/LocalisedUIText.h"

#include <gtest/gtest.h>

#include <string>

namespace zantrope {
namespace {

using engine::LogLevel;
using engine::SystemLanguage;

// Stands in for a drawn text. The text and space are public so that a test can put a key in
// directly, or write over a translated text without going through SetText.
class FakeText : public engine::Component, public engine::TextTarget {
public:
    const std::string& GetText() const override { return text; }
    void SetText(std::string t) override { text = std::move(t); }
    engine::TextSpace Space() const override { return space; }
    std::string text;
    engine::TextSpace space = engine::TextSpace::Screen;
};

std::string Xml(const std::string& strings) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n" + strings + "</resources>\n";
}

// An object whose text holds `key`, with a translator component beside it.
template <typename Translator>
FakeText* TextWith(const char* key, engine::TextSpace space) {
    auto* go = engine::GameObject::Create(key);
    auto* text = go->AddComponent<FakeText>();
    // The key and the space are in place before the translator is added, so it finds them whenever
    // it first looks at the text beside it.
    text->text = key;
    text->space = space;
    go->AddComponent<Translator>();
    return text;
}

class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Words left loaded by earlier code would answer the lookups, and the files this test
        // writes would not be read.
        Localisation::Unload();
        engine::SetSystemLanguageOverride(SystemLanguage::English);
    }
    void TearDown() override {
        Localisation::Unload();
        engine::SetSystemLanguageOverride(std::nullopt);
    }
    void Speak(SystemLanguage language) { engine::SetSystemLanguageOverride(language); }

    TestAssets assets;
    engine::LogCapture log;
};

TEST_F(LocalisationTest, ALanguageWithoutAFileFallsBackToEnglishWithOneError) {
    assets.Write("Localisation/English.xml", Xml(R"(<string name="Level">Level</string>)"));
    Speak(SystemLanguage::Korean);
    EXPECT_EQ(Localisation::GetString("Level"), "Level");
    // The second lookup is there for the error count below: had it tried to load again, the
    // missing Korean file would be reported twice.
    EXPECT_EQ(Localisation::GetString("Level"), "Level");
    EXPECT_TRUE(Localisation::IsLanguageLoaded);
    // The language asked for is kept here, although the words in use are the English ones.
    EXPECT_EQ(Localisation::CurrentLanguage, SystemLanguage::Korean);
    EXPECT_TRUE(log.Contains("LoadLanguage: Korean")) << log.Text();
    EXPECT_TRUE(log.Contains("Language is not found, load English by default!")) << log.Text();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
}

TEST_F(LocalisationTest, TheSystemLanguagesFileWins) {
    assets.Write("Localisation/English.xml", Xml(R"(<string name="Level">Level</string>)"));
    assets.Write("Localisation/French.xml", Xml(R"(<string name="Level">Niveau</string>)"));
    Speak(SystemLanguage::French);
    EXPECT_EQ(Localisation::GetString("Level"), "Niveau");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

TEST_F(LocalisationTest, EachWorldLoadsTheLanguageItRunsIn) {
    assets.Write("Localisation/English.xml", Xml(R"(<string name="Level">Level</string>)"));
    assets.Write("Localisation/French.xml", Xml(R"(<string name="Level">Niveau</string>)"));
    {
        // The inner block ends this world before the next begins. No Unload is called between the
        // two lookups, so the French words have to go with the change of world.
        engine::World world;
        Speak(SystemLanguage::French);
        EXPECT_EQ(Localisation::GetString("Level"), "Niveau");
    }
    engine::World next;
    Speak(SystemLanguage::English);
    EXPECT_EQ(Localisation::GetString("Level"), "Level") << "the last world's words stayed";
}

TEST_F(LocalisationTest, UnknownKeyShowsACaretAndIsReportedEveryTime) {
    assets.Write("Localisation/English.xml", Xml(R"(<string name="Level">Level</string>)"));
    EXPECT_EQ(Localisation::GetString("level"), "^level");  // keys are case-sensitive
    EXPECT_EQ(Localisation::GetString("level"), "^level");
    // Two lookups give two errors, one for each, even though the key is the same.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("Unknown string: 'level'")) << log.Text();
}

TEST_F(LocalisationTest, DuplicateKeyKeepsTheFirstTextAndNamesItsPositionFromOne) {
    assets.Write("Localisation/English.xml", Xml(R"(<string name="a">first</string>
<string name="b">other</string>
<string name="a">second</string>
)"));
    EXPECT_EQ(Localisation::GetString("a"), "first");
    EXPECT_TRUE(
        log.Contains("An element with 'a' key already exists in the localisation dictionary. Node number 3"))
        << log.Text();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The three bytes put before the XML are the UTF-8 byte order mark, which the loader has to accept
// ahead of the declaration.
TEST_F(LocalisationTest, InnerTextJoinsDescendantsDecodesEntitiesAndSkipsComments) {
    // Shaped like a phone app's string file: comments, escaped quotes, nesting.
    assets.Write("Localisation/English.xml",
                 "\xEF\xBB\xBF" + Xml(R"(  <!-- <string name="ghost">commented out</string> -->
  <string name="nested">Tap <b>here</b> &amp; <i>win &#x263A;</i></string>
  <group><string name="deep">found at any depth</string></group>
  <string name="outer">A<string name="inner">B</string>C</string>
  <string name="apostrophes">Don\'t &apos;quote&apos;<!-- a note --> me</string>
  <string name="quotes">say \"hi\"\nthen go</string>
  <string name="backslash">a\\b \x</string>
  <string name="cdata"><![CDATA[<b>raw</b>]]></string>
  <string name="empty"></string>
  <string name="chinese">最高分：</string>
)"));
    // The outer string takes in the text of the one nested in it, A + B + C, while inner is still
    // a key of its own. A doubled backslash becomes one, an unknown escape such as \x keeps its
    // backslash, and CDATA keeps its tags as plain text.
    const std::pair<const char*, const char*> cases[] = {
        {"nested", "Tap here & win \u263A"},
        {"deep", "found at any depth"},
        {"outer", "ABC"},
        {"inner", "B"},
        {"apostrophes", "Don't 'quote' me"},
        {"quotes", "say \"hi\"\nthen go"},
        {"backslash", "a\\b \\x"},
        {"cdata", "<b>raw</b>"},
        {"empty", ""},
        {"chinese", "最高分："},
    };
    for (auto& [key, text] : cases) EXPECT_EQ(Localisation::GetString(key), text) << key;
    EXPECT_EQ(Localisation::GetString("ghost"), "^ghost");
    // The one error belongs to ghost. The key named empty is known and gives an empty text without
    // a report, so an empty word is not the same as a missing one.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
}

// As a phone's resource compiler reads them: \\u escapes become characters, and white
// space outside double quotes collapses to single spaces, none at either end.
TEST_F(LocalisationTest, PhoneStyleEscapesAndWhiteSpaceReadAsOnAPhone) {
    assets.Write("Localisation/English.xml", Xml(R"(
  <string name="nbsp">100\u00A0%</string>
  <string name="emoji">\uD83C\uDFAF hit \u263a</string>
  <string name="half">\uD83C!</string>
  <string name="short">\u12 stays</string>
  <string name="wrapped">
      Hit every
      bottle   before
      time runs out
  </string>
  <string name="quoted">"  two  spaces
kept"  and  \"these\"</string>
  <string name="breaks">first\n  second \t tab</string>
)"));
    // The two emoji escapes are a surrogate pair: 0x10000 + 0x3C * 0x400 + 0x3AF = 0x1F3AF. A lone
    // half becomes U+FFFD, and an escape with too few digits stays as written. In breaks the
    // escaped newline survives while the two plain spaces after it shrink to one.
    const std::pair<const char*, const char*> cases[] = {
        {"nbsp", "100\u00A0%"},
        {"emoji", "\U0001F3AF hit \u263A"},
        {"half", "\uFFFD!"},
        {"short", "\\u12 stays"},
        {"wrapped", "Hit every bottle before time runs out"},
        {"quoted", "  two  spaces\nkept and \"these\""},
        {"breaks", "first\n second \t tab"},
    };
    for (auto& [key, text] : cases) EXPECT_EQ(Localisation::GetString(key), text) << key;
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

TEST_F(LocalisationTest, AStringWithoutANameFailsTheLoadAndTheNextLookupTriesAgain) {
    assets.Write("Localisation/English.xml", Xml(R"(<string name="Level">Level</string>
<string>nameless</string>
)"));
    // One nameless element costs the whole file: even Level, which is well formed and comes before
    // it, is not kept.
    EXPECT_EQ(Localisation::GetString("Level"), "^Level");
    EXPECT_FALSE(Localisation::IsLanguageLoaded);
    EXPECT_TRUE(log.Contains("Localisation/English.xml: line 4: a string element has no name attribute"))
        << log.Text();
    // A single error covers the failed load and the missing word together, so a lookup after a
    // failed load must not add a second one.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();

    // No Unload is needed here. A failed load leaves IsLanguageLoaded false, and that lets the
    // next lookup read the mended file.
    assets.Write("Localisation/English.xml", Xml(R"(<string name="Level">Level</string>)"));
    EXPECT_EQ(Localisation::GetString("Level"), "Level");
    EXPECT_TRUE(Localisation::IsLanguageLoaded);
}

TEST_F(LocalisationTest, BadFilesAreNamedWithTheirLine) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"unclosed element", Xml("<string name=\"a\">a</string>\n<string name=\"b\">b</strin>\n"),
         "Localisation/English.xml: line 4: malformed XML"},
        {"not XML", "just words\n", "Localisation/English.xml: line 1: malformed XML"},
        {"not UTF-8", Xml("<string name=\"a\">caf\xE9</string>\n"),
         "Localisation/English.xml: line 3: the file is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Localisation::Unload();
        // Without a fresh log the errors of earlier cases would add to the count, and an old
        // message could satisfy the check.
        log.Clear();
        assets.Write("Localisation/English.xml", c.text);
        EXPECT_EQ(Localisation::GetString("a"), "^a");
        EXPECT_FALSE(Localisation::IsLanguageLoaded);
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    }
}

TEST_F(LocalisationTest, ABrokenTranslationLeavesEnglishUsable) {
    assets.Write("Localisation/English.xml", Xml(R"(<string name="Level">Level</string>)"));
    assets.Write("Localisation/French.xml",
                 Xml("<string name=\"Level\">Niveau</string>\n<string name=\"x\">\n"));
    Speak(SystemLanguage::French);
    // The French Level is complete and comes before the fault, yet its word must not show: the
    // fallback uses the English words alone.
    EXPECT_EQ(Localisation::GetString("Level"), "Level");
    EXPECT_TRUE(Localisation::IsLanguageLoaded);
    // The check stops before the number, so it does not fix the line on which an element left open
    // is reported.
    EXPECT_TRUE(log.Contains("Localisation/French.xml: line ")) << log.Text();
    EXPECT_TRUE(log.Contains("loading English instead")) << log.Text();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
}

TEST_F(LocalisationTest, WithoutAnyEnglishFileTheLoadFails) {
    Speak(SystemLanguage::German);
    EXPECT_EQ(Localisation::GetString("Level"), "^Level");
    EXPECT_FALSE(Localisation::IsLanguageLoaded);
    // The file named is the English one, the last resort, and not just the German one that was
    // asked for.
    EXPECT_TRUE(log.Contains("Localisation/English")) << log.Text();
}

TEST_F(LocalisationTest, TheFileIsReadOnceAndNeverAgain) {
    assets.Write("Localisation/English.xml", Xml(R"(<string name="Level">Level</string>)"));
    EXPECT_EQ(Localisation::GetString("Level"), "Level");
    // The file changes on disk while its words are loaded. With no Unload and no new world, the
    // second lookup must still give the old word.
    assets.Write("Localisation/English.xml", Xml(R"(<string name="Level">Changed</string>)"));
    EXPECT_EQ(Localisation::GetString("Level"), "Level");
    EXPECT_EQ(log.Count(LogLevel::Info), 1) << log.Text();  // one "LoadLanguage: English"
}

TEST_F(LocalisationTest, TextsAreTranslatedInPlaceAndUnknownOnesLeftAlone) {
    assets.Write("Localisation/English.xml", Xml(R"(<string name="PLAY">Play</string>)"));
    engine::World world;
    auto* known = engine::GameObject::Create("PlayButton")->AddComponent<FakeText>();
    known->text = "PLAY";
    Localisation::SetStringToUIText(*known);
    EXPECT_EQ(known->text, "Play");

    auto* plain = engine::GameObject::Create("Score")->AddComponent<FakeText>();
    // A text that is no key, such as a number, keeps its content and gets no caret, unlike the
    // result of GetString. The report names the object so that the text can be found.
    plain->text = "0";
    Localisation::SetStringTo3DText(*plain);
    EXPECT_EQ(plain->text, "0");
    EXPECT_TRUE(log.Contains("Unknown string: '0' (text on object \"Score\")")) << log.Text();
}

TEST_F(LocalisationTest, TheComponentsTranslateTheTextOfTheirKindOnStart) {
    assets.Write("Localisation/English.xml",
                 Xml(R"(<string name="PLAY">Play</string><string name="BONUS">Bonus</string>)"));
    engine::World world;
    for (const char* type : {"LocalisedUIText", "LocalisedString"})
        EXPECT_NE(engine::TypeRegistry::Get().Find(type), nullptr)
            << type << " is not registered for layouts";
    FakeText* ui = TextWith<LocalisedUIText>("PLAY", engine::TextSpace::Screen);
    FakeText* mesh = TextWith<LocalisedString>("BONUS", engine::TextSpace::World);
    // A UI translator beside a world-space text must leave it alone. The key stays, and the error
    // count below shows that this is not reported.
    FakeText* wrongKind = TextWith<LocalisedUIText>("PLAY", engine::TextSpace::World);
    world.Step(1.0f / 120);
    EXPECT_EQ(ui->text, "Play");
    EXPECT_EQ(mesh->text, "Bonus");
    EXPECT_EQ(wrongKind->text, "PLAY");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

// A pick puts the new words into texts translated in place, also a copy made after the
// first translation; a text the code has written over since keeps what the code wrote. The
// fonts follow the words loaded.
TEST_F(LocalisationTest, APickRetranslatesTheInPlaceTextsButNotOnesTheCodeRewrote) {
    assets.Write("Localisation/English.xml", Xml(R"(<string name="PLAY">Play</string>)"));
    assets.Write("Localisation/French.xml", Xml(R"(<string name="PLAY">Jouer</string>)"));
    // The fixture does not look after the prefs store, so the test sets one here and takes it away
    // again at its end.
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    engine::World world;
    FakeText* ui = TextWith<LocalisedUIText>("PLAY", engine::TextSpace::Screen);
    FakeText* mesh = TextWith<LocalisedString>("PLAY", engine::TextSpace::World);
    FakeText* rewritten = TextWith<LocalisedUIText>("PLAY", engine::TextSpace::Screen);
    world.Step(1.0f / 120);
    ASSERT_EQ(ui->text, "Play");
    rewritten->text = "Score 10";
    // The copy is made when the text already reads Play, so the key can no longer be read from the
    // text itself and has to reach the copy in another way.
    auto* copy = engine::Instantiate(&ui->gameObject())->GetComponent<FakeText>();
    ASSERT_NE(copy, nullptr);
    world.Step(1.0f / 120);
    EXPECT_EQ(copy->text, "Play");

    Localisation::PickLanguage(SystemLanguage::French);
    world.Step(1.0f / 120);
    EXPECT_EQ(ui->text, "Jouer");
    EXPECT_EQ(mesh->text, "Jouer");
    EXPECT_EQ(copy->text, "Jouer");
    EXPECT_EQ(rewritten->text, "Score 10");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
    // The fonts follow the words, not the device: Chinese words need the Chinese faces.
    EXPECT_EQ(engine::ShownLanguage(), SystemLanguage::French);
    Localisation::PickLanguage(SystemLanguage::German);  // no file here: English words
    // The pick alone changes nothing on screen; the new words arrive with the next step of the
    // world.
    EXPECT_EQ(ui->text, "Jouer");
    world.Step(1.0f / 120);
    EXPECT_EQ(ui->text, "Play");
    // German was picked but English words were loaded, and the shown language follows the words.
    EXPECT_EQ(engine::ShownLanguage(), SystemLanguage::English);
    Speak(SystemLanguage::Russian);
    Localisation::Unload();
    // With no words loaded the shown language falls back to the system's, here the Russian
    // override, and the earlier pick no longer counts.
    EXPECT_EQ(engine::ShownLanguage(), SystemLanguage::Russian);
    engine::Prefs::SetCurrent(nullptr);
}

}  // namespace
}  // namespace zantrope
