#pragma once
// The real game binary run headless with its own saves, its output and report read back.

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace e2e {

struct GameRun {
    int exitCode = -1;
    std::string output;
    nlohmann::json report;  // null when none was written
};

// `args` after --headless; saves in `dataDir`, the report beside it.
inline GameRun RunHeadless(const std::string& args, const std::filesystem::path& dataDir) {
    GameRun run;
    const std::filesystem::path report = dataDir.string() + "-report.json";
    std::filesystem::remove(report);
    std::string cmd = std::string(ZAN_GAME_BINARY) + " --headless " + args + " --data-dir " + dataDir.string() +
                      " --report " + report.string() + " 2>&1 </dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::filesystem::exists(report)) run.report = nlohmann::json::parse(std::ifstream(report));
    return run;
}

// The figures that must repeat from a seed: all but the wall clock and the memory.
inline nlohmann::json Repeatable(nlohmann::json report) {
    for (const char* key : {"realSeconds", "memoryMB", "peakMemoryMB"}) report.erase(key);
    return report;
}

// A fresh folder under the system's temporary one, removed with the object.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() / (prefix + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path path;
};

}  // namespace e2e
