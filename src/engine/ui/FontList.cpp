/*
 * Turns a JSON font list into fallback chains and looks them up by role and language. Loading
 * first builds a table of named faces, then resolves the base roles against it, then each
 * language's overrides, so a chain holds full face records instead of names. Structural mistakes
 * throw a DataError with the file and the place inside it, and no partly read list is returned.
 */
#include "engine/ui/FontList.h"

#include "engine/data/DataError.h"
#include "engine/data/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

FontList FontList::Load(std::string_view path) {
    std::shared_ptr<const nlohmann::json> json = Resources::LoadJson(path);
    std::string file = Resources::DisplayName(Resources::Resolve(path));
    // Throws in every case, so the code after a failed check may rely on what was checked, such as
    // a found iterator being valid.
    auto fail = [&](std::string_view where, std::string_view what) -> void {
        throw DataError(fmt::format("{}: {}: {}", file, where, what));
    };
    const nlohmann::json& root = *json;
    if (!root.is_object() || !root.contains("faces") || !root["faces"].is_object())
        fail("/faces", "expected an object of named faces");
    if (!root.contains("roles") || !root["roles"].is_object()) fail("/roles", "expected an object of roles");

    std::map<std::string, FontFace, std::less<>> faces;
    for (auto& [name, entry] : root["faces"].items()) {
        std::string where = "/faces/" + name;
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string())
            fail(where, "expected {\"file\": path}");
        FontFace face;
        face.name = name;
        face.file = entry["file"].get<std::string>();
        // System fonts live outside the assets; a relative path would depend on the working folder.
        if (!face.file.is_absolute()) fail(where + "/file", "expected an absolute path");
        if (entry.contains("index")) {
            // The unsigned test comes first, so -1 or 1.5 is refused before the conversion; the
            // upper bound keeps the value well inside an int.
            if (!entry["index"].is_number_unsigned() || entry["index"].get<unsigned long long>() > 0xFFFF)
                fail(where + "/index", "expected a face number from 0");
            face.index = entry["index"].get<int>();
        }
        if (entry.contains("package")) {
            if (!entry["package"].is_string()) fail(where + "/package", "expected a package name");
            face.package = entry["package"].get<std::string>();
        }
        faces.emplace(name, std::move(face));
    }

    auto readRoles = [&](const nlohmann::json& object, const std::string& at, RoleMap& into) {
        for (auto& [role, names] : object.items()) {
            std::string where = at + "/" + role;
            if (!names.is_array() || names.empty()) fail(where, "expected a list of face names");
            std::vector<FontFace>& chain = into[role];
            for (size_t i = 0; i < names.size(); ++i) {
                // An entry that is not a string takes the same path as an unknown name, so both
                // are reported with their position in the list.
                auto it = names[i].is_string() ? faces.find(names[i].get<std::string>()) : faces.end();
                if (it == faces.end()) fail(where + "/" + std::to_string(i), "names no face of /faces");
                chain.push_back(it->second);
            }
        }
    };

    FontList list;
    readRoles(root["roles"], "/roles", list.roles);
    if (root.contains("languages")) {
        if (!root["languages"].is_object()) fail("/languages", "expected an object of languages");
        for (auto& [language, overrides] : root["languages"].items()) {
            std::string where = "/languages/" + language;
            if (!overrides.is_object()) fail(where, "expected an object of roles");
            // readRoles accepts whatever role names it meets, so overrides are checked against the
            // base roles before it runs.
            for (auto& [role, names] : overrides.items())
                if (!list.roles.contains(role)) fail(where + "/" + role, "is not a role of /roles");
            readRoles(overrides, where, list.languages[language]);
        }
    }
    return list;
}

// An override replaces the base chain as a whole; the two are not merged. A language without an
// entry, or without this role, falls back to the base roles. The result refers into this list, or
// to a shared empty vector for an unknown role, so callers must not keep it longer than the list.
const std::vector<FontFace>& FontList::Role(std::string_view role, std::string_view language) const {
    static const std::vector<FontFace> none;
    if (auto lang = languages.find(language); lang != languages.end())
        if (auto it = lang->second.find(role); it != lang->second.end()) return it->second;
    auto it = roles.find(role);
    return it == roles.end() ? none : it->second;
}

}  // namespace engine
