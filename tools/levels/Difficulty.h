#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zantrope::levels {

// How hard the classic run plays, measured by the game's own bot: per skill and level,
// what several seeded runs reported (their `botLevels` and `runs`).
struct DifficultyRun {
    float skill = 0;
    int seed = 0;
    nlohmann::json report;
};

struct LevelFigures {
    int runs = 0;                 // runs that played this level to its end
    double medianSeconds = -1;    // of the clears; -1 when none cleared it
    double longestWait = 0;       // longest wait between reachable shots, any run
    int mostBanked = 0;           // bullets left at its end, any run
};

struct SkillFigures {
    float skill = 0;
    int runs = 0;
    std::vector<int> firstGameOver;    // level of each run's first loss; 0 when it never lost
    double medianFirstGameOver = 0;    // 0 when most runs never lost
    double medianClearSeconds = -1;    // over every clear of a normal level
    double slowestClearSeconds = 0;
    int mostBanked = 0;
    int furthestLevel = 0;
    std::map<int, LevelFigures> levels;
};

// Figures per skill, in the order the skills first appear.
std::vector<SkillFigures> Summarise(const std::vector<DifficultyRun>& runs);

// The targets the plan is tuned to, one line each with "ok" or "MISSED".
std::vector<std::string> CheckTargets(const std::vector<SkillFigures>& skills, bool& allMet);

// The report as markdown tables (summary, targets, then level by level up to `lastLevel`).
std::string MarkdownReport(const std::vector<SkillFigures>& skills, int lastLevel, const std::string& how);
// The median seconds to clear and the most bullets banked per level, as an SVG plot.
std::string SvgPlot(const std::vector<SkillFigures>& skills, int lastLevel);

// Replaces what stands between the two marker lines of `text` (kept) by `body`; throws
// engine::DataError when a marker is missing.
std::string ReplaceBetween(const std::string& text, const std::string& begin, const std::string& end,
                           const std::string& body, const std::string& fileName);

// Runs the game headless with the bot for every skill and seeds firstSeed … firstSeed + seeds − 1,
// at most `jobs` at once, each with its own scratch data folder under `scratch`; a run that fails throws.
std::vector<DifficultyRun> RunBots(const std::filesystem::path& game, const std::vector<float>& skills, int seeds,
                                   int firstSeed, long long frames, int jobs, const std::filesystem::path& scratch);

}  // namespace zantrope::levels
