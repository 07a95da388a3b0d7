#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace zantrope {

// The classic figures of every run this program has played, for --report: each visit to
// the play scene adds its counts when it ends, and keeps one entry in `runs`.
struct PlayTally {
    struct Counts {
        int shots = 0, hits = 0, misses = 0, levelsCleared = 0, bestCombo = 0, gameOvers = 0, propsUsed = 0;
        std::array<int, 3> specialLevels{};  // throw, crazy, double gun

        Counts& operator+=(const Counts& o) {
            shots += o.shots;
            hits += o.hits;
            misses += o.misses;
            levelsCleared += o.levelsCleared;
            bestCombo = std::max(bestCombo, o.bestCombo);
            gameOvers += o.gameOvers;
            propsUsed += o.propsUsed;
            for (size_t i = 0; i < specialLevels.size(); ++i) specialLevels[i] += o.specialLevels[i];
            return *this;
        }
    };
    struct Run {
        int level = 1;  // as the player sees it
        int score = 0;
        std::string ended = "playing";  // "gameOver", "menu" or "playing"
        bool relaxed = false;           // some of it was played with the relaxed assist
    };

    Counts closed;  // the scenes already left
    std::vector<Run> runs;
};

}  // namespace zantrope
