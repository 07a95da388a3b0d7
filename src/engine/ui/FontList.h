#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One font file, and the face inside it for a collection (.ttc).
struct FontFace {
    std::string name;
    std::filesystem::path file;
    int index = 0;
    std::string package;  // the system package that installs the file, for messages
};

// The fonts texts are drawn with, by role ("text", "bold", "title"). Each role is an
// ordered fallback list: a character comes from the first face of the list that has it.
//
//   {"faces": {"sans": {"file": "/usr/share/fonts/...", "index": 0, "package": "..."}},
//    "roles": {"text": ["sans", ...]}}
class FontList {
public:
    // Reads a font list by resource path; throws DataError naming the file and the place.
    static FontList Load(std::string_view path = "Fonts/fonts");

    // The role's faces in fallback order; empty for a role the list does not have.
    const std::vector<FontFace>& Role(std::string_view role) const;
    const std::map<std::string, std::vector<FontFace>, std::less<>>& Roles() const { return roles; }

private:
    std::map<std::string, std::vector<FontFace>, std::less<>> roles;
};

}  // namespace engine
