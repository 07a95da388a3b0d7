/*
 * Drives DesktopHost the way the game does, by method name and argument list, and checks what it
 * stores, answers and logs. Scores go into database files under a per-test folder, and a request
 * for a board comes back as a JSON message through HostCallbacks to the BoardPanel on the "Bridge"
 * object. That message arrives during world.Step, so a test has to step the world before it looks
 * at the panel. Building a second host on the same folder stands for restarting the app.
 */
#include "game/bridge/DesktopHost.h"

#include "engine/app/HostCallbacks.h"
#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

namespace zantrope {
using namespace engine;
namespace {

// Receives the host's messages and keeps them parsed, in order of arrival. Text that is not valid
// JSON makes parse throw, so a malformed message can't pass unnoticed.
class BoardPanel : public Component {
public:
    std::vector<nlohmann::json> shown;
    void Show(std::string json) { shown.push_back(nlohmann::json::parse(json)); }
};

}  // namespace

// Registers Show under its name, since the callback is addressed by the strings "Bridge" and
// "Show".
ZAN_REGISTER_COMPONENT(BoardPanel) {
    type.Method("Show", &BoardPanel::Show);
}

namespace {

namespace fs = std::filesystem;

class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHostTest() {
        // Callbacks are global, so anything an earlier test left is dropped before this world is
        // installed and the one permitted target is named.
        HostCallbacks::Clear();
        HostCallbacks::Install(world);
        HostCallbacks::Allow("Bridge", "Show");
        panel = GameObject::Create("Bridge")->AddComponent<BoardPanel>();
        // The process ID and the test name keep tests that run in parallel on separate databases.
        // The folder is removed first in case an earlier run with the same name left files.
        dir = fs::temp_directory_path() / ("zan-desktop-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    // The hosts are locals of the test bodies, so they are already gone when their files are
    // deleted here.
    ~DesktopHostTest() override {
        HostCallbacks::Clear();
        fs::remove_all(dir);
    }
    // The clock lambda reads the fixture's now at every call, so a test moves time by changing
    // that field. It captures this, so a host must not outlive the fixture.
    std::unique_ptr<DesktopHost> MakeHost() {
        return std::make_unique<DesktopHost>(
            DesktopHost::Options{dir / "leaderboard.db", "Bridge", "Show", [this] { return now; }});
    }

    // Declared before world, so it is capturing when the world is built and is still there when
    // the world is destroyed.
    LogCapture log;
    World world;
    // Owned by its GameObject in world; this pointer only observes it.
    BoardPanel* panel = nullptr;
    fs::path dir;
    Leaderboard::Clock::time_point now = Leaderboard::Clock::from_time_t(1797984000);  // 2026-12-23
};

TEST_F(DesktopHostTest, ScoresGoToTheBoardAndTheBoardComesBackAsAMessage) {
    {
        // The inner scope ends this host before the second one opens the same database.
        auto host = MakeHost();
        host->Call("SendScord", {120});
        host->Call("SendScord", {450});
        host->Call("SendRelaxedScord", {300});                  // played with the assist: marked
        host->Call("SendScord", {std::string("not a score")});  // refused, nothing recorded
        host->Call("GetScord");
        // The request has been made but nothing is delivered until the step below.
        EXPECT_TRUE(panel->shown.empty());
        world.Step(1.0f / 60);
    }
    ASSERT_EQ(panel->shown.size(), 1u);
    const auto& board = panel->shown[0];
    EXPECT_EQ(board["board"], "all");
    ASSERT_EQ(board["scores"].size(), 3u);
    // The board is sorted best first, not in sending order: 120, 450, 300 comes back as 450, 300,
    // 120. The relaxed score is therefore at index 1.
    EXPECT_EQ(board["scores"][0]["score"], 450);
    EXPECT_EQ(board["scores"][1]["score"], 300);
    EXPECT_EQ(board["scores"][2]["score"], 120);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(board["scores"][i]["relaxed"], i == 1) << i;
    EXPECT_EQ(board["scores"][0]["date"], "2026-12-23T00:00:00Z");
    EXPECT_TRUE(log.Contains("SendScord takes one whole number")) << log.Text();

    // A new run of the app sees the same board; the week's board leaves out older scores.
    now += std::chrono::hours(24 * 10);
    auto host = MakeHost();
    host->Call("SendScord", {7});
    host->Call("GetWeekScord");
    world.Step(1.0f / 60);
    ASSERT_EQ(panel->shown.size(), 2u);
    EXPECT_EQ(panel->shown[1]["board"], "week");
    // The clock has moved ten days, so the three earlier scores fall outside the week and only the
    // 7 is left.
    ASSERT_EQ(panel->shown[1]["scores"].size(), 1u);
    EXPECT_EQ(panel->shown[1]["scores"][0]["score"], 7);
    // The full board still has four entries, 450, 300, 120 and 7. Index 1 is the relaxed 300, so
    // its mark survived being stored and read again.
    EXPECT_EQ(host->Board().Entries().size(), 4u);
    EXPECT_TRUE(host->Board().Entries()[1].relaxed);
}

// The daily run's scores: one board per day, in its own file; the day names the file, so
// anything but YYYY-MM-DD is refused before it reaches a path.
TEST_F(DesktopHostTest, DailyScoresKeepABoardPerDay) {
    {
        auto host = MakeHost();
        host->Call("SendDailyScord", {std::string("2027-01-02"), 300});
        host->Call("SendRelaxedDailyScord", {std::string("2027-01-02"), 500});
        host->Call("SendDailyScord", {std::string("2027-01-03"), 40});
        // Two of these have the right length of ten characters but a slash where a digit or a dash
        // belongs, so checking the length alone would let them through.
        for (const char* bad : {"../../escape", "2027-01-0/", "2027/01/02", ""})
            host->Call("SendDailyScord", {std::string(bad), 999});
        host->Call("SendDailyScord", {600});  // no day: refused
    }
    EXPECT_TRUE(log.Contains("is not a day (YYYY-MM-DD)")) << log.Text();
    EXPECT_TRUE(log.Contains("SendDailyScord takes a day and a whole number")) << log.Text();
    EXPECT_FALSE(fs::exists(dir / "escape.db"));
    EXPECT_TRUE(fs::exists(dir / "daily" / "2027-01-02.db"));

    // Another start of the app reads the day's board back; the overall board never saw them.
    auto host = MakeHost();
    host->Call("GetDailyScord", {std::string("2027-01-02")});
    world.Step(1.0f / 60);
    ASSERT_EQ(panel->shown.size(), 1u);
    EXPECT_EQ(panel->shown[0]["board"], "daily");
    // The 40 sent for 2027-01-03 is not here, and the scores of 999 were never stored.
    ASSERT_EQ(panel->shown[0]["scores"].size(), 2u);
    EXPECT_EQ(panel->shown[0]["scores"][0]["score"], 500);
    EXPECT_EQ(panel->shown[0]["scores"][1]["score"], 300);
    EXPECT_EQ(panel->shown[0]["scores"][0]["relaxed"], true);
    EXPECT_EQ(panel->shown[0]["scores"][1]["relaxed"], false);
    EXPECT_TRUE(host->Board().Entries().empty());
}

// Covers the calls that expect an answer. The desktop host says false to each one listed, even to
// a method name it does not know.
TEST_F(DesktopHostTest, EveryCallWithAResultAnswersFalseAndAdvertsAreDebugLines) {
    auto host = MakeHost();
    for (const char* method : {"ShowBinnerBigAd", "CloseBigBinner", "ShowBinnerSmallAd", "CloseSmallBinner",
                               "canInterstitialShown", "isRewardLoaded", "Analytics", "NoSuchMethod"})
        EXPECT_FALSE(host->CallBool(method, {})) << method;
    // Drops the lines logged by the loop, so the counts below cover just the calls that follow.
    log.Clear();
    host->CallBool("Analytics", {std::string("click_challenge"), std::string("0"), std::string("fun_event")});
    host->Call("ShowBinnerBigAd");
    EXPECT_EQ(log.Count(LogLevel::Debug), 2) << log.Text();
    EXPECT_TRUE(log.Contains("debug: desktop host: analytics Analytics(click_challenge, 0, fun_event)"))
        << log.Text();
    host->Call("rate");
    EXPECT_EQ(log.Count(LogLevel::Info), 1) << log.Text();
    // Counts over all three calls since Clear: neither adverts, analytics nor rate may raise a
    // warning.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.Text();
}

}  // namespace
}  // namespace zantrope
