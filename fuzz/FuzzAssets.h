#pragma once

// A private copy of the shipped assets for one harness: the input is written into it
// as a file and read back through the game's own loaders.
#include "engine/base/Log.h"
#include "engine/data/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

inline std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

// Copies the assets (or makes an empty folder) and quiets the log: refused files are the
// common case here, and their messages would drown the fuzzer's.
inline void MakeAssets(const char* name, bool copyShipped = true) {
    namespace fs = std::filesystem;
    Root() = fs::temp_directory_path() / ("zan-fuzz-" + std::string(name) + "-" + std::to_string(getpid()));
    fs::remove_all(Root());
    if (copyShipped)
        fs::copy(ZAN_DEFAULT_ASSETS, Root(), fs::copy_options::recursive);
    else
        fs::create_directories(Root());
    engine::Resources::SetRoot(Root());
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Root(), ec);
    });
}

inline void Write(const std::string& relative, std::string_view bytes) {
    auto file = Root() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    engine::Resources::ClearCache();
}

}  // namespace fuzz
