/*
 * Checks how a font list is read from Fonts/fonts.json: which faces a role resolves to, and what
 * error a faulty file raises. The tests write JSON through TestAssets, then call FontList::Load,
 * which takes no path, so the file must be in place before the call. Role lookups take an optional
 * language whose entries replace those of the same role in the base list.
 */
#include "engine/TestAssets.h"
#include "engine/data/DataError.h"
#include "engine/ui/FontList.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace engine;

namespace {

TEST(FontListTest, RolesListTheirFacesInFallbackOrder) {
    TestAssets assets;
    assets.Write("Fonts/fonts.json", R"({
        "faces": {"a": {"file": "/fonts/a.ttf", "package": "fonts-a"}, "b": {"file": "/fonts/b.ttc", "index": 2}},
        "roles": {"text": ["a", "b"], "title": ["b"]},
        "languages": {"Russian": {"title": ["a"]}}})");
    FontList list = FontList::Load();
    ASSERT_EQ(list.Role("text").size(), 2u);
    EXPECT_EQ(list.Role("text")[0].file, "/fonts/a.ttf");
    EXPECT_EQ(list.Role("text")[0].package, "fonts-a");
    EXPECT_EQ(list.Role("text")[1].index, 2);
    EXPECT_EQ(list.Role("title")[0].name, "b");
    // An undeclared role gives an empty list, not an error, so a caller must check before
    // indexing.
    EXPECT_TRUE(list.Role("mono").empty());
    EXPECT_EQ(list.Role("title", "Russian")[0].name, "a");
    EXPECT_EQ(list.Role("text", "Russian").size(), 2u);  // a role it does not replace
    EXPECT_EQ(list.Role("title", "French")[0].name, "b");
}

TEST(FontListTest, AFaultyListNamesTheFileAndThePlace) {
    // Pairs a faulty document with text its error must contain. The place is a slash-separated
    // path with zero-based list indices, so the unknown "z" in ["a", "z"] is reported at
    // /roles/text/1.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"roles": {}})", "Fonts/fonts.json: /faces:"},
        {R"({"faces": {}})", "Fonts/fonts.json: /roles:"},
        {R"({"faces": {"a": {"file": "fonts/a.ttf"}}, "roles": {"text": ["a"]}})",
         "/faces/a/file: expected an absolute path"},
        {R"({"faces": {"a": {"file": "/a.ttf", "index": -1}}, "roles": {"text": ["a"]}})", "/faces/a/index:"},
        {R"({"faces": {"a": {"file": "/a.ttf"}}, "roles": {"text": ["a", "z"]}})",
         "/roles/text/1: names no face"},
        {R"({"faces": {"a": {"file": "/a.ttf"}}, "roles": {"text": []}})", "/roles/text: expected a list"},
        {R"({"faces": {"a": {"file": 3}}, "roles": {"text": ["a"]}})", "/faces/a: expected"},
        {R"({"faces": {"a": {"file": "/a.ttf"}}, "roles": {"text": ["a"]}, "languages": {"Russian": {"titel": ["a"]}}})",
         "/languages/Russian/titel: is not a role"},
        {R"({"faces": {"a": {"file": "/a.ttf"}}, "roles": {"text": ["a"]}, "languages": {"Russian": {"text": ["b"]}}})",
         "/languages/Russian/text/0: names no face"},
        {"{", "Fonts/fonts.json: /: not valid JSON"},
    };
    for (auto& [text, message] : cases) {
        TestAssets assets;
        assets.Write("Fonts/fonts.json", text);
        try {
            FontList::Load();
            // Reached when Load throws nothing; without it a wrongly accepted list would pass the
            // test unnoticed.
            ADD_FAILURE() << "loaded: " << text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
