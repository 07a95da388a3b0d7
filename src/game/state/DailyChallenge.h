#pragma once

#include "game/state/DateManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zantrope {

class GameInstance;

// A day of the UTC calendar, as the daily run names it: "2027-01-02".
struct CalendarDay {
    int year = 1970;
    int month = 1;
    int day = 1;

    // Only a real date in the form YYYY-MM-DD (no 2027-02-30).
    static std::optional<CalendarDay> Parse(std::string_view text);
    static CalendarDay FromDayNumber(long long days);  // days since 1970-01-01
    long long DayNumber() const;
    std::string Text() const;
    auto operator<=>(const CalendarDay&) const = default;
};

// The daily run: one classic-style run per UTC day, the same for every player on that day.
// Its levels are the shipped level table with each block of five rows (one special level
// apart) shuffled by the day's seed, so the curve holds and the order changes daily.
// Its best and the streak of days played live in the preference store, apart from the
// classic run's saves.
namespace DailyChallenge {

inline const std::string DATE_KEY = "DAILYDATE";      // the last day a daily run began
inline const std::string BEST_KEY = "DAILYBEST";      // the best score of that day
inline const std::string STREAK_KEY = "DAILYSTREAK";  // days played in a row up to that day

// Pins "today" (the --date flag); nullopt goes back to the clock.
void PinDate(std::optional<CalendarDay> day);
CalendarDay Today();

// The same for everyone on that day, on every machine.
uint64_t Seed(const CalendarDay& day);
// The shipped tables with the level rows reordered for that seed.
std::shared_ptr<const DateManager> Tables(const DateManager& shipped, uint64_t seed);

struct Standing {
    std::string date;  // today
    int best = 0;      // today's best daily score
    int streak = 0;    // days in a row ending today or yesterday; 0 once broken
};
Standing Current();
// "Today's best: 300   Streak: 2" in the player's words.
std::string Line(const Standing& s);

// Starts today's run on `game`: counts the day towards the streak, swaps in the day's
// tables and seeds the random draws with the day's seed.
void BeginRun(GameInstance& game);
// A finished daily run's score, for the day the run began; true when it is that day's new
// best. Sent to that day's board.
bool RecordScore(int score);
// Puts the report's "daily" field in line with the store.
void Report();

}  // namespace DailyChallenge

}  // namespace zantrope
