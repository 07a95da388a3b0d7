#pragma once

#include <cstdint>
#include <string>

namespace Kestrix {

// Values the toolkit once had built in. They are settings so that a build can change
// them without touching the code.
struct ToolkitSettings {
    // Seed of the save scrambler. It only obfuscates: anyone with the program can
    // unscramble, so it protects nothing.
    static uint64_t scrambleSeed;
    // What opens the developer panel: typed on desktop, and the three-finger hold on
    // phones is allowed only while it is set. Empty: the panel never opens.
    static std::string cheatCode;

    static constexpr uint64_t kDefaultScrambleSeed = 0x5EED5C4A3B1E0001ull;
    static constexpr const char* kDefaultCheatCode = "qvtel";

    static void Reset();
};

}  // namespace Kestrix
