/*
 * Points the engine's resource root at a randomly named temporary folder for as long as the object
 * lives, and lets tests fill it with text files.
 */
#pragma once

#include "engine/data/Resources.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A throwaway assets folder for one test; the real one comes back afterwards.
class TestAssets {
public:
    TestAssets() {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("zan-assets-" + std::to_string(rd()));
        std::filesystem::create_directories(root);
        // Must be read before SetRoot replaces it.
        previous = engine::Resources::Root();
        engine::Resources::SetRoot(root);
    }
    ~TestAssets() {
        engine::Resources::SetRoot(previous);
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // A copy would delete the folder while the other object still used it.
    TestAssets(const TestAssets&) = delete;
    TestAssets& operator=(const TestAssets&) = delete;

    void Write(const std::string& relative, const std::string& text) {
        auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        // Without this, a file written again could still be served from the cache.
        engine::Resources::ClearCache();
    }

    std::filesystem::path root;

private:
    std::filesystem::path previous;
};
