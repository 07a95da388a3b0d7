// Writes the data asset from the difficulty plan, or checks an asset.
//   levels [--plan FILE] [--out FILE]   build, check, write
//   levels --check FILE                 check an existing asset
//   levels --difficulty GAME [--seeds N] [--first-seed S] [--minutes M] [--jobs J] [--docs DIR]
//                                       bot runs of GAME; the report into DIR/levels.md
//                                       and DIR/difficulty.svg
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "levels/Difficulty.h"
#include "levels/LevelBuilder.h"
#include "levels/LevelChecker.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// Status 2 sets a wrong command line apart from 1, which stands for problems found or a failed
// run.
int Usage() {
    std::fputs("usage: levels [--plan FILE] [--out FILE] | --check FILE |\n"
               "       --difficulty GAME [--seeds N] [--first-seed S] [--minutes M] [--jobs J] [--docs DIR]\n",
               stderr);
    return 2;
}

// Lines go to stderr, which keeps stdout for the success message. The result doubles as the exit
// status: 0 for an empty list, else 1. The build path in main also uses it to decide whether the
// asset may be written.
int Report(const std::vector<std::string>& problems) {
    for (const std::string& line : problems) std::fprintf(stderr, "%s\n", line.c_str());
    if (!problems.empty()) std::fprintf(stderr, "%zu problems\n", problems.size());
    return problems.empty() ? 0 : 1;
}

// std::stoi throws one exception type for text without a number and another for a value too large
// for int; both become the same DataError quoting the text.
int Number(const char* text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        throw engine::DataError(fmt::format("\"{}\" is not a number", text));
    }
}

// Skills 0.3, 0.6 and 0.9 over several seeds; the docs get the tables and the plot.
int Difficulty(const std::string& game, int seeds, int firstSeed, int minutes, int jobs,
               const std::filesystem::path& docs) {
    using namespace zantrope::levels;
    // Game time at 120 frames a second: the default 30 minutes make 120 * 60 * 30 = 216000 frames.
    // The LL makes the whole product long long, so a large minutes value is not multiplied as int.
    const long long frames = 120LL * 60 * minutes;
    // One folder per run of the tool: two at once must not clear each other's reports.
    const auto scratch =
        std::filesystem::temp_directory_path() / fmt::format("zantrope-difficulty-{}", getpid());
    // The three skills are run and boiled down to figures here. The scratch folder may go only
    // after this statement, when the bots are done and Summarise has returned.
    const std::vector<SkillFigures> skills =
        Summarise(RunBots(game, {0.3f, 0.6f, 0.9f}, seeds, firstSeed, frames, jobs, scratch));
    std::filesystem::remove_all(scratch);
    constexpr int lastLevel = 40;
    const std::string how = fmt::format(
        "Measured by `levels --difficulty` with {} seeds a skill (from seed {}), {} minutes of game time each "
        "(normal levels; the special levels are left out).",
        seeds, firstSeed, minutes);
    const std::filesystem::path md = docs / "levels.md";
    // The old text is read completely and the stream closed before the same file is opened for
    // writing below, because opening it for output empties it. ReplaceBetween therefore has to
    // work on the copy in memory.
    std::ifstream in(md);
    if (!in) throw engine::DataError(fmt::format("{}: cannot read", md.string()));
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    const std::string updated = ReplaceBetween(text.str(), "<!-- difficulty report -->",
                                               "<!-- end of difficulty report -->",
                                               MarkdownReport(skills, lastLevel, how), md.string());
    std::ofstream(md, std::ios::binary) << updated;
    std::ofstream(docs / "difficulty.svg", std::ios::binary) << SvgPlot(skills, lastLevel);
    // CheckTargets gives the lines to print and settles met, so the exit status tells a script
    // whether the difficulty targets were reached. The report and the plot are written either way.
    bool met = false;
    for (const std::string& line : CheckTargets(skills, met)) std::printf("%s\n", line.c_str());
    return met ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zantrope;
    std::string plan = ZAN_LEVELS_PLAN;
    std::string out = ZAN_LEVELS_ASSET;
    std::string check, game;
    int seeds = 5, firstSeed = 1, minutes = 30, jobs = 4;
    std::filesystem::path docs = ZAN_LEVELS_DOCS;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes a value, so an argument in last place is either an option lacking its
        // value or something unknown. Past this test argv[++i] is within bounds.
        if (i + 1 >= argc) return Usage();
        if (arg == "--plan")
            plan = argv[++i];
        else if (arg == "--out")
            out = argv[++i];
        else if (arg == "--check")
            check = argv[++i];
        else if (arg == "--difficulty")
            game = argv[++i];
        else if (arg == "--seeds" || arg == "--first-seed" || arg == "--minutes" || arg == "--jobs") {
            const char* value = argv[++i];
            // The four targets are all int variables, so the chain of conditions picks the
            // variable itself and the parsed number is assigned to it. A new number option needs a
            // place both here and in the test above.
            try {
                (arg == "--seeds"        ? seeds
                 : arg == "--first-seed" ? firstSeed
                 : arg == "--minutes"    ? minutes
                                         : jobs) = Number(value);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: %s\n", arg.c_str(), e.what());
                return Usage();
            }
        } else if (arg == "--docs")
            docs = argv[++i];
        else
            return Usage();
    }
    try {
        // The modes exclude each other by order: --difficulty wins over --check, and --check over
        // building, whatever their order on the command line.
        if (!game.empty()) return Difficulty(game, seeds, firstSeed, minutes, jobs, docs);
        if (!check.empty()) {
            std::ifstream in(check);
            if (!in) throw engine::DataError(fmt::format("{}: cannot read", check));
            std::stringstream text;
            text << in.rdbuf();
            return Report(levels::CheckTables(
                DateManager::FromJson(engine::Resources::ParseJson(text.str(), check), check)));
        }
        const DateManager tables = levels::BuildTablesFromFile(plan);
        // A plan that builds faulty tables writes nothing.
        if (const int status = Report(levels::CheckTables(tables)); status != 0) return status;
        // Opened only once the tables have passed, since opening cuts an existing asset to
        // nothing. A faulty plan thus leaves the old asset as it was.
        std::ofstream file(out, std::ios::binary);
        file << tables.ToText();
        // Flushed by hand so that a write error, such as a full disk, shows up here and not
        // silently in the destructor after success was printed. A failed open ends up here too.
        if (!file.flush()) throw engine::DataError(fmt::format("{}: cannot write", out));
        std::printf("wrote %s: %zu levels, %zu special levels, %zu challenges\n", out.c_str(),
                    tables.stagetables.size(), tables.specialstables.size(),
                    tables.specailmodeconfigs.size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
