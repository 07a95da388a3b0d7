/*
 * Checks how values reach the preferences store and come back: single values and arrays through
 * GamePrefs, whole objects as JSON through Jsoner, optionally scrambled, and static variables
 * through StaticSaveAttribute. They all share the one current store, which the fixture replaces
 * with a store in memory. Several tests write damaged text straight into that store, past the
 * typed setters, to show that a read fails with a clear exception instead of returning a wrong
 * value. The last test uses a file on disk, since a failed commit needs one.
 */
#include "kestrix/features/Jsoner.h"
#include "kestrix/features/Scrambler.h"
#include "kestrix/game/GamePrefs.h"
#include "kestrix/other/attributes/StaticSaveAttribute.h"

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

#include "../engine/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>

#include <list>

using namespace Kestrix;

namespace {

// The macro writes the JSON conversions; on reading, a field missing from the text takes its value
// from a default Profile. Equality compares all three fields, which the round trips rely on.
struct Profile {
    std::string name = "anon";
    int level = 1;
    std::vector<float> scores;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Profile, name, level, scores)
    bool operator==(const Profile&) const = default;
};

// Settings are reset as well as the store, because a test changes the static scramble seed and
// later tests need the default.
class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::SetCurrent(engine::Prefs::InMemory()); }
    void TearDown() override {
        engine::Prefs::SetCurrent(nullptr);
        ToolkitSettings::Reset();
    }
};

}  // namespace

TEST_F(PrefsFixture, CommonValuesAreStoredAsInvariantText) {
    GamePrefs::SetObject("i", 3);
    GamePrefs::SetObject("f", 1.5f);
    GamePrefs::SetObject("b", true);
    GamePrefs::SetObject("s", std::string("héllo"));
    // 3661 seconds are one hour, one minute and one second, so each part of the time is tested
    // with its leading zero.
    GamePrefs::SetObject(
        "d", DateTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 23)) + std::chrono::seconds(3661));
    EXPECT_EQ(engine::Prefs::Current().GetString("f"), "1.5");
    EXPECT_EQ(engine::Prefs::Current().GetString("b"), "True");
    EXPECT_EQ(engine::Prefs::Current().GetString("d"), "2026-12-23 01:01:01");
    // The type of the fallback decides how the stored text is read, and the fallback itself is
    // returned when the key is absent.
    EXPECT_EQ(GamePrefs::GetObject("i", 0), 3);
    EXPECT_EQ(GamePrefs::GetObject("absent", 7), 7);
    EXPECT_FLOAT_EQ(GamePrefs::GetObject("f", 0.0f), 1.5f);
    EXPECT_TRUE(GamePrefs::GetObject("b", false));
    EXPECT_EQ(GamePrefs::GetObject<std::string>("s", ""), "héllo");
    EXPECT_EQ(InvariantText::DateToText(GamePrefs::GetObject("d", DateTime{})), "2026-12-23 01:01:01");
}

TEST_F(PrefsFixture, ValueOfAnotherTypeFailsNamingTheKey) {
    GamePrefs::SetObject("f", 1.5f);
    GamePrefs::SetObject("big", 300);
    try {
        // A fraction is refused, not cut down to 1, and the message carries the key so that the
        // bad entry can be found.
        GamePrefs::GetObject("f", 0);
        FAIL() << "1.5 read as an int";
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("\"f\""), std::string::npos) << e.what();
    }
    // 300 is a valid int but does not fit an int8_t, which ends at 127; it must not wrap to 44.
    EXPECT_THROW(GamePrefs::GetObject<int8_t>("big", 0), ConversionError);
    EXPECT_THROW(GamePrefs::GetObject<Profile>("f", {}), JsonShapeError);
}

TEST_F(PrefsFixture, TwoByThreeArrayKeepsShapeAndOrder) {
    MultiArray<int> grid({2, 3});
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) grid.At(i, j) = i * 10 + j;
    GamePrefs::SetArray("grid", grid);
    auto stored = nlohmann::json::parse(engine::Prefs::Current().GetString("grid"));
    // Values are kept as texts in one flat list with the last index running fastest; the lengths
    // restore the shape.
    EXPECT_EQ(stored["values"], nlohmann::json({"0", "1", "2", "10", "11", "12"}));
    EXPECT_EQ(stored["lengths"], nlohmann::json({2, 3}));

    MultiArray<int> back = GamePrefs::GetArray("grid", MultiArray<int>{});
    ASSERT_EQ(back.lengths, (std::vector<int>{2, 3}));
    EXPECT_EQ(back.At(1, 2), 12);
    EXPECT_EQ(back.At(0, 1), 1);
    // The element type is stored too, so an int array is refused as a float array even though its
    // numbers could be converted.
    EXPECT_THROW(GamePrefs::GetArray("grid", MultiArray<float>{}), JsonShapeError);
}

TEST_F(PrefsFixture, NestedArraysListsAndObjectsRoundTrip) {
    MultiArray<std::vector<std::string>> jagged({2});
    jagged.At(0) = {"a", "b"};
    // An empty inner list has to survive as an empty list and not vanish from the outer array.
    jagged.At(1) = {};
    GamePrefs::SetObject("jagged", jagged);
    EXPECT_EQ(GamePrefs::GetObject("jagged", MultiArray<std::vector<std::string>>{}), jagged);

    std::list<Profile> people{{"ann", 3, {1.5f}}, {"bo", 4, {}}};
    GamePrefs::SetObject("people", people);
    EXPECT_EQ(GamePrefs::GetList("people", std::list<Profile>{}), people);

    Profile p{"cy", 9, {2, 3}};
    GamePrefs::SetObject("p", p);
    EXPECT_EQ(GamePrefs::GetObject("p", Profile{}), p);
}

TEST_F(PrefsFixture, DamagedArrayFailsClearly) {
    // A length of 2 calls for two values, but one is stored.
    engine::Prefs::Current().SetString("a", R"({"values":["1"],"lengths":[2],"elementTypeName":"int32"})");
    EXPECT_THROW(GamePrefs::GetArray("a", MultiArray<int>{}), JsonShapeError);
    engine::Prefs::Current().SetString("a", "not json");
    EXPECT_THROW(GamePrefs::GetArray("a", MultiArray<int>{}), JsonShapeError);
    // Lengths whose product wraps to the number of values stored.
    engine::Prefs::Current().SetString(
        "a", R"({"values":[],"lengths":[65536,65536,65536,65536],"elementTypeName":"int32"})");
    // 65536 to the fourth power is 2^64, which wraps to 0 in 64 bits and would match the empty
    // list. The product therefore has to be checked for overflow as it is built, not just compared
    // at the end.
    EXPECT_THROW(GamePrefs::GetArray("a", MultiArray<int>{}), JsonShapeError);
    engine::Prefs::Current().SetString(
        "a", R"({"values":["7"],"lengths":[65536,65536,65536,65536,1],"elementTypeName":"int32"})");
    EXPECT_THROW(GamePrefs::GetArray("a", MultiArray<int>{}), JsonShapeError);
    // Lengths that are no int at all are refused before they are cast to one.
    for (const char* lengths : {"[33333333333333333333]", "[2.5]", "[-1]", "[4294967297]", "3"}) {
        engine::Prefs::Current().SetString(
            "a", std::string(R"({"values":["7"],"elementTypeName":"int32","lengths":)") + lengths + "}");
        EXPECT_THROW(GamePrefs::GetArray("a", MultiArray<int>{}), JsonShapeError) << lengths;
    }
}

// Dates out of the calendar are refused, not wrapped into it.
TEST_F(PrefsFixture, DatesOutOfTheCalendarAreRefused) {
    // Narrow calendar types would hide the first three: 257 becomes 1 in eight bits, and 67556
    // becomes 2020 in sixteen. The others are a month 0, a 29 February outside a leap year and an
    // hour 24.
    for (const char* text : {"2020-257-01 00:00:00", "2020-01-257 00:00:00", "67556-01-01 00:00:00",
                             "2020-00-10 00:00:00", "2021-02-29 00:00:00", "2020-01-01 24:00:00"}) {
        engine::Prefs::Current().SetString("d", text);
        EXPECT_THROW(GamePrefs::GetObject("d", DateTime{}), ConversionError) << text;
    }
    engine::Prefs::Current().SetString("d", "2020-02-29 23:59:59");
    EXPECT_EQ(InvariantText::DateToText(GamePrefs::GetObject("d", DateTime{})), "2020-02-29 23:59:59");
}

TEST(Scrambler, RoundTripKeepsNonAsciiText) {
    std::string text = R"({"name":"Zoë – 日本語 🎯","n":1})";
    std::string scrambled = Scrambler::Scramble(text, ToolkitSettings::kDefaultScrambleSeed);
    EXPECT_EQ(scrambled.find("Zo"), std::string::npos);
    EXPECT_EQ(Scrambler::Unscramble(scrambled, ToolkitSettings::kDefaultScrambleSeed), text);
    // A wrong seed does not raise an error at this level; it yields a different text, and the JSON
    // reader is what rejects it.
    EXPECT_NE(Scrambler::Unscramble(scrambled, 1), text);
    // Lengths 0 to 4 cover each remainder by three, and with it no padding, one sign and two
    // signs.
    for (std::string s : {"", "a", "ab", "abc", "abcd"})
        EXPECT_EQ(Scrambler::FromBase64(Scrambler::ToBase64(s)), s);
    EXPECT_EQ(Scrambler::ToBase64("ab"), "YWI=");
    EXPECT_THROW(Scrambler::FromBase64("abc"), ScrambleError);
    EXPECT_THROW(Scrambler::FromBase64("a=bc"), ScrambleError);
    // One text per byte string: set bits under the padding are refused, not dropped.
    EXPECT_EQ(Scrambler::FromBase64("QQ=="), "A");
    // Two symbols carry 12 bits for one byte, leaving four over. Q ends in zeros there, while R
    // sets the lowest bit; accepting it would give "A" a second spelling.
    EXPECT_THROW(Scrambler::FromBase64("QR=="), ScrambleError);
    EXPECT_EQ(Scrambler::FromBase64("QUI="), "AB");
    EXPECT_THROW(Scrambler::FromBase64("QUJ="), ScrambleError);
}

TEST_F(PrefsFixture, SaveDataRefusesBlankKeyAndStoresNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(Jsoner::SaveData(Profile{}, "   ", true));
    EXPECT_FALSE(GamePrefs::HasKey("   "));
    EXPECT_TRUE(log.Contains("[SaveData]"));
    Profile p;
    EXPECT_FALSE(Jsoner::LoadData(p, "", false));
    EXPECT_TRUE(log.Contains("[LoadData]"));
    EXPECT_FALSE(Jsoner::LoadData(p, "missing", false));
    // The log covers the whole test, so of the refused calls above exactly one leaves a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(PrefsFixture, SaveAndLoadDataScrambledOrPlain) {
    for (bool scramble : {false, true}) {
        SCOPED_TRACE(scramble);
        Profile saved{"Dana ß", 5, {0.25f}};
        ASSERT_TRUE(Jsoner::SaveData(saved, "profile", scramble));
        std::string stored = engine::Prefs::Current().GetString("profile");
        // Both sides are booleans: the name must be unreadable when scrambled and readable when
        // not.
        EXPECT_EQ(stored.find("Dana") == std::string::npos, scramble);
        // Differs from the saved profile in each field, so equality proves that all three were
        // loaded.
        Profile loaded{"x", 0, {}};
        ASSERT_TRUE(Jsoner::LoadData(loaded, "profile", scramble));
        EXPECT_EQ(loaded, saved);
    }
    // Another seed cannot read it back.
    ToolkitSettings::scrambleSeed = 42;
    Profile other;
    // The store still holds the scrambled text of the loop's last round. Read with seed 42 it is
    // no longer JSON, so the load throws instead of returning false as it does for a missing key.
    EXPECT_THROW(Jsoner::LoadData(other, "profile", true), JsonShapeError);
}

TEST(Jsoner, OverwriteKeepsFieldsTheTextLacksAndWrongShapeFails) {
    Profile p{"keep", 2, {1}};
    // The generated conversion alone would reset the missing name to "anon" and empty the scores,
    // so overwriting has to start from the object's current values.
    Jsoner::FromJsonOverwrite(R"({"level": 8})", p);
    EXPECT_EQ(p, (Profile{"keep", 8, {1}}));
    EXPECT_EQ(Jsoner::FromJson<Profile>(Jsoner::ToJson(p, true)), p);
    EXPECT_THROW(Jsoner::FromJson<Profile>(R"({"level": "eight"})"), JsonShapeError);
    EXPECT_THROW(Jsoner::FromJson<Profile>("{"), JsonShapeError);
    EXPECT_THROW(Jsoner::FromJsonOverwrite(R"([1, 2])", p), JsonShapeError);
    // The refused list left the object as it was.
    EXPECT_EQ(p.level, 8);
}

namespace {
struct SavedStatics {
    static int coins;
    static std::vector<int> unlocked;
};
int SavedStatics::coins = 10;
std::vector<int> SavedStatics::unlocked{1};
}  // namespace
// Registers the variable under the class and variable names joined by a dot, as in
// "SavedStatics.coins". Renaming either one changes the key, and a value stored under the old key
// is no longer found.
KESTRIX_STATIC_SAVE(SavedStatics, coins)
KESTRIX_STATIC_SAVE(SavedStatics, unlocked)

TEST_F(PrefsFixture, StaticVariablesLoadAtStartAndSaveAtQuit) {
    // Stored before Startup, which reads the registered variables once. The list has no entry yet
    // and keeps its initial value.
    GamePrefs::SetObject("SavedStatics.coins", 25);
    StaticSaveAttribute::Startup();
    EXPECT_EQ(SavedStatics::coins, 25);
    EXPECT_EQ(SavedStatics::unlocked, std::vector<int>{1});

    SavedStatics::coins = 40;
    SavedStatics::unlocked = {1, 2};
    engine::World world;
    engine::HeadlessBackend backend;
    // Runs a single frame; the values are written when the app quits, with no explicit save here.
    engine::App::Run(world, backend, 1);
    EXPECT_EQ(GamePrefs::GetObject("SavedStatics.coins", 0), 40);
    EXPECT_EQ(GamePrefs::GetList("SavedStatics.unlocked", std::vector<int>{}), (std::vector<int>{1, 2}));

    // A damaged value is reported and the variable keeps its value.
    engine::Prefs::Current().SetString("SavedStatics.coins", "lots");
    engine::LogCapture log;
    // Loading does not throw for the unreadable number, so one bad entry cannot stop the program
    // from starting.
    StaticSaveAttribute::Load();
    EXPECT_EQ(SavedStatics::coins, 40);
    EXPECT_TRUE(log.Contains("SavedStatics.coins"));
}

// Works without the fixture because it needs a store on disk, so it sets and clears the current
// store itself.
TEST(JsonerFile, SaveDataReportsACommitThatFailed) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("kestrix-prefs-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    engine::Prefs::SetCurrent(engine::Prefs::OpenFile(dir / "prefs.db"));
    // A name of 1048576 characters cannot fit under the limit of 65536 bytes set below, so the
    // commit must fail.
    Profile big{std::string(1 << 20, 'x'), 1, {}};
    {
        engine::LogCapture log;
        FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(Jsoner::SaveData(big, "profile", true));
        EXPECT_FALSE(log.Contains("Data has been saved!"));
    }
    // The limit is lifted by now, and the same store has to accept the data after its failed
    // commit.
    EXPECT_TRUE(Jsoner::SaveData(big, "profile", true));
    // Opens the file anew, so the profile comes from disk and not from the memory of the earlier
    // store.
    engine::Prefs::SetCurrent(engine::Prefs::OpenFile(dir / "prefs.db"));
    Profile back;
    EXPECT_TRUE(Jsoner::LoadData(back, "profile", true));
    EXPECT_EQ(back, big);
    engine::Prefs::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
}
