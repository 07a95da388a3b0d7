/*
 * Turns a finished RunResult into one line on stdout and, when asked, a JSON file; neither changes
 * the result, and a failed write is only handed back for the caller to turn into an exit status.
 */
#include "app/Report.h"

#include "engine/app/ProcessMemory.h"
#include "engine/app/RunReport.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace app {

void PrintSummary(const RunResult& result) {
    std::printf("zantrope: %s run of %lld frames (%.2f s of game time at %d fps), seed %llu, scene \"%s\"\n",
                result.mode.c_str(), result.frames, result.gameSeconds, result.frameRate,
                static_cast<unsigned long long>(result.seed), result.scene.c_str());
}

bool WriteReport(const std::string& file, const RunResult& result) {
    // These field names are read by tests and tools: keep them.
    nlohmann::json base = {
        {"frames", result.frames}, {"seconds", result.gameSeconds}, {"realSeconds", result.realSeconds},
        {"seed", result.seed},     {"scene", result.scene},         {"mode", result.mode}};
    // The counts are those of this moment: a message logged later is not in the file.
    base["errors"] = engine::Log::Count(engine::LogLevel::Error);
    base["warnings"] = engine::Log::Count(engine::LogLevel::Warning);
    // Kept to one decimal: 123.456 is scaled to 1234.56, rounded to 1235 and stored as 123.5. It
    // has to be set before Write.
    engine::RunReport::Set("peakMemoryMB", std::round(engine::ProcessMemory::PeakResidentMB() * 10) / 10);
    std::string error;
    if (!engine::RunReport::Write(file, base, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace app
