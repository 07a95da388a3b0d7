// Seeded classic runs whose reports must not change when the rule, wheel or HUD code is
// reshaped. A deliberate gameplay change (a retuned level plan, new scoring) re-pins with one
// command, run from the source root after a build:
//
//   ZAN_REPIN=1 build/tests/e2e_tests --gtest_filter='*PinnedReport*'
//
// which rewrites tests/e2e/pinned/classic-reports.json; review its diff before committing it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kPinFile = fs::path(ZAN_SOURCE_DIR) / "tests/e2e/pinned/classic-reports.json";

struct PinCase {
    const char* name;
    const char* args;
};

// A strong bot far enough to clear levels, use a prop and reach the first throw level; a
// middling one for misses and broken combos.
const PinCase kCases[] = {
    {"strong", "--autoplay --seed 1 --frames 20000"},
    {"middling", "--autoplay --autoplay-skill 0.5 --seed 1 --frames 20000"},
};

// Everything but the wall clock and the memory: those vary from machine to machine.
nlohmann::json Gameplay(nlohmann::json report) {
    for (const char* key : {"realSeconds", "memoryMB", "peakMemoryMB"}) report.erase(key);
    return report;
}

nlohmann::json RunGame(const fs::path& dir, const std::string& args, std::string& output) {
    const fs::path report = dir / "report.json";
    std::string cmd = std::string(ZAN_GAME_BINARY) + " --headless " + args + " --data-dir " +
                      (dir / "data").string() + " --report " + report.string() + " 2>&1 </dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return {};
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    int status = pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(report)) return {};
    return nlohmann::json::parse(std::ifstream(report));
}

class PinnedReport : public ::testing::TestWithParam<PinCase> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zan-pin-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(PinnedReport, ClassicRunMatchesItsPin) {
    const PinCase& c = GetParam();
    std::string output;
    nlohmann::json got = RunGame(dir, c.args, output);
    ASSERT_FALSE(got.is_null()) << "the game failed: " << c.args << "\n" << output;
    got = Gameplay(got);

    nlohmann::json pins = nlohmann::json::object();
    if (fs::exists(kPinFile)) pins = nlohmann::json::parse(std::ifstream(kPinFile));

    const char* repin = std::getenv("ZAN_REPIN");
    if (repin && std::string(repin) == "1") {
        pins[c.name] = {{"args", c.args}, {"report", got}};
        fs::create_directories(kPinFile.parent_path());
        std::ofstream(kPinFile) << pins.dump(2) << "\n";
        GTEST_SKIP() << "re-pinned " << c.name << " in " << kPinFile;
    }

    ASSERT_TRUE(pins.contains(c.name)) << "no pin for " << c.name << " in " << kPinFile;
    const nlohmann::json& pin = pins[c.name];
    ASSERT_EQ(pin["args"], c.args) << "the pin was taken with other flags; re-pin";
    // The diff names the fields that moved, not just "not equal".
    EXPECT_EQ(nlohmann::json::diff(pin["report"], got), nlohmann::json::array())
        << "pinned: " << pin["report"].dump() << "\ngot:    " << got.dump();
}

INSTANTIATE_TEST_SUITE_P(Classic, PinnedReport, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
