#pragma once

#include "game/state/DateManager.h"

#include <optional>
#include <string>
#include <string_view>

namespace zantrope {

// The challenge figures of one run for --report. Each attempt is a fresh scene and a
// fresh rule, so the counts live here, across scene loads.
class ChallengeRun {
public:
    static void Attempt(int stageID, std::string_view kind);
    static void Win();
    static void Loss();
    static void SkipOffered();
    // Forgets the run (tests start from nothing).
    static void Reset();

private:
    static void Report();
};

// The mode a stageID's first digit picks, as players and the report name it ("ChoseHit");
// empty for a digit of no mode.
std::string_view ChallengeModeName(int stageID);

// Row `row` (from 1) of the challenge catalogue; empty, with `error` saying why, when the
// row is outside the catalogue or the tables cannot be read.
std::optional<Specailmodeconfig> ChallengeRow(int row, std::string& error);

}  // namespace zantrope
