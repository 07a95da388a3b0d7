// Seeded classic runs whose reports must not change when the rule, wheel or HUD code is
// reshaped. A deliberate gameplay change (a retuned level plan, new scoring) re-pins with one
// command, run from the source root after a build:
//
//   ZAN_REPIN=1 build/tests/e2e_tests --gtest_filter='*PinnedReport*'
//
// which rewrites tests/e2e/pinned/classic-reports.json; review its diff before committing it.
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kPinFile = fs::path(ZAN_SOURCE_DIR) / "tests/e2e/pinned/classic-reports.json";

struct PinCase {
    const char* name;
    const char* args;
};

// A strong bot far enough to clear levels, use a prop and reach the first throw level; a
// middling one for misses and broken combos. The day is pinned too: the report names it.
const PinCase kCases[] = {
    {"strong", "--autoplay --seed 1 --frames 20000 --date 2027-01-02"},
    {"middling", "--autoplay --autoplay-skill 0.5 --seed 1 --frames 20000 --date 2027-01-02"},
};

class PinnedReport : public ::testing::TestWithParam<PinCase> {
protected:
    e2e::ScratchDir dir{"zan-pin-"};
};

TEST_P(PinnedReport, ClassicRunMatchesItsPin) {
    const PinCase& c = GetParam();
    const e2e::GameRun run = e2e::RunHeadless(c.args, dir.path / "data");
    ASSERT_EQ(run.exitCode, 0) << c.args << "\n" << run.output;
    ASSERT_FALSE(run.report.is_null()) << "no report: " << c.args << "\n" << run.output;
    const nlohmann::json got = e2e::Repeatable(run.report);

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
