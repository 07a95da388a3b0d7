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
// A language may replace a role's list, where a face draws its script poorly.
//
//   {"faces": {"sans": {"file": "/usr/share/fonts/...", "index": 0, "package": "..."}},
//    "roles": {"text": ["sans", ...]},
//    "languages": {"Russian": {"title": ["sans", ...]}}}
class FontList {
public:
    // Reads a font list by resource path; throws DataError naming the file and the place.
    static FontList Load(std::string_view path = "Fonts/fonts");

    using RoleMap = std::map<std::string, std::vector<FontFace>, std::less<>>;

    // The role's faces in fallback order, as the language (its name, "Russian") has them;
    // empty for a role the list does not have.
    const std::vector<FontFace>& Role(std::string_view role, std::string_view language = {}) const;
    const RoleMap& Roles() const { return roles; }

private:
    RoleMap roles;
    std::map<std::string, RoleMap, std::less<>> languages;
};

}  // namespace engine
