/*
 * Runs a DesktopHost against a real World and a database file in the temp folder, and checks the
 * score boards it sends back and the lines it logs. A method name and arguments go in through Call
 * or CallBool; a board comes back as JSON through HostCallbacks to the panel's Show during
 * world.Step. The host, the callback rule and the panel must agree on the object name Bridge and
 * the method Show.
 */
#include "engine/platform/DesktopHost.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/HostCallbacks.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

class BoardPanel : public Component {
public:
    std::vector<nlohmann::json> shown;
    void Show(std::string json) { shown.push_back(nlohmann::json::parse(json)); }
};

}  // namespace

// A message names its method as text, so Show needs an entry under that name.
ZAN_REGISTER_COMPONENT(BoardPanel) {
    type.Method("Show", &BoardPanel::Show);
}

namespace {

namespace fs = std::filesystem;

class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHostTest() {
        // The callbacks are static and outlive a test, so anything an earlier one left goes before
        // this world is installed.
        HostCallbacks::Clear();
        HostCallbacks::Install(world);
        HostCallbacks::Allow("Bridge", "Show");
        panel = GameObject::Create("Bridge")->AddComponent<BoardPanel>();
        // The process id and test name keep test processes that run side by side out of each
        // other's database.
        dir = fs::temp_directory_path() / ("zan-desktop-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    ~DesktopHostTest() override {
        HostCallbacks::Clear();
        fs::remove_all(dir);
    }
    std::unique_ptr<DesktopHost> MakeHost() {
        // The clock lambda reads the fixture's now whenever it is called, so moving now also moves
        // the host's time.
        return std::make_unique<DesktopHost>(
            DesktopHost::Options{dir / "leaderboard.db", "Bridge", "Show", [this] { return now; }});
    }

    LogCapture log;
    World world;
    BoardPanel* panel = nullptr;
    fs::path dir;
    Leaderboard::Clock::time_point now = Leaderboard::Clock::from_time_t(1797984000);  // 2026-12-23
};

TEST_F(DesktopHostTest, ScoresGoToTheBoardAndTheBoardComesBackAsAMessage) {
    {
        auto host = MakeHost();
        host->Call("SendScord", {120});
        host->Call("SendScord", {450});
        host->Call("SendScord", {std::string("not a score")});  // refused, nothing recorded
        host->Call("GetScord");
        // GetScord has returned, but the board is delivered only by the step that follows.
        EXPECT_TRUE(panel->shown.empty());
        world.Step(1.0f / 60);
    }
    ASSERT_EQ(panel->shown.size(), 1u);
    const auto& board = panel->shown[0];
    EXPECT_EQ(board["board"], "all");
    ASSERT_EQ(board["scores"].size(), 2u);
    EXPECT_EQ(board["scores"][0]["score"], 450);
    EXPECT_EQ(board["scores"][1]["score"], 120);
    EXPECT_EQ(board["scores"][0]["date"], "2026-12-23T00:00:00Z");
    EXPECT_TRUE(log.Contains("SendScord takes one whole number")) << log.Text();

    // A new run of the app sees the same board; the week's board leaves out older scores.
    now += std::chrono::hours(24 * 10);
    // The clock is now ten days on, so 120 and 450 fall outside the week and only 7 is listed,
    // while the stored total is three.
    auto host = MakeHost();
    host->Call("SendScord", {7});
    host->Call("GetWeekScord");
    world.Step(1.0f / 60);
    ASSERT_EQ(panel->shown.size(), 2u);
    EXPECT_EQ(panel->shown[1]["board"], "week");
    ASSERT_EQ(panel->shown[1]["scores"].size(), 1u);
    EXPECT_EQ(panel->shown[1]["scores"][0]["score"], 7);
    EXPECT_EQ(host->Board().Entries().size(), 3u);
}

TEST_F(DesktopHostTest, EveryCallWithAResultAnswersFalseAndAdvertsAreDebugLines) {
    auto host = MakeHost();
    for (const char* method : {"ShowBinnerBigAd", "CloseBigBinner", "ShowBinnerSmallAd", "CloseSmallBinner",
                               "canInterstitialShown", "isRewardLoaded", "Analytics", "NoSuchMethod"})
        EXPECT_FALSE(host->CallBool(method, {})) << method;
    // Drops what the loop above logged, so the exact counts below start from zero.
    log.Clear();
    host->CallBool("Analytics", {std::string("click_challenge"), std::string("0"), std::string("fun_event")});
    host->Call("ShowBinnerBigAd");
    EXPECT_EQ(log.Count(LogLevel::Debug), 2) << log.Text();
    EXPECT_TRUE(log.Contains("debug: desktop host: analytics Analytics(click_challenge, 0, fun_event)"))
        << log.Text();
    host->Call("rate");
    EXPECT_EQ(log.Count(LogLevel::Info), 1) << log.Text();
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.Text();
}

}  // namespace
}  // namespace engine
