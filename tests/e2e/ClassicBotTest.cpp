/*
 * Runs the real game binary headless with its autoplay bot and judges the play by the JSON report
 * left behind. Each test builds a command line, and the fixture runs it with saves in a scratch
 * folder that goes away with the test. Exit codes are asserted before the figures are read, since
 * a run that wrote no report leaves a null one. Repeat tests run the same seed twice and compare
 * the reports without wall clock and memory.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

using e2e::GameRun;
using e2e::Repeatable;

class ClassicBotTest : public ::testing::Test {
protected:
    // `data` names the saves folder. RunHeadless deletes an old report but not old saves, so a
    // second run that must start fresh needs another name.
    GameRun Game(const std::string& args, const std::string& data = "data") {
        return e2e::RunHeadless(args, dir.path / data);
    }
    e2e::ScratchDir dir{"zan-bot-"};
};

TEST_F(ClassicBotTest, BreaksBottlesThroughTapsAndRepeatsWithItsSeed) {
    GameRun first = Game("--scene WheelDemo --autoplay --autoplay-skill 1 --seed 4 --frames 1500");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json& r = first.report;
    EXPECT_EQ(r["errors"], 0) << first.output;
    // A floor on the taps, so that the share of hits below cannot pass on 0 >= 0. With 10 taps, at
    // least 6 bottles must break.
    EXPECT_GE(r.value("botTaps", 0), 5) << r.dump();
    // The taps went through the gun (the demo counts the presses the controller saw).
    EXPECT_EQ(r.value("shots", -1), r.value("botTaps", 0)) << r.dump();
    // Aimed shots: most of them break something.
    EXPECT_GE(r.value("bottlesBroken", 0) * 10, r.value("botTaps", 0) * 6) << r.dump();

    GameRun second = Game("--scene WheelDemo --autoplay --autoplay-skill 1 --seed 4 --frames 1500", "data2");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(Repeatable(first.report), Repeatable(second.report));
}

// From the menu through the first levels, pressing the screens' buttons, and the same
// run again from the same seed.
TEST_F(ClassicBotTest, PlaysFromTheMenuIntoTheLevelsAndRepeats) {
    const std::string args = "--autoplay --seed 1 --frames 7200";
    GameRun first = Game(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json& r = first.report;
    EXPECT_EQ(r["errors"], 0) << first.output;
    EXPECT_EQ(r["scene"], "Menu");
    EXPECT_EQ(r["botButtons"].value("PlayButton", 0), 1) << r.dump();
    EXPECT_EQ(r["botButtons"].value("GameStartButton", 0), 1) << r.dump();
    EXPECT_GE(r.value("levelsCleared", 0), 1) << r.dump();
    EXPECT_GE(r["botButtons"].value("NextLevelButton", 0), 1) << r.dump();
    // The default of -1 makes a report without this figure fail instead of passing as zero losses.
    EXPECT_EQ(r.value("gameOvers", -1), 0) << r.dump();
    EXPECT_EQ(r.value("shots", -1), r.value("botTaps", 0)) << r.dump();

    GameRun second = Game(args, "data2");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(Repeatable(first.report), Repeatable(second.report));
}

// Levels 1 to 11 with the special levels the table puts after the fifth (a
// throw level) and the tenth (a crazy level), and back into normal play.
TEST_F(ClassicBotTest, PlaysThroughTheFirstSpecialLevelsBackIntoNormalLevels) {
    GameRun run = Game("--autoplay --seed 1 --frames 40000");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& r = run.report;
    EXPECT_EQ(r["errors"], 0) << run.output;
    EXPECT_EQ(r["warnings"], 0) << run.output;
    EXPECT_EQ(r.value("gameOvers", -1), 0) << r.dump();
    EXPECT_GE(r.value("level", 0), 12) << r.dump();
    EXPECT_GE(r["specialLevels"].value("throw", 0), 1) << r.dump();
    EXPECT_GE(r["specialLevels"].value("crazy", 0), 1) << r.dump();
    EXPECT_GE(r["botButtons"].value("ScoreContinueButton", 0), 2) << r.dump();
}

TEST_F(ClassicBotTest, LowSkillMissesOnPurpose) {
    // Both runs share seed and length, so skill is the only option that differs.
    GameRun strong = Game("--scene WheelDemo --autoplay --autoplay-skill 1 --seed 6 --frames 1200");
    GameRun weak = Game("--scene WheelDemo --autoplay --autoplay-skill 0 --seed 6 --frames 1200", "weak");
    ASSERT_EQ(strong.exitCode, 0) << strong.output;
    ASSERT_EQ(weak.exitCode, 0) << weak.output;
    auto rate = [](const nlohmann::json& r) {
        // Bottles per tap: 3 broken in 4 taps give 0.75. The floor of 1.0 avoids dividing by zero.
        return r.value("bottlesBroken", 0) / std::max(1.0, r.value("botTaps", 0) * 1.0);
    };
    // Without this, a weak bot that never fired would rate 0 and pass the comparison.
    EXPECT_GT(weak.report.value("botTaps", 0), 0) << weak.report.dump();
    EXPECT_LT(rate(weak.report), rate(strong.report)) << weak.report.dump() << strong.report.dump();
}

TEST_F(ClassicBotTest, SkillOutsideTheRangeOrWithoutTheBotIsRefused) {
    // First a skill above the range with the bot on, then a skill of 0.5 with no bot.
    for (const char* args :
         {"--autoplay --autoplay-skill 1.5 --frames 1", "--autoplay-skill 0.5 --frames 1"}) {
        GameRun run = Game(args);
        // A crash also gives a nonzero code (-1), so the message is checked too.
        EXPECT_NE(run.exitCode, 0) << args;
        EXPECT_NE(run.output.find("--autoplay"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("run of"), std::string::npos) << run.output;
    }
}

}  // namespace
