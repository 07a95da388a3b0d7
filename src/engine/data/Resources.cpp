#include "engine/data/Resources.h"

#include "engine/core/TypeRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Log.h"

#include <fstream>
#include <map>
#include <sstream>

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

const char* const kExtensions[] = {".json", ".xml", ".txt", ".svg", ".wav", ".ogg", ".png", ".ttf"};

bool Inside(const fs::path& file, const fs::path& root) {
    std::error_code ec;
    fs::path f = fs::weakly_canonical(file, ec);
    fs::path r = fs::weakly_canonical(root, ec);
    auto [rootEnd, _] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
    return rootEnd == r.end();
}

}  // namespace

void Resources::SetRoot(const fs::path& root) {
    RootPath() = root;
    ClearCache();
}

const fs::path& Resources::Root() {
    return RootPath();
}

fs::path Resources::Resolve(std::string_view path) {
    if (std::string error = CheckResourcePath(path); !error.empty()) throw DataError(error);
    fs::path base = Root() / fs::path(std::string(path));
    std::error_code ec;
    fs::path found;
    if (fs::is_regular_file(base, ec))
        found = base;
    else
        for (const char* ext : kExtensions) {
            fs::path candidate = base;
            candidate += ext;
            if (fs::is_regular_file(candidate, ec)) {
                found = candidate;
                break;
            }
        }
    if (found.empty())
        throw DataError(fmt::format("resource \"{}\" not found under {}", path, Root().string()));
    // A link inside the folder must not lead out of it either.
    if (!Inside(found, Root()))
        throw DataError(fmt::format("resource \"{}\" leads outside the assets folder", path));
    return found;
}

std::string Resources::DisplayName(const fs::path& file) {
    std::error_code ec;
    fs::path rel = fs::relative(file, Root(), ec);
    return ec || rel.empty() ? file.string() : rel.generic_string();
}

std::string Resources::LoadText(std::string_view path) {
    fs::path file = Resolve(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(fmt::format("{}: cannot be read", DisplayName(file)));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
    fs::path file = Resolve(path);
    std::string key = file.string();
    auto& cache = JsonCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string text = LoadText(path);
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(fmt::format("{}: not valid JSON: {}", DisplayName(file), e.what()));
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(parsed));
    cache[key] = shared;
    return shared;
}

const GameObject* Resources::Load(std::string_view path) {
    try {
        return &LoadTemplatePrototype(path);
    } catch (const DataError& e) {
        Log::Error("{}", e.what());
    } catch (const std::exception& e) {
        // A component's constructor may throw too; the caller only learns "no template".
        Log::Error("template \"{}\" not loaded: {}", path, e.what());
    }
    return nullptr;
}

void Resources::ClearCache() {
    JsonCache().clear();
    ClearPrototypeCache();
}

}  // namespace engine
