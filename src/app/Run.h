#pragma once

#include "app/Input.h"
#include "app/Options.h"
#include "app/Output.h"
#include "game/state/DateManager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace app {

// What a finished run reports.
struct RunResult {
    long long frames = 0;
    double gameSeconds = 0;
    int frameRate = 0;
    std::string scene;
    std::string mode = "headless";
    uint64_t seed = 0;
    double realSeconds = 0;
    bool shotFailed = false;
    bool recordFailed = false;
};

// The steps below return false once they have said why; the run then ends with status 1.

// The catalogue row of --challenge, which then starts the challenge scene (read from the
// assets' tables, so after they are found).
bool PickChallenge(Options& options, std::optional<zantrope::Specailmodeconfig>& row);
// --lang over the system's language, for the engine and the toolkit alike.
void SetLanguage(const std::string& langFlag);
// The seed of every draw (--seed, or the clock's), and where the sounds go.
uint64_t SeedAndSound(const Options& options);
// Builds the world, boots the game and plays the frames, then hands what the run did to `end`,
// whose value is the exit status; 1 when the run could not start. In a browser window the
// frames and `end` come after Play has returned (0).
int Play(const Options& options, const Shots& shots, InputFiles& input,
         const std::optional<zantrope::Specailmodeconfig>& challengeRow, uint64_t seed,
         std::function<int(RunResult&)> end);

}  // namespace app
