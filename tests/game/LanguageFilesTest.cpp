/*
 * Checks the shipped translations against the key list, the game's own loader and the fonts. The
 * suite's one-time set-up reads keys.txt, then loads each shipped language through Localisation
 * into static maps that the tests share, so no test has to switch languages itself. One test
 * parses the XML files directly instead, because surplus keys cannot show up in lookups made from
 * the list. The last test joins the loaded texts with the font list and asks FreeType whether a
 * glyph exists for each character.
 */
#include "engine/base/Log.h"
#include "engine/base/SystemLanguage.h"
#include "engine/data/Resources.h"
#include "engine/ui/FontList.h"
#include "game/state/Localisation.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zantrope {
namespace {

namespace fs = std::filesystem;
using engine::SystemLanguage;

const fs::path kAssets = fs::path(ZAN_SOURCE_DIR) / "assets";

// Compared for equality with the .xml files in the assets folder, so a new translation has to be
// added both here and there.
const SystemLanguage kShipped[] = {
    SystemLanguage::English,           SystemLanguage::French,     SystemLanguage::German,
    SystemLanguage::Spanish,           SystemLanguage::Portuguese, SystemLanguage::Russian,
    SystemLanguage::ChineseSimplified,
};

// Blank lines and lines starting with '#' are skipped. A file that cannot be opened gives an empty
// list, which the first test refuses.
std::vector<std::string> ListedKeys() {
    std::vector<std::string> keys;
    std::ifstream in(kAssets / "Localisation" / "keys.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') keys.push_back(line);
    return keys;
}

// Each shipped language's texts as the game shows them, read through Localisation.
class LanguageFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::SetRoot(kAssets);
        keys = ListedKeys();
        for (SystemLanguage language : kShipped) {
            // A new capture for each pass, so an error is charged to the language that logged it.
            engine::LogCapture log;
            engine::SetSystemLanguageOverride(language);
            // Dropped after the override changes and before the first lookup, so GetString has to
            // load again; otherwise this language's map could be filled with the previous one's
            // texts.
            Localisation::Unload();
            auto& texts = shown[language];
            for (const std::string& key : keys) texts[key] = Localisation::GetString(key);
            // An empty string stands for a load without errors; the loading test compares with
            // that.
            loadErrors[language] = log.Count(engine::LogLevel::Error) ? log.Text() : "";
        }
        // Leaves neither loaded texts nor an override behind for suites that run later in the same
        // process.
        Localisation::Unload();
        engine::SetSystemLanguageOverride(std::nullopt);
    }

    static inline std::vector<std::string> keys;
    static inline std::map<SystemLanguage, std::map<std::string, std::string>> shown;
    static inline std::map<SystemLanguage, std::string> loadErrors;
};

// A set drops repeats, so equal sizes mean that no key is listed twice. The spelled-out keys must
// match to the letter, so tidying "Hight_Score:" in keys.txt alone fails here.
TEST_F(LanguageFilesTest, TheKeyListHasNoRepeatsAndNamesTheCodesKeys) {
    ASSERT_FALSE(keys.empty());
    std::set<std::string> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size());
    for (const char* key :
         {"Best_Score:", "GOODLIKE", "Hight_Score:", "Available_after_20_levels_of_classic_mode",
          "Find_a_way_to_finish_it_in_limited_time", "Premiums:"})
        EXPECT_TRUE(unique.contains(key)) << key;
}

TEST_F(LanguageFilesTest, EveryShippedFileHasExactlyTheListedKeys) {
    std::set<std::string> listed(keys.begin(), keys.end());
    std::set<std::string> files;
    for (auto& entry : fs::directory_iterator(kAssets / "Localisation"))
        if (entry.path().extension() == ".xml") files.insert(entry.path().stem().string());
    std::set<std::string> expected;
    for (SystemLanguage language : kShipped) expected.insert(std::string(engine::LanguageName(language)));
    EXPECT_EQ(files, expected);

    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        pugi::xml_document doc;
        // Stops the whole test at the first file that does not parse; the key checks below would
        // have nothing to compare.
        ASSERT_TRUE(doc.load_file((kAssets / "Localisation" / (name + ".xml")).c_str()));
        std::vector<std::string> inFile;
        for (const pugi::xpath_node& n : doc.select_nodes("//string"))
            inFile.push_back(n.node().attribute("name").value());
        // Names are gathered in a list first, because a set alone would hide a repeated key.
        // Missing and surplus keys are then reported one by one, so a single run names them all.
        std::set<std::string> unique(inFile.begin(), inFile.end());
        EXPECT_EQ(unique.size(), inFile.size()) << "a key is repeated";
        for (const std::string& key : listed)
            if (!unique.contains(key)) ADD_FAILURE() << "missing " << key;
        for (const std::string& key : unique)
            if (!listed.contains(key)) ADD_FAILURE() << "not in keys.txt: " << key;
    }
}

TEST_F(LanguageFilesTest, EachLanguageLoadsCleanlyWithRealWordsAndNoFormatItems) {
    const auto& english = shown[SystemLanguage::English];
    for (SystemLanguage language : kShipped) {
        std::string_view name = engine::LanguageName(language);
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(loadErrors[language], "");
        int sameAsEnglish = 0;
        for (auto& [key, text] : shown[language]) {
            EXPECT_FALSE(text.empty()) << key;
            // Either brace anywhere in a text fails, which catches a leftover format item such as
            // {0}.
            EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << key << ": " << text;
            // The lookup with at() cannot miss, since set-up fills every language from the same
            // key list.
            if (language != SystemLanguage::English && text == english.at(key)) ++sameAsEnglish;
        }
        // A few words are the same in both languages; an untranslated copy is not.
        EXPECT_LE(sameAsEnglish * 10, static_cast<int>(keys.size())) << "mostly English";
    }
}

// Code points of a UTF-8 text (the files were checked to be UTF-8 when they loaded).
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The shift leaves just the payload bits of the lead byte. For the bytes E2 88 9E the
        // length is 3 and the mask 0x0F, giving 2, then 0x88, then 0x221E.
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        // The bound on s.size() keeps a sequence cut off at the end from reading past the string.
        for (int k = 1; k < length && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

TEST_F(LanguageFilesTest, EveryCharacterIsInSomeFontOfEveryRole) {
    engine::FontList fonts = engine::FontList::Load();
    // Without fonts the loops over roles below could run zero times and pass, hence the hard stop.
    ASSERT_FALSE(fonts.Role("text").empty());
    ASSERT_FALSE(fonts.Role("title").empty());

    // What each language may show: its texts, and the signs the HUD writes itself.
    std::map<SystemLanguage, std::map<char32_t, std::string>> needed;
    // emplace keeps the first key seen for a character, so a failure names one text that uses it,
    // or "HUD" for the signs entered first. Control characters such as line breaks are left out.
    for (auto& [language, texts] : shown) {
        for (char32_t cp : CodePoints("0123456789+-x%/()\u221e")) needed[language].emplace(cp, "HUD");
        for (auto& [key, text] : texts)
            for (char32_t cp : CodePoints(text))
                if (cp >= 0x20) needed[language].emplace(cp, key);
    }

    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    std::map<std::string, FT_Face> opened;  // by file and face index
    // Opens a face once and reuses it across roles and languages. A failure is stored as null too,
    // so a missing font file is reported once, and the callers leave it out of their chain.
    auto open = [&](const engine::FontFace& face) -> FT_Face {
        std::string id = face.file.string() + "#" + std::to_string(face.index);
        if (auto it = opened.find(id); it != opened.end()) return it->second;
        FT_Face f = nullptr;
        if (FT_New_Face(library, face.file.c_str(), face.index, &f) != 0) {
            ADD_FAILURE() << face.file << " does not open; scripts/install-deps installs " << face.package;
            f = nullptr;
        }
        return opened[id] = f;
    };
    for (auto& [language, characters] : needed) {
        std::string name(engine::LanguageName(language));
        for (auto& [role, defaults] : fonts.Roles()) {
            std::vector<FT_Face> chain;
            for (const engine::FontFace& face : fonts.Role(role, name))
                if (FT_Face f = open(face)) chain.push_back(f);
            for (auto& [cp, key] : characters) {
                // Index 0 means that the face has no glyph for the character. One face of the role
                // is enough, and an empty chain covers nothing.
                bool covered = std::any_of(chain.begin(), chain.end(),
                                           [cp](FT_Face f) { return FT_Get_Char_Index(f, cp) != 0; });
                if (!covered)
                    ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(cp) << " of " << name << " "
                                  << key << " is in no font of role " << role;
            }
        }
    }
    // Faces go before the library, because FT_Done_FreeType frees the faces that still belong to
    // it. Null entries are fonts that failed to open.
    for (auto& [id, f] : opened)
        if (f) FT_Done_Face(f);
    FT_Done_FreeType(library);
}

}  // namespace
}  // namespace zantrope
