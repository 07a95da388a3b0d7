#include "engine/data/Resources.h"

#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path& RootPath() {
    static fs::path root = ZAN_DEFAULT_ASSETS;
    return root;
}

std::map<std::string, std::shared_ptr<const nlohmann::json>>& JsonCache() {
    static std::map<std::string, std::shared_ptr<const nlohmann::json>> cache;
    return cache;
}

// Tried in this order: with a.json and a.png both present, "a" gives a.json.
const char* const kExtensions[] = {".json", ".xml", ".txt", ".svg", ".wav", ".ogg", ".png", ".ttf"};

// Fails closed: a path that cannot be resolved is not inside. An empty root is the
// working folder, as it is for the paths built on it.
bool Inside(const fs::path& file, const fs::path& root) {
    std::error_code ec;
    fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    fs::path r = fs::weakly_canonical(root.empty() ? fs::path(".") : root, ec);
    if (ec || r.empty()) return false;
    // Compares whole path components, not characters: for root /g/assets, /g/assets2/x differs at
    // assets2 and is outside, while /g/assets/x uses up the root and is inside.
    auto [rootEnd, _] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
    return rootEnd == r.end();
}

// Whether `relative`, below the root, passes through no link. Then the file is inside the root
// by construction (".." is refused before), and the canonical paths Inside needs are not worth
// their system calls on every resource read. Anything unusual says no and takes that way.
bool LinkFreeBelowRoot(const fs::path& relative) {
    fs::path at = Resources::Root();
    for (const fs::path& part : relative) {
        if (part.empty() || part == "." || part == "..") return false;
        at /= part;
        std::error_code ec;
        fs::file_status status = fs::symlink_status(at, ec);
        if (ec || fs::is_symlink(status)) return false;
    }
    return !relative.empty();
}

// `file` relative to the root when it is plainly below it, without asking the file system.
std::optional<fs::path> LexicallyBelowRoot(const fs::path& file) {
    const fs::path& root = Resources::Root();
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end() || fileAt == file.end()) return std::nullopt;
    fs::path rest;
    for (; fileAt != file.end(); ++fileAt) {
        if (fileAt->empty() || *fileAt == "." || *fileAt == "..") return std::nullopt;
        rest /= *fileAt;
    }
    return rest;
}

std::string RootName() {
    return Resources::Root().empty() ? std::string("the working folder") : Resources::Root().string();
}

// Where the parser is, as a JSON path, for an error in the middle of a file.
class ParsePosition {
public:
    // Keeps one level per container still open. Returning true tells the parser to keep the value.
    bool Event(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                levels.push_back({event == Event::array_start, 0, {}});
                break;
            case Event::key:
                levels.back().key = parsed.get<std::string>();
                break;
            case Event::object_end:
            case Event::array_end:
                levels.pop_back();
                // The closed container is itself an element of its parent, so a parent array moves
                // on by one.
                Next();
                break;
            case Event::value:
                Next();
                break;
        }
        return true;
    }

    // For [1, 2] under key "a", an error at the second element gives /a/1, since one value has
    // been counted. With no container open the path is "/".
    std::string Path() const {
        std::string path;
        for (const Level& level : levels)
            path += "/" + (level.array ? std::to_string(level.index) : level.key);
        return path.empty() ? "/" : path;
    }

private:
    void Next() {
        if (!levels.empty() && levels.back().array) ++levels.back().index;
    }

    struct Level {
        bool array;
        std::size_t index;
        std::string key;
    };
    std::vector<Level> levels;
};

}  // namespace

void Resources::SetRoot(const fs::path& root) {
    RootPath() = root;
    ClearCache();
}

namespace {
std::function<bool(std::string_view)>& ArrivingTest() {
    static std::function<bool(std::string_view)> test;
    return test;
}
}  // namespace

void Resources::SetArriving(std::function<bool(std::string_view path)> test) {
    ArrivingTest() = std::move(test);
}

bool Resources::Arriving(std::string_view path) {
    return ArrivingTest() && ArrivingTest()(path);
}

const fs::path& Resources::Root() {
    return RootPath();
}

fs::path Resources::Resolve(std::string_view path) {
    if (std::string error = CheckResourcePath(path); !error.empty()) throw DataError(error);
    fs::path base = Root() / fs::path(std::string(path));
    // Missing is not found; anything else (no permission, a link loop) is reported as it is.
    std::error_code unreadable;
    auto isFile = [&](const fs::path& candidate) {
        std::error_code ec;
        bool file = fs::is_regular_file(candidate, ec);
        bool missing = ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
        if (ec && !missing && !unreadable) unreadable = ec;
        return file;
    };
    fs::path found;
    if (isFile(base))
        found = base;
    else
        for (const char* ext : kExtensions) {
            fs::path candidate = base;
            candidate += ext;
            if (isFile(candidate)) {
                found = candidate;
                break;
            }
        }
    if (found.empty() && unreadable)
        throw DataError(
            fmt::format("resource \"{}\" cannot be read in {}: {}", path, RootName(), unreadable.message()));
    if (found.empty()) throw DataError(fmt::format("resource \"{}\" not found under {}", path, RootName()));
    // A link inside the folder must not lead out of it either.
    fs::path relative(std::string{path});
    relative.replace_filename(found.filename());
    if (!LinkFreeBelowRoot(relative) && !Inside(found, Root()))
        throw DataError(fmt::format("resource \"{}\" leads outside the assets folder", path));
    return found;
}

std::string Resources::DisplayName(const fs::path& file) {
    if (std::optional<fs::path> below = LexicallyBelowRoot(file)) return below->generic_string();
    std::error_code ec;
    fs::path rel = fs::relative(file, Root(), ec);
    return ec || rel.empty() ? file.string() : rel.generic_string();
}

std::string Resources::LoadText(std::string_view path) {
    fs::path file = Resolve(path);
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(fmt::format("{}: cannot be read", DisplayName(file)));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
    fs::path file = Resolve(path);
    // Keyed by the resolved file, so "a" and "a.json" share one document when both lead to a.json.
    std::string key = file.string();
    auto& cache = JsonCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto shared = std::make_shared<const nlohmann::json>(ParseJson(LoadText(path), DisplayName(file)));
    // Stored only after parsing succeeds, so a broken file is read again on the next call.
    cache[key] = shared;
    return shared;
}

nlohmann::json Resources::ParseJson(std::string_view text, const std::string& fileName) {
    // Tracking the position costs every value a call; only a file that fails is read again with it.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded()) return parsed;
    ParsePosition position;
    try {
        return nlohmann::json::parse(text,
                                     [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                                         return position.Event(event, parsed);
                                     });
    } catch (const nlohmann::json::out_of_range&) {
        throw DataError(fmt::format("{}: {}: number out of range", fileName, position.Path()));
    } catch (const nlohmann::json::exception& e) {
        throw DataError(fmt::format("{}: {}: not valid JSON: {}", fileName, position.Path(), e.what()));
    }
}

void Resources::ClearFileCache() {
    JsonCache().clear();
}

}  // namespace engine
