/*
 * Progress is carried between in-memory preference stores through a real file in a temporary
 * folder, and the tests check what crosses, what stays behind and what is refused. Export writes
 * known values and the current host's score board; Import checks the whole file before it changes
 * the store, and sets the old values aside in a backup. Sound settings and the current host are
 * shared by the whole process, so the tests that touch them put them back.
 */
#include "engine/audio/AudioMix.h"
#include "engine/data/Resources.h"
#include "engine/data/WholeFile.h"
#include "game/bridge/DesktopHost.h"
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/challenge/ChallengeProgress.h"
#include "game/state/Achievements.h"
#include "game/state/DailyChallenge.h"
#include "game/state/DateManager.h"
#include "game/state/GameOption.h"
#include "game/state/PlayerSaver.h"
#include "game/state/SavesFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

using namespace zantrope;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened reads as
// an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    std::ofstream(file, std::ios::binary) << text;
}

// Two devices' stores and a folder to carry the file through.
class SavesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(ZAN_DEFAULT_ASSETS);
        // The random number gives each test its own folder, so runs side by side do not meet in
        // the same files.
        folder = fs::temp_directory_path() / ("zan-saves-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        file = folder / SavesFile::FileName;
        backup = folder / SavesFile::BackupName;
        tables = DateManager::Load();
        // Row() and the achievement keys take the front entry, which needs non-empty lists. A
        // failed assertion here also keeps the test body from running.
        ASSERT_TRUE(tables && !tables->specailmodeconfigs.empty());
        ASSERT_FALSE(Achievements::Book().empty());
    }
    void TearDown() override {
        fs::remove_all(folder);
        // An import applies its sound settings to the process-wide mix; loading an empty store
        // keeps a mute from one test out of the next.
        engine::AudioMix::Load(*engine::Prefs::InMemory());
    }

    // The old device: a bit of everything a player builds up, and a run left half-played.
    void Play(engine::Prefs& prefs) {
        prefs.SetInt(PlayerSaver::BESTSCORD, 4321);
        prefs.SetInt(PlayerSaver::CAN_CHALLENGE, 1);
        // Passed and lost are kept under different columns of the same row: ID for the first,
        // stageID for the second.
        prefs.SetInt(ChallengeProgress::PassedKey(Row().ID), 1);
        prefs.SetInt(ChallengeProgress::LoseKey(Row().stageID), 3);
        prefs.SetInt(Achievements::UnlockKey(Achievements::Book().front().id), 1);
        prefs.SetString(DailyChallenge::DATE_KEY, "2027-01-02");
        prefs.SetInt(DailyChallenge::STREAK_KEY, 4);
        prefs.SetFloat(engine::AudioMix::kMusicKey, 0.3f);
        prefs.SetInt(engine::AudioMix::kMuteKey, 1);
        prefs.SetInt(GameOption::RelaxedKey, 1);
        prefs.SetInt(GameOption::LeftHandedKey, 1);
        prefs.SetString(GameOption::LanguageKey, "French");
        // These stay on the device.
        prefs.SetInt(PlayerSaver::LASTSCORD, 900);
        prefs.SetInt(PlayerSaver::CANLOADGAME, 1);
        prefs.SetInt(PlayerSaver::BOOMNUM, 4);
        prefs.SetInt("window.width", 800);
    }
    // The reference points into the tables, which the fixture keeps alive through `tables`.
    const Specailmodeconfig& Row() const { return tables->specailmodeconfigs.front(); }

    engine::LogCapture log;
    std::shared_ptr<const DateManager> tables;
    fs::path folder, file, backup;
};

TEST_F(SavesFileTest, ProgressAndSettingsCarryOverButNotTheRunInProgress) {
    auto oldDevice = engine::Prefs::InMemory();
    Play(*oldDevice);
    std::string error;
    ASSERT_TRUE(SavesFile::Export(*oldDevice, file, error)) << error;

    auto newDevice = engine::Prefs::InMemory();
    // A lower score than the file's, which must give way; it also serves to recognise the backup
    // later.
    newDevice->SetInt(PlayerSaver::BESTSCORD, 10);
    newDevice->SetInt(PlayerSaver::SOUND, 0);  // not in the file: stays
    auto imported = SavesFile::Import(*newDevice, file, backup, error);
    ASSERT_TRUE(imported) << error;
    EXPECT_EQ(imported->skipped, 0);

    EXPECT_EQ(newDevice->GetInt(PlayerSaver::BESTSCORD), 4321);
    EXPECT_EQ(newDevice->GetInt(PlayerSaver::CAN_CHALLENGE), 1);
    EXPECT_TRUE(newDevice->GetInt(ChallengeProgress::PassedKey(Row().ID)));
    EXPECT_EQ(newDevice->GetInt(ChallengeProgress::LoseKey(Row().stageID)), 3);
    EXPECT_EQ(newDevice->GetInt(Achievements::UnlockKey(Achievements::Book().front().id)), 1);
    EXPECT_EQ(newDevice->GetString(DailyChallenge::DATE_KEY), "2027-01-02");
    EXPECT_EQ(newDevice->GetInt(DailyChallenge::STREAK_KEY), 4);
    EXPECT_FLOAT_EQ(newDevice->GetFloat(engine::AudioMix::kMusicKey), 0.3f);
    EXPECT_TRUE(engine::AudioMix::Muted());  // applied, not only stored
    EXPECT_EQ(newDevice->GetInt(GameOption::RelaxedKey), 1);
    EXPECT_EQ(newDevice->GetInt(GameOption::LeftHandedKey), 1);
    EXPECT_EQ(newDevice->GetString(GameOption::LanguageKey), "French");
    // The default of 7 tells a stored 0 from a missing key.
    EXPECT_EQ(newDevice->GetInt(PlayerSaver::SOUND, 7), 0);
    // The keys are spelled out as they are stored, and none of them was set on the new device, so
    // finding one would mean the file carried it.
    for (const char* stays : {"Last time Scord", "Can load game", "BOOMNUM", "window.width"})
        EXPECT_FALSE(newDevice->HasKey(stays)) << stays;
    EXPECT_FALSE(newDevice->IsDirty());  // committed in one go

    // What the new device held before is kept aside and comes back whole.
    ASSERT_TRUE(SavesFile::Import(*newDevice, backup, {}, error)) << error;
    // The score falls from 4321 back to 10: an import replaces a value and does not keep the
    // higher of the two.
    EXPECT_EQ(newDevice->GetInt(PlayerSaver::BESTSCORD), 10);
}

TEST_F(SavesFileTest, ADamagedOrForeignFileIsRefusedByPlaceAndChangesNothing) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // Wraps the values in a correct header, so that a case built with it can fail only on its
    // values.
    auto saves = [](const std::string& values) {
        return R"({"format": "zantrope-saves", "version": 1, "values": )" + values + "}";
    };
    // Each message is a fragment to look for in the error. In the cut short case the header takes
    // 53 characters, so a cut at 60 falls inside the key BESTSCORD. February 30 is written in the
    // right form but is no real day, so the form alone is not enough to pass.
    const Case cases[] = {
        {"empty", "", "line 1, column 1: not a readable saves file"},
        {"cut short", saves(R"({"BESTSCORD": 12)").substr(0, 60), "line 1, column"},
        {"another program's JSON", R"({"name": "something else", "values": {}})",
         "not a Zantrope saves file"},
        {"a list", "[1, 2, 3]", "not a Zantrope saves file"},
        {"a newer game's", R"({"format": "zantrope-saves", "version": 2, "values": {}})",
         "newer version of the game (saves version 2; this one reads 1)"},
        {"no values", R"({"format": "zantrope-saves", "version": 1})", "\"values\": missing"},
        {"a score in words", saves(R"({"BESTSCORD": "lots"})"),
         "\"values\" / \"BESTSCORD\": should be a whole number from 0 to 2000000000 (it holds \"lots\")"},
        {"a negative score", saves(R"({"DAILYBEST": -5})"), "\"DAILYBEST\": should be a whole number"},
        {"a switch at 2", saves(R"({"mute": 2})"), "\"mute\": should be 0 or 1"},
        {"a loud volume", saves(R"({"musicvolume": 1.5})"),
         "\"musicvolume\": should be a number from 0 to 1"},
        {"no day", saves(R"({"DAILYDATE": "2027-02-30"})"),
         "\"DAILYDATE\": should be a day written YYYY-MM-DD"},
        {"a language with no words", saves(R"({"language": "../../prefs"})"),
         "\"language\": should name a language the game has words for"},
        {"nested deep", saves(R"({"BESTSCORD": [[[[1]]]]})"), "nests deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(file, c.text);
        auto prefs = engine::Prefs::InMemory();
        prefs->SetInt(PlayerSaver::BESTSCORD, 77);
        prefs->SetInt(engine::AudioMix::kMuteKey, 0);
        // Settles the store first. Otherwise the two values just set would leave it dirty, and the
        // IsDirty check below could not show that the import left it alone.
        prefs->Save();
        std::string error;
        EXPECT_FALSE(SavesFile::Import(*prefs, file, backup, error));
        // The message opens with the file's path, and the place and the reason follow.
        EXPECT_NE(error.find(file.string() + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(prefs->GetInt(PlayerSaver::BESTSCORD), 77);
        // The default of 5 shows that the stored 0 is still there.
        EXPECT_EQ(prefs->GetInt(engine::AudioMix::kMuteKey, 5), 0);
        EXPECT_FALSE(prefs->IsDirty());
        // The backup is made only once a file has been accepted, so a refused one leaves none
        // behind.
        EXPECT_FALSE(fs::exists(backup));
    }

    // A good value before a bad one is not taken either: the file is checked whole first.
    WriteText(file, saves(R"({"BESTSCORD": 999999, "mute": "yes"})"));
    // A new store without a score, so HasKey alone shows whether the good value slipped in.
    auto prefs = engine::Prefs::InMemory();
    std::string error;
    EXPECT_FALSE(SavesFile::Import(*prefs, file, {}, error));
    EXPECT_FALSE(prefs->HasKey(PlayerSaver::BESTSCORD));

    // Neither a folder nor a file too large to be saves is read at all.
    EXPECT_FALSE(SavesFile::Import(*prefs, folder, {}, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    // Trailing spaces leave the JSON valid, so size is the only ground for refusing it.
    WriteText(file, saves("{}") + std::string(SavesFile::MaxBytes, ' '));
    EXPECT_FALSE(SavesFile::Import(*prefs, file, {}, error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

TEST_F(SavesFileTest, OnlyKnownKeysAreTakenWhateverElseTheFileNames) {
    // "Last time Scord" is a real key, but it belongs to a run in progress, so it is turned down
    // here just as an export leaves it out.
    WriteText(file, R"({"format": "zantrope-saves", "version": 1, "values": {
        "BESTSCORD": 55,
        "Last time Scord": 100000,
        "developer": 1,
        "../../prefs.db": 1,
        "x'); DROP TABLE prefs; --": 1,
        "ACH_not_an_achievement": 1,
        "999999isUnlock": 1
    }})");
    auto prefs = engine::Prefs::InMemory();
    std::string error;
    auto imported = SavesFile::Import(*prefs, file, {}, error);
    ASSERT_TRUE(imported) << error;
    EXPECT_EQ(imported->taken, 1);
    // Seven values, one taken and six passed over. An unknown key is skipped and counted, while a
    // bad value under a known key refuses the whole file.
    EXPECT_EQ(imported->skipped, 6);
    EXPECT_EQ(prefs->GetInt(PlayerSaver::BESTSCORD), 55);
    for (const char* refused : {"Last time Scord", "developer", "../../prefs.db", "x'); DROP TABLE prefs; --",
                                "ACH_not_an_achievement", "999999isUnlock"})
        EXPECT_FALSE(prefs->HasKey(refused)) << refused;
}

TEST_F(SavesFileTest, AFailedWriteLeavesTheOldFileAsItWas) {
    WriteText(file, "the old export");
    // A folder under that name stops a file from being opened there, so the export fails before it
    // touches the real one.
    fs::create_directories(file.string() + ".part");  // the copy beside it cannot be made
    std::string error;
    EXPECT_FALSE(SavesFile::Export(*engine::Prefs::InMemory(), file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(ReadText(file), "the old export");

    fs::remove_all(file.string() + ".part");
    ASSERT_TRUE(SavesFile::Export(*engine::Prefs::InMemory(), file, error)) << error;
    // After a successful export the working copy is gone and only the finished file remains.
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
    EXPECT_NE(ReadText(file).find("\"format\": \"zantrope-saves\""), std::string::npos);
}

TEST_F(SavesFileTest, TheLocalBoardsScoresJoinTheOtherDevicesOnceAndABadOneIsRefused) {
    using namespace std::chrono;
    // Whole days in UTC, so the dates expected below do not depend on the machine's time zone.
    const auto day = sys_days{year{2026} / 12 / 1};
    auto oldHost = std::make_unique<zantrope::DesktopHost>(zantrope::DesktopHost::Options{});
    oldHost->Board().Add(900, day + hours{12});
    oldHost->Board().Add(500, day + days{1});
    // The host is handed over here. Export is given no board and takes the scores from whichever
    // host is current.
    engine::Host::SetCurrent(std::move(oldHost));
    std::string error;
    ASSERT_TRUE(SavesFile::Export(*engine::Prefs::InMemory(), file, error)) << error;

    auto newHost = std::make_unique<zantrope::DesktopHost>(zantrope::DesktopHost::Options{});
    // Taken before the host is moved away. The move passes on ownership and leaves the object
    // where it is, so the reference holds for as long as that host is current.
    zantrope::Leaderboard& board = newHost->Board();
    board.Add(700, day + days{3});
    engine::Host::SetCurrent(std::move(newHost));
    auto prefs = engine::Prefs::InMemory();
    auto imported = SavesFile::Import(*prefs, file, {}, error);
    ASSERT_TRUE(imported) << error;
    EXPECT_EQ(imported->scores, 2);
    // An entry with the same score and date counts as one already held, so repeating an import is
    // harmless.
    ASSERT_TRUE(SavesFile::Import(*prefs, file, {}, error)) << error;  // the same file again adds nothing
    // Highest score first, whichever device it came from: 700 was added on this one, three days
    // after the first date.
    const std::vector<zantrope::Leaderboard::Entry> expected = {
        {900, "2026-12-01T12:00:00Z"}, {700, "2026-12-04T00:00:00Z"}, {500, "2026-12-02T00:00:00Z"}};
    EXPECT_EQ(board.Entries(), expected);

    // In turn: a date that is no date, an hour past 23, a score below zero, and an entry that is
    // not an object.
    for (const char* entry :
         {R"({"score": 10, "date": "yesterday"})", R"({"score": 10, "date": "2026-12-01T25:00:00Z"})",
          R"({"score": -1, "date": "2026-12-01T10:00:00Z"})", R"(12)"}) {
        SCOPED_TRACE(entry);
        WriteText(file,
                  std::string(R"({"format": "zantrope-saves", "version": 1, "values": {"BESTSCORD": 5},)") +
                      R"( "board": [)" + entry + "]}");
        EXPECT_FALSE(SavesFile::Import(*prefs, file, {}, error));
        EXPECT_NE(error.find("\"board\" / 0: should be"), std::string::npos) << error;
        // The score in the values is good, but a bad board entry holds it back too: both parts are
        // checked before either is applied.
        EXPECT_FALSE(prefs->HasKey(PlayerSaver::BESTSCORD));
        EXPECT_EQ(board.Entries(), expected);
    }
    // Lets go of the host so that later tests start without one. `board` refers into it and must
    // not be used after this.
    engine::Host::SetCurrent(nullptr);
}

}  // namespace
