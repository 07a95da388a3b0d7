#pragma once

#include "app/Run.h"

#include <string>

namespace app {

// The run's one line on stdout: mode, frames, game time, seed and the last scene.
void PrintSummary(const RunResult& result);
// The --report file: the run's figures, the log's counts, peak memory and what the game
// set (engine::RunReport). False once it has said why.
bool WriteReport(const std::string& file, const RunResult& result);

}  // namespace app
