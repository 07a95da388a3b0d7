/*
 * Tests the daily challenge from the calendar up: reading dates, turning a date into a seed,
 * shuffling the level rows with that seed, and keeping the day's best score and the streak. The
 * run tests pin the date instead of using the clock, begin a run, perhaps record a score, and then
 * clear the run. Preferences, the current host, the pinned date and the run report are static, so
 * the fixture sets them up for each test and puts back those that would disturb others.
 */
#include "engine/app/Host.h"
#include "engine/app/private/RecordingHost.h"
#include "engine/app/RunReport.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/DailyChallenge.h"
#include "game/state/GameInstance.h"
#include "game/state/PlayerSaver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace zantrope;

namespace {

TEST(CalendarDayTest, ReadsOnlyRealDaysInOneForm) {
    struct Case {
        const char* text;
        bool valid;
    };
    // 2000 is a leap year and 1900 is not, as centuries need to divide by 400. "+027-01-02" has
    // the right length but a sign where a digit belongs, and 1969-12-31 falls before day 0.
    const Case cases[] = {
        {"2027-01-02", true},  {"2024-02-29", true},   {"2000-02-29", true},  {"1970-01-01", true},
        {"2027-02-29", false}, {"1900-02-29", false},  {"2027-02-30", false}, {"2027-13-01", false},
        {"2027-00-10", false}, {"2027-1-02", false},   {"2027-01-2", false},  {"27-01-02", false},
        {"2027/01/02", false}, {"2027-01-02x", false}, {"+027-01-02", false}, {"", false},
        {"1969-12-31", false},
    };
    for (const Case& c : cases) {
        std::optional<CalendarDay> day = CalendarDay::Parse(c.text);
        EXPECT_EQ(day.has_value(), c.valid) << c.text;
        if (day) {
            EXPECT_EQ(day->Text(), c.text);
        }
    }
}

TEST(CalendarDayTest, DayNumbersCountFromTheEpochAcrossLeapYears) {
    EXPECT_EQ(CalendarDay::Parse("1970-01-01")->DayNumber(), 0);
    // 57 years of 365 days make 20805, the 14 leap days from 1972 to 2024 make 20819, and January
    // 2 is one day further.
    EXPECT_EQ(CalendarDay::Parse("2027-01-02")->DayNumber(), 20820);
    EXPECT_EQ(CalendarDay::FromDayNumber(20820).Text(), "2027-01-02");
    // Steps of 37 days land on changing days and months, and the range reaches into 2079.
    for (long long n = 0; n < 40000; n += 37)
        ASSERT_EQ(CalendarDay::FromDayNumber(n).DayNumber(), n) << CalendarDay::FromDayNumber(n).Text();
    EXPECT_EQ(CalendarDay::FromDayNumber(CalendarDay::Parse("2024-02-28")->DayNumber() + 1).Text(),
              "2024-02-29");
}

// Everyone's game must draw the same day from the date alone: the seed is fixed arithmetic.
TEST(DailySeedTest, ADayHasOneSeedEverywhere) {
    const CalendarDay day = *CalendarDay::Parse("2027-01-02");
    // The written number pins the arithmetic itself. The comparison below would still pass if the
    // formula changed, but every date would then give different levels.
    EXPECT_EQ(DailyChallenge::Seed(day), 0x7d3ee3fac1645659ull);
    EXPECT_EQ(DailyChallenge::Seed(day), DailyChallenge::Seed(*CalendarDay::Parse("2027-01-02")));
    EXPECT_NE(DailyChallenge::Seed(day), DailyChallenge::Seed(*CalendarDay::Parse("2027-01-03")));
}

// Row i gets ID i + 1 and is otherwise left at its defaults, so after a shuffle the ID still tells
// where the row came from.
DateManager Table(int rows) {
    DateManager tables;
    for (int i = 0; i < rows; ++i) {
        Stagetable row;
        row.ID = i + 1;
        tables.stagetables.push_back(row);
    }
    return tables;
}

std::vector<int> Ids(const DateManager& tables) {
    std::vector<int> ids;
    for (const Stagetable& row : tables.stagetables) ids.push_back(row.ID);
    return ids;
}

// The day's levels keep the curve: each row stays among the five between two special levels.
TEST(DailyTablesTest, RowsMoveOnlyInsideTheirFive) {
    // 23 rows make four full fives and a last group of three, so the short group at the end is
    // tested too.
    const DateManager shipped = Table(23);
    const auto first =
        DailyChallenge::Tables(shipped, DailyChallenge::Seed(*CalendarDay::Parse("2027-01-02")));
    const auto again =
        DailyChallenge::Tables(shipped, DailyChallenge::Seed(*CalendarDay::Parse("2027-01-02")));
    const auto other =
        DailyChallenge::Tables(shipped, DailyChallenge::Seed(*CalendarDay::Parse("2027-01-03")));
    EXPECT_EQ(Ids(*first), Ids(*again));
    EXPECT_NE(Ids(*first), Ids(*other));
    EXPECT_NE(Ids(*first), Ids(shipped));
    for (const auto* tables : {first.get(), other.get()}) {
        const std::vector<int> ids = Ids(*tables);
        ASSERT_EQ(ids.size(), 23u);
        // Both sides are group numbers: level 8 came from index 7, which is group 1, so it may
        // stand only in rows 5 to 9.
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ((static_cast<size_t>(ids[i]) - 1) / 5, i / 5)
                << "row " << i << " holds level " << ids[i];
        std::vector<int> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        // Sorting brings back the shipped order only if no row was lost or doubled in the shuffle.
        EXPECT_EQ(sorted, Ids(shipped));
    }
}

class DailyRunTest : public ::testing::Test {
protected:
    DailyRunTest() {
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        auto recording = std::make_unique<engine::RecordingHost>();
        // The plain pointer is taken before ownership moves to Host, so the tests can still read
        // the recorded calls.
        host = recording.get();
        engine::Host::SetCurrent(std::move(recording));
        game = engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
        game->date = std::make_shared<const DateManager>(Table(10));
        engine::GameObject::Create(PlexaCallAndroid::ObjectName)->AddComponent<PlexaCallAndroid>();
        engine::RunReport::Clear();
    }
    ~DailyRunTest() override {
        DailyChallenge::PinDate(std::nullopt);
        engine::Host::SetCurrent(nullptr);
        engine::Prefs::SetCurrent(nullptr);
    }
    // Plays one whole run on the given day. A negative score means that none is recorded, while 0
    // would be. Clearing the run gives the shipped tables back, so the next run does not shuffle a
    // table that is already shuffled.
    void PlayOn(const char* day, int score = -1) {
        DailyChallenge::PinDate(CalendarDay::Parse(day));
        DailyChallenge::BeginRun(*game);
        if (score >= 0) DailyChallenge::RecordScore(score);
        game->ClearRun();
    }
    // Asking for a day's standing also moves the pinned date, and it stays there until the next
    // call that pins one.
    DailyChallenge::Standing On(const char* day) {
        DailyChallenge::PinDate(CalendarDay::Parse(day));
        return DailyChallenge::Current();
    }

    engine::LogCapture log;
    engine::World world;
    engine::RecordingHost* host = nullptr;
    GameInstance* game = nullptr;
};

TEST_F(DailyRunTest, TheStreakCountsDaysPlayedInARowAndTheBestIsTheDays) {
    PlayOn("2027-01-01", 120);
    PlayOn("2027-01-02", 90);
    PlayOn("2027-01-02", 300);
    PlayOn("2027-01-02", 200);  // below the day's best: kept
    struct Case {
        const char* day;
        int best, streak;
    };
    // The streak still shows the day after, and is gone once a day was skipped.
    for (const Case& c : {Case{"2027-01-02", 300, 2}, Case{"2027-01-03", 0, 2}, Case{"2027-01-04", 0, 0}}) {
        const DailyChallenge::Standing s = On(c.day);
        EXPECT_EQ(s.date, c.day);
        EXPECT_EQ(s.best, c.best) << c.day;
        EXPECT_EQ(s.streak, c.streak) << c.day;
    }
    PlayOn("2027-01-03", 10);
    // Looking at January 4 showed a streak of 0 but saved nothing, so playing on the 3rd still
    // takes it from 2 to 3.
    EXPECT_EQ(On("2027-01-03").streak, 3);
    PlayOn("2027-01-05");
    // A run without a score counts as a day played. The 4th was skipped, so the streak starts
    // again at 1.
    EXPECT_EQ(On("2027-01-05").streak, 1);
    EXPECT_EQ(On("2027-01-05").best, 0);

    // Each score reached the day's board; the classic best never moved.
    EXPECT_EQ(PlayerSaver::GetInt(PlayerSaver::BESTSCORD), 0);
    int sent = 0;
    for (const auto& call : host->calls)
        if (call.method == "SendDailyScord") ++sent;
    // The five are 120, 90, 300, 200 and 10: a score below the day's best is sent as well, and the
    // run without a score sends nothing.
    EXPECT_EQ(sent, 5);
    EXPECT_EQ(host->calls.back().args, (engine::HostArgs{std::string("2027-01-03"), 10}));
    const nlohmann::json daily = engine::RunReport::Fields().at("daily");
    EXPECT_EQ(daily, (nlohmann::json{{"date", "2027-01-05"}, {"best", 0}, {"streak", 1}}));
}

TEST_F(DailyRunTest, ARunPlayedPastMidnightCountsForTheDayItBegan) {
    DailyChallenge::PinDate(CalendarDay::Parse("2027-01-02"));
    DailyChallenge::BeginRun(*game);
    DailyChallenge::PinDate(CalendarDay::Parse("2027-01-03"));
    EXPECT_TRUE(DailyChallenge::RecordScore(300));
    // The date is fixed when the run begins, so the score goes to the 2nd on the board and in the
    // save, although the pinned day has moved on.
    EXPECT_EQ(host->calls.back().args, (engine::HostArgs{std::string("2027-01-02"), 300}));
    EXPECT_EQ(On("2027-01-02").best, 300);
    EXPECT_EQ(On("2027-01-03").best, 0);
    EXPECT_EQ(On("2027-01-03").streak, 1) << "still alive the day after";
}

TEST_F(DailyRunTest, AnEarlierDayOrADamagedSaveLosesNothingElse) {
    PlayOn("2027-01-10", 500);
    PlayOn("2027-01-11", 50);
    // A clock set back plays the day but leaves the later day's saves as they are.
    PlayOn("2027-01-05", 900);
    EXPECT_EQ(PlayerSaver::GetString(DailyChallenge::DATE_KEY), "2027-01-11");
    // The best belongs to one day: 50 stands although the day before had 500, and the 900 from the
    // earlier date does not replace it.
    EXPECT_EQ(On("2027-01-11").best, 50);
    EXPECT_EQ(On("2027-01-11").streak, 2);

    PlayerSaver::SaveString(DailyChallenge::DATE_KEY, "yesterday");
    PlayOn("2027-01-12", 70);
    EXPECT_TRUE(log.Contains("not a day")) << log.Text();
    // Without a readable last day there is nothing to continue, so the streak is 1 where an
    // undamaged save would have given 3. The new score is still kept.
    EXPECT_EQ(On("2027-01-12").streak, 1);
    EXPECT_EQ(On("2027-01-12").best, 70);
}

TEST_F(DailyRunTest, TheRunPlaysTheDaysTablesFromAFreshStartAndGivesTheShippedOnesBack) {
    // This second reference keeps the shipped tables alive during the swap and lets the end of the
    // test check for the very same object, not just equal rows.
    const std::shared_ptr<const DateManager> shipped = game->date;
    game->Secord = 4321;  // a classic run left through the HUD's menu
    game->Level = 6;
    DailyChallenge::PinDate(CalendarDay::Parse("2027-01-02"));
    DailyChallenge::BeginRun(*game);
    EXPECT_TRUE(game->isDaily);
    EXPECT_EQ(game->Secord, 0);
    EXPECT_EQ(game->Level, 0);
    EXPECT_NE(game->date, shipped);
    EXPECT_EQ(Ids(*game->date),
              Ids(*DailyChallenge::Tables(*shipped, DailyChallenge::Seed(DailyChallenge::Today()))));
    // The shared random generator gets the day's seed too, so draws made during the run also start
    // from the date.
    EXPECT_EQ(engine::Random::SeedValue(), DailyChallenge::Seed(DailyChallenge::Today()));
    game->ClearRun();
    EXPECT_FALSE(game->isDaily);
    EXPECT_EQ(game->date, shipped);
}

}  // namespace
