/*
 * Gives each calendar day its own daily run. The day becomes a day number, the number a seed, and
 * the seed both reorders the stage rows and starts the engine's random draws, so a given day and
 * shipped table lead to the same setup. Three saved values, the day, its best score and the
 * streak, carry results between runs. BeginRun must come before RecordScore, because it saves the
 * day that a score is matched against. Both end their writes with Report, which publishes the
 * standing as Current reads it back.
 */
#include "game/state/DailyChallenge.h"

#include "engine/app/RunReport.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/Localisation.h"
#include "game/state/PlayerSaver.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <ctime>
#include <utility>

namespace zantrope {
namespace {

// While set, it replaces the clock in Today, and so decides seed, streak and saved day.
std::optional<CalendarDay> pinned;
// Stays set after the run ends; RecordScore falls back to today only if no daily run has begun.
std::optional<CalendarDay> runDay;  // the day the running daily run began

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysIn(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// SplitMix64: our own arithmetic, so every machine draws the same day.
uint64_t Mix(uint64_t& state) {
    // The state advances through the reference, so repeated calls yield successive draws; unsigned
    // overflow simply wraps.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The saved day; nullopt when none was saved, or it cannot be read (noted once).
std::optional<CalendarDay> SavedDay() {
    const std::string text = PlayerSaver::GetString(DailyChallenge::DATE_KEY);
    if (text.empty()) return std::nullopt;
    std::optional<CalendarDay> day = CalendarDay::Parse(text);
    if (!day)
        engine::Log::Warning("\"{}\" holds \"{}\", not a day; the daily streak starts again",
                             DailyChallenge::DATE_KEY, text);
    return day;
}

}  // namespace

std::optional<CalendarDay> CalendarDay::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t at, size_t length, int& out) {
        // Digits are checked first because from_chars would accept a minus sign, and would stop at
        // a stray character and still succeed.
        for (size_t i = at; i < at + length; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        return std::from_chars(text.data() + at, text.data() + at + length, out).ec == std::errc();
    };
    CalendarDay d;
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day)) return std::nullopt;
    // The month is tested before DaysIn, which indexes its table with it unchecked.
    if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month))
        return std::nullopt;
    return d;
}

// Civil-from-days and days-from-civil on the proleptic Gregorian calendar.
long long CalendarDay::DayNumber() const {
    // Years are counted from March, so a leap day falls at the end; January and February belong to
    // the year before.
    const int y = year - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned mp = static_cast<unsigned>((month + 9) % 12);
    // With March as 0, the term gives the days before the month: 31 for April, 61 for May.
    const unsigned doy = (153 * mp + 2) / 5 + static_cast<unsigned>(day) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days; the last shift makes 1970-01-01 day 0 (4 * 146097 + 135080 -
    // 719468).
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

CalendarDay CalendarDay::FromDayNumber(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, leaving 365 to a year. The last term keeps the era's
    // final day, 146096, in year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    CalendarDay d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

std::string CalendarDay::Text() const {
    return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

namespace DailyChallenge {

void PinDate(std::optional<CalendarDay> day) {
    pinned = day;
}

CalendarDay Today() {
    if (pinned) return *pinned;
    // Whole days since the epoch, so the day changes at midnight UTC, not local time.
    return CalendarDay::FromDayNumber(static_cast<long long>(std::time(nullptr)) / 86400);
}

uint64_t Seed(const CalendarDay& day) {
    uint64_t state = 0x5A4E545244414959ull ^ static_cast<uint64_t>(day.DayNumber());
    return Mix(state);
}

std::shared_ptr<const DateManager> Tables(const DateManager& shipped, uint64_t seed) {
    // Works on a copy, so the shipped order stays available for the next shuffle.
    auto tables = std::make_shared<DateManager>(shipped);
    std::vector<Stagetable>& rows = tables->stagetables;
    uint64_t state = seed;
    // Five rows lie between two special levels; shuffling inside them keeps the curve.
    for (size_t start = 0; start < rows.size(); start += 5) {
        const size_t end = std::min(start + 5, rows.size());
        for (size_t i = end - 1; i > start; --i) {
            // Picks from the group's rows up to i: with start 5 and i 7, j is 5, 6 or 7.
            const size_t j = start + static_cast<size_t>(Mix(state) % (i - start + 1));
            std::swap(rows[i], rows[j]);
        }
    }
    return tables;
}

Standing Current() {
    const CalendarDay today = Today();
    Standing s{today.Text(), 0, 0};
    const std::optional<CalendarDay> saved = SavedDay();
    if (!saved) return s;
    const long long gap = today.DayNumber() - saved->DayNumber();
    if (gap == 0) s.best = PlayerSaver::GetInt(BEST_KEY);
    // Yesterday's streak still stands, since a run today can extend it; a longer gap or a later
    // saved day shows 0.
    if (gap == 0 || gap == 1) s.streak = PlayerSaver::GetInt(STREAK_KEY);
    return s;
}

std::string Line(const Standing& s) {
    return Localisation::GetString("Daily_Best:") + " " + std::to_string(s.best) + "   " +
           Localisation::GetString("Daily_Streak:") + " " + std::to_string(s.streak);
}

void BeginRun(GameInstance& game) {
    const CalendarDay today = Today();
    runDay = today;
    const std::optional<CalendarDay> saved = SavedDay();
    // With no saved day, 2 acts as a missed day, so the streak starts at 1.
    const long long gap = saved ? today.DayNumber() - saved->DayNumber() : 2;
    if (gap < 0) {
        // The clock went back (or --date names an earlier day): the later day's saves stay.
        engine::Log::Info("daily run of {}: the saved daily run is of {}, a later day; it is kept",
                          today.Text(), saved->Text());
    } else if (gap > 0) {
        // A streak of 3 saved yesterday becomes 4; after a skipped day it is 1. A second run on
        // the same day changes none of the saves.
        const int streak = gap == 1 ? PlayerSaver::GetInt(STREAK_KEY) + 1 : 1;
        PlayerSaver::SaveString(DATE_KEY, today.Text());
        PlayerSaver::SaveInt(BEST_KEY, 0);
        PlayerSaver::SaveInt(STREAK_KEY, streak);
    }
    const uint64_t seed = Seed(today);
    // A run left through the HUD's menu still holds its score; the daily run starts clean.
    game.ClearRun();
    // Kept once, before the tables are replaced, so a later daily run does not shuffle rows
    // already shuffled.
    if (!game.shippedDate) game.shippedDate = game.date;
    if (game.shippedDate) game.date = Tables(*game.shippedDate, seed);
    game.isDaily = true;
    engine::Random::Seed(seed);
    Report();
    GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::DailyRuns, 1));
    // Read after the saves, so the streak includes today.
    GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::DailyStreak, Current().streak));
}

bool RecordScore(int score) {
    // A run that began before midnight counts for the day it began.
    const CalendarDay day = runDay.value_or(Today());
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) {
        if (GameInstance::instance && GameInstance::instance->relaxedRun)
            bridge->SendRelaxedDailyScord(day.Text(), score);
        else
            bridge->SendDailyScord(day.Text(), score);
    }
    const std::optional<CalendarDay> saved = SavedDay();
    bool best = false;
    // A score counts only while the saved day is still the run's own; equalling the best returns
    // false.
    if (saved && *saved == day && score > PlayerSaver::GetInt(BEST_KEY)) {
        PlayerSaver::SaveInt(BEST_KEY, score);
        best = true;
    }
    Report();
    return best;
}

void Report() {
    const Standing s = Current();
    engine::RunReport::Set("daily", {{"date", s.date}, {"best", s.best}, {"streak", s.streak}});
}

}  // namespace DailyChallenge

}  // namespace zantrope
