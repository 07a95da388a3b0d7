/*
 * Drives the real binary through one scripted headless run that selects eight guns in turn, fires
 * each and takes a picture of it. The test builds the script and the screenshot options in the
 * same loop, so their frame numbers stay in step, then checks the JSON report and the image files.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// Appends to output without clearing it, so the caller passes an empty string. The result is the
// exit code, or -1 when the pipe fails to open or the command ends abnormally.
int RunZantrope(const std::string& args, std::string& output) {
    std::string cmd = std::string(ZAN_GAME_BINARY) + " " + args + " 2>&1 </dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every gun of the range fired from the real binary with scripted keys and a held
// finger, photographed mid-shot, without a single error or warning.
TEST(RangeRunTest, EveryGunFiresInTheRangeWithoutComplaint) {
    fs::path dir = fs::temp_directory_path() / ("zan-range-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    std::ofstream script(dir / "guns.txt");
    std::string shots;
    for (int gun = 1; gun <= 8; ++gun) {
        // Each gun gets a slot of 60 frames: gun 1 is chosen at 60, its hold starts at 65 and its
        // picture is taken at 72. Gun 8 has 480, 485 and 492, within the 540 frames of the run;
        // more guns need more frames.
        int at = gun * 60;
        script << at << " text \"" << gun << "\"\n" << at + 5 << " hold 540 1200 30\n";
        shots += " --screenshot " + std::to_string(at + 12) + ":" +
                 (dir / ("gun" + std::to_string(gun) + ".png")).string();
    }
    // Flushes the script to disk; the game would otherwise read a file that may be empty or cut
    // short.
    script.close();
    std::string output;
    int rc = RunZantrope("--headless --scene Range --seed 3 --frames 540 --size 108x192 --script " +
                             (dir / "guns.txt").string() + shots + " --report " +
                             (dir / "report.json").string() + " --data-dir " + (dir / "data").string(),
                         output);
    ASSERT_EQ(rc, 0) << output;
    auto report = nlohmann::json::parse(std::ifstream(dir / "report.json"));
    EXPECT_EQ(report["scene"], "Range");
    EXPECT_EQ(report["errors"], 0) << output;
    EXPECT_EQ(report["warnings"], 0) << output;
    for (int gun = 1; gun <= 8; ++gun)
        EXPECT_TRUE(fs::exists(dir / ("gun" + std::to_string(gun) + ".png"))) << gun;
    fs::remove_all(dir);
}

}  // namespace
