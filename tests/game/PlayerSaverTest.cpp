/*
 * Checks how PlayerSaver and GameOption read and write the store installed as Prefs::Current: key
 * texts, defaults, the form of booleans and the moment of saving. Both work on that one shared
 * store, so a test has to install it before calling either. Most tests use a fresh in-memory
 * store; the last opens a real file and reads it through a second handle.
 */
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/state/GameOption.h"
#include "game/state/PlayerSaver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>

using namespace zantrope;

namespace {

// A new store for each test keeps values saved by one from hiding the defaults another expects.
class PlayerSaverTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::SetCurrent(engine::Prefs::InMemory()); }
    void TearDown() override { engine::Prefs::SetCurrent(nullptr); }
};

// The key texts are the saved-file format: a changed text loses the player's progress.
TEST_F(PlayerSaverTest, FreshInstallReadsTheDefaultsUnderTheFixedKeys) {
    // The texts are written out again here on purpose, so that changing a constant fails the test.
    const std::pair<const std::string&, const char*> intKeys[] = {
        {PlayerSaver::INFINTEBULLNUM, "INFINTEBULLNUM"},
        {PlayerSaver::LASERNUM, "LASERNUM"},
        {PlayerSaver::BOOMNUM, "BOOMNUM"},
        {PlayerSaver::BESTSCORD, "BESTSCORD"},
        {PlayerSaver::CAN_CHALLENGE, "CAN_CHALLENGE"},
        {PlayerSaver::LASTSCORD, "Last time Scord"},
        {PlayerSaver::LASTLEVEL, "Last time Level"},
        {PlayerSaver::LASTBULLNUM, "Last bull num"},
        {PlayerSaver::LASTGUNTIME, "Last gun time"},
        {PlayerSaver::LASTBOOMTIME, "Last boom time"},
        {PlayerSaver::LASTLASERTIME, "Last laser time"},
        {PlayerSaver::LASTBULLTIME, "Last bull time"},
        {PlayerSaver::LASTUSEBULLTIME, "Last use bull time"},
        {PlayerSaver::CANLOADGAME, "Can load game"},
        {PlayerSaver::MUSIC, "MUSIC"},
        {PlayerSaver::SOUND, "SOUND"},
        {PlayerSaver::CANRELIVE, "CANRELIVE"},
    };
    for (auto& [key, text] : intKeys) {
        EXPECT_EQ(key, text);
        EXPECT_EQ(PlayerSaver::GetInt(key), 0) << text;
    }
    EXPECT_EQ(PlayerSaver::DOPASSANIM, "DOPASSANIM");
    EXPECT_EQ(PlayerSaver::YESTODAT, "YESTODAT");

    // For a missing key GetBool gives back the caller's default, so the two opposite defaults give
    // opposite answers.
    EXPECT_TRUE(PlayerSaver::GetBool(PlayerSaver::MUSIC, true));
    EXPECT_FALSE(PlayerSaver::GetBool(PlayerSaver::CAN_CHALLENGE, false));
    EXPECT_EQ(PlayerSaver::GetString(PlayerSaver::YESTODAT), "");

    EXPECT_TRUE(GameOption::Music());
    EXPECT_TRUE(GameOption::Audio());
    EXPECT_TRUE(GameOption::Vibrate());
    EXPECT_FALSE(GameOption::SleepSetting());
}

TEST_F(PlayerSaverTest, BooleansAreStoredAsOneAndZero) {
    PlayerSaver::SaveBool("105isUnlock", true);
    PlayerSaver::SaveBool(PlayerSaver::CANLOADGAME, false);
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(engine::Prefs::Current().GetInt("105isUnlock", -1), 1);
    EXPECT_EQ(engine::Prefs::Current().GetInt("Can load game", -1), 0);
    // Each default is the opposite of the saved value, so a right answer can only come from the
    // store.
    EXPECT_TRUE(PlayerSaver::GetBool("105isUnlock", false));
    EXPECT_FALSE(PlayerSaver::GetBool(PlayerSaver::CANLOADGAME, true));

    GameOption::SetSleepSetting(true);
    // This writes the lower-case key "music", which is separate from PlayerSaver::MUSIC with its
    // text "MUSIC".
    GameOption::SetMusic(false);
    EXPECT_EQ(engine::Prefs::Current().GetInt("sleepsetting", -1), 1);
    EXPECT_EQ(engine::Prefs::Current().GetInt("music", -1), 0);
    EXPECT_TRUE(GameOption::SleepSetting());
    EXPECT_FALSE(GameOption::Music());
}

// PlayerSaver reads any non-zero as true; the settings accept exactly 1.
TEST_F(PlayerSaverTest, StoredTwoIsTrueForPlayerSaverButFalseForASetting) {
    for (const char* key : {"music", "audio", "vibrate", "sleepsetting"}) {
        engine::Prefs::Current().SetInt(key, 2);
        EXPECT_TRUE(PlayerSaver::GetBool(key, false)) << key;
    }
    // Music, audio and vibrate are on when nothing is stored, so false here proves that the 2 was
    // read and refused.
    EXPECT_FALSE(GameOption::Music());
    EXPECT_FALSE(GameOption::Audio());
    EXPECT_FALSE(GameOption::Vibrate());
    EXPECT_FALSE(GameOption::SleepSetting());
}

TEST(PlayerSaverFlush, SettingsCommitAtOnceProgressWaitsForTheStore) {
    std::random_device rd;
    // The random suffix keeps runs at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("zan-saver-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    auto file = folder / "prefs.db";
    {
        engine::LogCapture log;
        engine::Prefs::SetCurrent(engine::Prefs::OpenFile(file));
        PlayerSaver::SaveInt(PlayerSaver::BESTSCORD, 300);
        GameOption::SetAudio(false);
        // Saved after the setting has committed, so this value is still pending and leaves the
        // store dirty.
        PlayerSaver::SaveInt(PlayerSaver::BOOMNUM, 4);
        EXPECT_TRUE(engine::Prefs::Current().IsDirty());

        auto other = engine::Prefs::OpenFile(file);  // what a crash right now would leave
        EXPECT_EQ(other->GetInt("audio", -1), 0);
        EXPECT_FALSE(other->HasKey("BOOMNUM"));
        // Both handles are closed before the folder is removed, as some systems refuse to delete
        // an open file.
        other.reset();
        engine::Prefs::SetCurrent(nullptr);
    }
    std::error_code ec;
    // With an error code the removal does not throw, so a failed cleanup does not fail the test.
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
