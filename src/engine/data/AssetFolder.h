#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the game's assets are, for a build tree, an unpacked folder and an installed layout alike.
class AssetFolder {
public:
    struct Places {
        std::filesystem::path given;       // --assets; used as it stands when set
        std::filesystem::path executable;  // the folder holding the running binary
        std::filesystem::path installed;   // <prefix>/share/zantrope of the configured install
    };

    // The folders tried, in order: the given one, <executable>/assets, <executable>/../share/zantrope,
    // the installed one. Empty places are left out.
    static std::vector<std::filesystem::path> Candidates(const Places& places);

    // The first candidate that holds the game's data (a DataAssets folder); the given folder wins
    // whatever it holds, so a wrong --assets is reported by what fails to load, not replaced.
    static std::optional<std::filesystem::path> Find(const Places& places);

    // The running binary's folder; empty when the platform cannot tell.
    static std::filesystem::path ExecutableFolder();

    // "a, b, c": the candidates, for the message when none fits.
    static std::string Describe(const Places& places);
};

}  // namespace engine
