/*
 * Keeps the challenge counts of the current run in a RunState slot and writes the whole challenge
 * section of the report again after each counted event. Attempt has to come before the Win or Loss
 * it leads to, because it stores the mode name those two are tallied under. The remaining
 * functions turn a stageID into a mode name and a --challenge row number into its catalogue entry.
 */
#include "game/challenge/ChallengeRun.h"

#include "engine/app/RunReport.h"
#include "engine/base/Time.h"
#include "engine/core/RunState.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace zantrope {
namespace {

struct Tally {
    int attempts = 0, wins = 0, losses = 0;
};

struct Figures {
    int stageID = 0;
    std::string kind;
    int attempts = 0, wins = 0, losses = 0, skipsOffered = 0;
    // A set, so playing one level three times adds three attempts but a single level to
    // levelsPlayed.
    std::set<int> levels;
    std::map<std::string, Tally> byKind;
    // Stays at -1, and is reported so, until there is a win.
    double firstWinSeconds = -1;  // game time of the run's first win
};

struct FiguresSlot : engine::RunSlot {
    Figures figures;
};

// A world's run keeps its own figures.
Figures& Run() {
    return engine::RunState::Current().Slot<FiguresSlot>().figures;
}

}  // namespace

void ChallengeRun::Attempt(int stageID, std::string_view kind) {
    Figures& f = Run();
    f.stageID = stageID;
    f.kind = std::string(kind);
    f.attempts += 1;
    f.byKind[f.kind].attempts += 1;
    f.levels.insert(stageID);
    Report();
}

void ChallengeRun::Win() {
    // Tested before the increment below; after it, wins would never be 0 here and the time would
    // stay -1.
    if (Run().wins == 0) Run().firstWinSeconds = engine::Time::time;
    Run().wins += 1;
    Run().byKind[Run().kind].wins += 1;
    Report();
}

void ChallengeRun::Loss() {
    Run().losses += 1;
    Run().byKind[Run().kind].losses += 1;
    Report();
}

void ChallengeRun::SkipOffered() {
    Run().skipsOffered += 1;
    Report();
}

void ChallengeRun::Reset() {
    // Clears the counts without calling Report, so values already set in the report stay until the
    // next counted event.
    Run() = Figures{};
}

void ChallengeRun::Report() {
    const Figures& f = Run();
    // Starts as an object, so a report made before any attempt holds {} here and not null.
    nlohmann::json byKind = nlohmann::json::object();
    for (const auto& [kind, t] : f.byKind)
        byKind[kind] = {{"attempts", t.attempts}, {"wins", t.wins}, {"losses", t.losses}};
    engine::RunReport::Set("mode", "challenge");
    engine::RunReport::Set("challenge", {{"stageID", f.stageID},
                                         {"kind", f.kind},
                                         {"attempts", f.attempts},
                                         {"wins", f.wins},
                                         {"losses", f.losses},
                                         {"skipsOffered", f.skipsOffered},
                                         {"levelsPlayed", static_cast<int>(f.levels.size())},
                                         {"byKind", byKind},
                                         {"firstWinSeconds", f.firstWinSeconds}});
}

std::string_view ChallengeModeName(int stageID) {
    switch (DateManager::ModeOf(stageID)) {
        case ChallengeMode::ChoseHit:
            return "ChoseHit";
        case ChallengeMode::Accurate:
            return "Accurate";
        case ChallengeMode::Continue:
            return "Continue";
        case ChallengeMode::Chaos:
            return "Chaos";
        case ChallengeMode::Fort:
            return "Fort";
        case ChallengeMode::None:
            break;
    }
    return "";
}

std::optional<Specailmodeconfig> ChallengeRow(int row, std::string& error) {
    std::shared_ptr<const DateManager> tables = DateManager::Load();
    if (!tables) {
        error = fmt::format("--challenge {}: the tables ({}) cannot be read", row, DateManager::ResourcePath);
        return std::nullopt;
    }
    const auto& catalogue = tables->specailmodeconfigs;
    // The test for row < 1 comes first, so a negative number is refused before the cast could turn
    // it into a huge one. An empty catalogue refuses every row.
    if (row < 1 || static_cast<size_t>(row) > catalogue.size()) {
        error = fmt::format("--challenge {}: no such row; the challenge catalogue has rows 1 to {}", row,
                            catalogue.size());
        return std::nullopt;
    }
    // Rows count from 1, so row 1 reads index 0. The entry is returned as a copy and does not
    // depend on the tables staying loaded.
    return catalogue[static_cast<size_t>(row - 1)];
}

}  // namespace zantrope
