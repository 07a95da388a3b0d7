#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line, as given. The flags and their help live in Options.cpp alone.
struct Options {
    bool headless = false;
    long long frames = -1;
    long long seed = -1;
    std::string dataDir;
    std::string assets;
    std::string lang;
    std::string scene = "Main";
    std::string report;
    std::vector<std::string> screenshots;
    std::string size = "540x960";
    std::string script;
    std::string record;
    bool autoplay = false;
    int challenge = 0;
    bool challengeGiven = false;  // --challenge was on the line
    double autoplaySkill = -1;
    std::string autoplayGoal = "classic";
    bool dev = false;
    std::string date;
    std::string exportSaves;
    std::string importSaves;
    bool watchBestRun = false;

    // --export-saves or --import-saves: the saves file's job instead of a run.
    bool Carrying() const { return !exportSaves.empty() || !importSaves.empty(); }
};

// Reads the command line into `options` and sets the switches it names for the whole
// run (--dev, --date). An exit status when the run ends here: 0 after --help, 1 for a
// refused line (CLI11 has said why).
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace app
