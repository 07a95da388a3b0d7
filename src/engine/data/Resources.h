#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Loads files by resource path ("DataAssets/DateManager", "Localisation/English"),
// relative to the assets root. A path that would leave the root is refused.
class Resources {
public:
    // The folder every resource path is relative to.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // The file a resource path names: the path itself if it exists, else the first
    // existing one with an extension added (.json, .xml, .txt, .svg, .wav, .ogg, .png).
    // Throws DataError for a path that leaves the root or names no file.
    static std::filesystem::path Resolve(std::string_view path);

    // The path of `file` as shown in messages: relative to the root.
    static std::string DisplayName(const std::filesystem::path& file);

    // Whole-file text; throws DataError naming the path when missing or unsafe.
    static std::string LoadText(std::string_view path);

    // Parsed JSON, cached by resolved file; throws DataError as ParseJson does.
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);

    // Parses a data file's text; every failure is a DataError naming `fileName` and
    // the JSON path where reading stopped.
    static nlohmann::json ParseJson(std::string_view text, const std::string& fileName);

    // A template's prototype, to Instantiate; null (with the error logged) if it
    // cannot be read. LoadTemplatePrototype (SceneLoader.h) throws instead.
    static const GameObject* Load(std::string_view path);

    // Drops every cached file and template (tests, and the asset root changing). It and Load
    // live with the template reader (SceneLoader.cpp), which stands on the file cache.
    static void ClearCache();

    // Whether a resource that is not there yet is on its way: a page downloads some files
    // (the music) after the game has started. Worth asking for again later rather than an
    // error. The platform sets the test; by default nothing is arriving.
    static void SetArriving(std::function<bool(std::string_view path)> test);
    static bool Arriving(std::string_view path);

private:
    static void ClearFileCache();
};

}  // namespace engine
