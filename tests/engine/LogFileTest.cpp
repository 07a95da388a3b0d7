#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A long session keeps the log to about two files' worth: the current one and the one
// before it, every line whole and the newest last.
TEST(LogFile, RotatesAtItsBoundKeepingOneOldFile) {
    fs::path dir = fs::temp_directory_path() / ("zan-log-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "zantrope.log").string();
    { std::ofstream(path) << "info: from the last run\n"; }
    LogCapture quiet;
    ASSERT_EQ(Log::SetFile(path), "");
    const std::string filler(100, '.');
    for (int i = 0; i < 25000; ++i) Log::Info("line {:05} of a long session {}", i, filler);
    Log::SetFile("");

    constexpr uintmax_t kMiB = 1 << 20;
    EXPECT_LE(fs::file_size(path), kMiB);
    EXPECT_LE(fs::file_size(path + ".1"), kMiB);
    EXPECT_FALSE(fs::exists(path + ".2"));
    std::string current = Read(path), older = Read(path + ".1");
    EXPECT_NE(current.find("line 24999"), std::string::npos);
    EXPECT_EQ(current.find("line 00000"), std::string::npos) << "long rotated away";
    EXPECT_TRUE(older.starts_with("info: line ")) << older.substr(0, 40);
    EXPECT_TRUE(current.ends_with(filler + "\n"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
