/*
 * Builds one ordered list of possible asset folders, which both the search and its failure message
 * read, so the message names the places the search would try. The disk is touched only when no
 * folder was given.
 */
#include "engine/data/AssetFolder.h"

#include <SDL.h>

namespace engine {

namespace fs = std::filesystem;

std::vector<fs::path> AssetFolder::Candidates(const Places& places) {
    std::vector<fs::path> out;
    if (!places.given.empty()) out.push_back(places.given);
    if (!places.executable.empty()) {
        out.push_back(places.executable / "assets");
        // Folds the ".." by path text alone: /opt/g/bin gives /opt/g/share/zantrope.
        out.push_back((places.executable / ".." / "share" / "zantrope").lexically_normal());
    }
    if (!places.installed.empty()) out.push_back(places.installed);
    return out;
}

std::optional<fs::path> AssetFolder::Find(const Places& places) {
    if (!places.given.empty()) return places.given;
    for (const fs::path& candidate : Candidates(places)) {
        std::error_code ec;
        // With an error_code, a folder that cannot be examined counts as no match and the loop
        // goes on instead of throwing.
        if (fs::is_directory(candidate / "DataAssets", ec)) return candidate;
    }
    return std::nullopt;
}

fs::path AssetFolder::ExecutableFolder() {
    // SDL reads the real binary's path (through links), needing no SDL_Init.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    fs::path folder = fs::path(base).lexically_normal();
    // The path holds its own copy by now, so SDL's string can go.
    SDL_free(base);
    // SDL ends it with a separator.
    if (!folder.has_filename() && folder != folder.root_path()) folder = folder.parent_path();
    return folder;
}

std::string AssetFolder::Describe(const Places& places) {
    std::string text;
    for (const fs::path& candidate : Candidates(places)) {
        if (!text.empty()) text += ", ";
        text += candidate.string();
    }
    return text;
}

}  // namespace engine
