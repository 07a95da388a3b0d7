/*
 * Tests the bridge between the game and its host in both directions. Outgoing, a bridge or
 * AdAction method is called and what a RecordingHost noted is compared by name, arguments and
 * order. Incoming, a callback name is posted through HostCallbacks and the world is stepped before
 * the effect on the bridge is checked. The bridge, the current host and the callbacks are reached
 * through static state, so the fixture installs its own and removes the host and callbacks at the
 * end, while the boot tests let Boot make the bridge.
 */
#include "engine/app/HostCallbacks.h"
#include "engine/app/private/RecordingHost.h"
#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/bridge/AdAction.h"
#include "game/bridge/DesktopHost.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/Boot.h"
#include "game/state/GameEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zantrope {
namespace {

using engine::HostArgs;
using engine::RecordingHost;
using Methods = std::vector<std::string>;

// Counts GameStartEvent for as long as it lives.
class StartCounter : public engine::Component {
public:
    int starts = 0;
    void Awake() override { GameEvents::AddListener(Events::GameStartEvent::TYPE, Listener()); }
    void OnDestroy() override { GameEvents::RemoveListener(Events::GameStartEvent::TYPE, Listener()); }
    void OnStart(const Events::GameStartEvent&) { ++starts; }

private:
    // Adding and removing each build a fresh listener, so the two can match only by the object and
    // method they carry, not by identity.
    EventListener Listener() { return EventListener(this, &StartCounter::OnStart); }
};

// The world is a member, so it already exists when the constructor body creates objects. That body
// clears leftover callbacks, makes the recording host current and installs the callbacks for this
// world before the bridge is added.
class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        engine::HostCallbacks::Clear();
        auto recording = std::make_unique<RecordingHost>();
        // The raw pointer is taken before the move because Host owns the recording host
        // afterwards. It must not be used once another host is made current.
        host = recording.get();
        engine::Host::SetCurrent(std::move(recording));
        engine::HostCallbacks::Install(world);
        bridge = engine::GameObject::Create(PlexaCallAndroid::ObjectName)->AddComponent<PlexaCallAndroid>();
        counter = engine::GameObject::Create("Counter")->AddComponent<StartCounter>();
    }
    ~BridgeTest() override {
        // A destructor body runs before the members are destroyed, so the host and the callbacks
        // are detached while the world is still alive.
        engine::Host::SetCurrent(nullptr);
        engine::HostCallbacks::Clear();
    }
    void Frame() { world.Step(1.0f / 120); }
    // What the host hears from the bridge's object by name, between frames.
    void HostSays(const char* callback) {
        // Posting alone is not enough for a test to see the effect; the frame that follows gives
        // the world a step in which to deliver the message.
        engine::HostCallbacks::Post(PlexaCallAndroid::ObjectName, callback);
        Frame();
    }

    // Members are destroyed in reverse order, so the log declared first outlives the world and can
    // still capture what its teardown writes.
    engine::LogCapture log;
    engine::World world;
    RecordingHost* host = nullptr;
    PlexaCallAndroid* bridge = nullptr;
    StartCounter* counter = nullptr;
};

TEST_F(BridgeTest, OneBridgeForTheRunThatSurvivesSceneLoads) {
    EXPECT_EQ(PlexaCallAndroid::instance, bridge);
    EXPECT_EQ(bridge->gameObject().GetScene(), &world.PersistentScene());

    // A second bridge marks itself for destruction while it is being added and leaves the static
    // instance pointing at the first. The frame after the scene load lets the removal finish
    // before the objects are counted.
    auto* second = engine::GameObject::Create("Another")->AddComponent<PlexaCallAndroid>();
    EXPECT_TRUE(second->IsDestroying());
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    Frame();
    EXPECT_EQ(PlexaCallAndroid::instance, bridge);
    EXPECT_EQ(engine::FindObjectsOfType<PlexaCallAndroid>().size(), 1u);
}

// Runs without the fixture, since Boot has to make the bridge itself here. The second Boot must
// keep the same object, as other code may hold the static pointer.
TEST(BridgeBootTest, BootMakesTheBridgeOnceAndItAnswersTheHostByName) {
    engine::LogCapture log;
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    {
        // The inner scope ends the world before the last check, which proves that the bridge's
        // destruction resets the static instance to null.
        engine::World world;
        ASSERT_TRUE(Boot()) << log.Text();
        PlexaCallAndroid* bridge = PlexaCallAndroid::instance;
        ASSERT_NE(bridge, nullptr);
        ASSERT_TRUE(Boot()) << log.Text();
        EXPECT_EQ(PlexaCallAndroid::instance, bridge);
        EXPECT_EQ(engine::FindObjectsOfType<PlexaCallAndroid>().size(), 1u);

        engine::HostCallbacks::Post(PlexaCallAndroid::ObjectName, "javaCallOnReward");
        world.Step(1.0f / 120);
        EXPECT_TRUE(bridge->entireVideoWatched);
    }
    EXPECT_EQ(PlexaCallAndroid::instance, nullptr);
    engine::Prefs::SetCurrent(nullptr);
}

// The host's messages reach the bridge's callbacks only: a button's or the rule's
// methods are not the host's to call, whatever it posts.
TEST(BridgeBootTest, TheHostCannotPressButtonsOrCallOtherObjects) {
    engine::LogCapture log;
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    {
        engine::World world;
        ASSERT_TRUE(Boot("Main")) << log.Text();
        world.Step(1.0f / 120);
        ASSERT_NE(engine::GameObject::Find("PlayButton"), nullptr);
        // The braced list needs one element type. The literals deduce to pairs of const char
        // pointers, so ObjectName has to deduce to the same type.
        for (auto [object, method] :
             {std::pair{"PlayButton", "Click"}, std::pair{"GameInstance", "BackToMain"},
              std::pair{PlexaCallAndroid::ObjectName, "Rate"}})
            engine::HostCallbacks::Post(object, method);
        // Thirty steps of 1/120 make a quarter of a second, so a press that did get through would
        // have time to act before the scene is checked.
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 120);
        EXPECT_EQ(world.ActiveScene().Name(), "Main");
        EXPECT_TRUE(log.Contains("host message PlayButton.Click refused")) << log.Text();
        EXPECT_TRUE(log.Contains("host message PlexaCallAndroid.Rate refused")) << log.Text();
        // The counterpart to the refusals: a genuine callback sent to the same object afterwards
        // still arrives, so refusing one message does not close the channel.
        engine::HostCallbacks::Post(PlexaCallAndroid::ObjectName, "javaCallOnReward");
        world.Step(1.0f / 120);
        EXPECT_TRUE(PlexaCallAndroid::instance->entireVideoWatched);
    }
    engine::HostCallbacks::Clear();
    engine::Prefs::SetCurrent(nullptr);
}

// The bridge remembers which banner is open, and closing sends the close call for that size only.
// Showing a banner while one is open closes the old one first, even when both are big, so big
// twice is heard as show, close, show.
TEST_F(BridgeTest, BannersReachTheHostOnlyForTheOneShown) {
    struct Case {
        const char* name;
        std::function<void(PlexaCallAndroid&)> steps;
        Methods heard;
    };
    const Case cases[] = {
        {"big then small",
         [](auto& b) {
             b.ShowBinner(true);
             b.ShowBinner(false);
         },
         {"ShowBinnerBigAd", "CloseBigBinner", "ShowBinnerSmallAd"}},
        {"small then closed twice",
         [](auto& b) {
             b.ShowBinner(false);
             b.CloseBinner();
             b.CloseBinner();
         },
         {"ShowBinnerSmallAd", "CloseSmallBinner"}},
        {"closed with none shown", [](auto& b) { b.CloseBinner(); }, {}},
        {"big twice",
         [](auto& b) {
             b.ShowBinner(true);
             b.ShowBinner(true);
         },
         {"ShowBinnerBigAd", "CloseBigBinner", "ShowBinnerBigAd"}},
    };
    // The cases share one bridge and one host, so each must end with no banner open and no
    // recorded calls, or the next would hear an extra close.
    for (const Case& c : cases) {
        c.steps(*bridge);
        EXPECT_EQ(host->Methods(), c.heard) << c.name;
        for (auto& call : host->calls) EXPECT_TRUE(call.wantsResult) << c.name << ": " << call.method;
        bridge->CloseBinner();  // a banner left open is closed here, not in the next case
        host->calls.clear();
    }
    // The failure of a banner call stays inside the bridge.
    host->calls.clear();
    host->failing = {"ShowBinnerBigAd"};
    bridge->ShowBinner(true);
    bridge->CloseBinner();
    // The failed show is still recorded and still counts as open, which is why the close that
    // follows reaches the host.
    EXPECT_EQ(host->Methods(), (Methods{"ShowBinnerBigAd", "CloseBigBinner"}));
}

TEST_F(BridgeTest, AdvertRequestsAreSettledAtOnceWithoutTheHost) {
    int closed = 0;
    bridge->mOnAdClosed = [&] { ++closed; };
    // A null completion replaces the stored one without running it, so the counter stays at zero
    // and the field ends empty.
    bridge->showInterstitialAd(nullptr);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(bridge->mOnAdClosed);

    bridge->showInterstitialAd([&] { ++closed; });
    bridge->showAd([&] { ++closed; });
    EXPECT_EQ(closed, 2);

    // Each request answers at once with the current watched state: false before any reward, true
    // twice after javaCallOnReward, then false again because the close resets it.
    std::vector<bool> watched;
    auto listen = [&](bool w) { watched.push_back(w); };
    bridge->showRewardedVideo(listen);
    HostSays("javaCallOnReward");
    bridge->showRewardedVideo(listen);
    bridge->showRewardedVideo(listen);  // the reward holds until the host reports a close
    HostSays("javaCallOnAdClosed");
    bridge->showRewardedVideo(listen);
    EXPECT_EQ(watched, (std::vector<bool>{false, true, true, false}));
    EXPECT_TRUE(log.Contains("info: javaCallOnReward")) << log.Text();

    EXPECT_TRUE(bridge->isRewardVideoAdLoaded());
    EXPECT_FALSE(bridge->isShowingRewardedVideo());
    EXPECT_FALSE(bridge->isShowingInterstitialAd());
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(BridgeTest, AClosedAdvertAlwaysRestartsPlayAndRunsTheRightCompletion) {
    struct Case {
        bool watched, onClosed, notWatched;
        int closedRuns, notWatchedRuns;
        bool onClosedKept, notWatchedKept;
    };
    // A watched advert runs and clears mOnAdClosed and leaves NotWatchClosed alone. An unwatched
    // one runs NotWatchClosed and drops mOnAdClosed without running it. NotWatchClosed is itself
    // cleared only if mOnAdClosed was set too, so the third row ends with both empty while the
    // fourth keeps it.
    const Case cases[] = {
        {true, true, true, 1, 0, false, true},    {true, false, false, 0, 0, false, false},
        {false, true, true, 0, 1, false, false},  {false, false, true, 0, 1, false, true},
        {false, true, false, 0, 0, false, false}, {false, false, false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // The completions capture these locals by reference, and one that is kept outlives its
        // pass. Both fields are therefore assigned again, before the host speaks, at the start of
        // each pass.
        int closedRuns = 0, notWatchedRuns = 0;
        bridge->entireVideoWatched = c.watched;
        // A lambda and nullptr have no common type, so the lambda is wrapped in std::function to
        // make the conditional compile.
        bridge->mOnAdClosed = c.onClosed ? std::function<void()>([&] { ++closedRuns; }) : nullptr;
        bridge->NotWatchClosed = c.notWatched ? std::function<void()>([&] { ++notWatchedRuns; }) : nullptr;
        // The counter is never reset between cases, so each case compares against its own starting
        // value.
        int startsBefore = counter->starts;

        HostSays("javaCallOnAdClosed");
        std::string label = "watched " + std::to_string(c.watched) + " closed " + std::to_string(c.onClosed) +
                            " not-watched " + std::to_string(c.notWatched);
        EXPECT_EQ(counter->starts, startsBefore + 1) << label;
        EXPECT_EQ(closedRuns, c.closedRuns) << label;
        EXPECT_EQ(notWatchedRuns, c.notWatchedRuns) << label;
        EXPECT_EQ(static_cast<bool>(bridge->mOnAdClosed), c.onClosedKept) << label;
        EXPECT_EQ(static_cast<bool>(bridge->NotWatchClosed), c.notWatchedKept) << label;
        EXPECT_FALSE(bridge->entireVideoWatched) << label;
    }
}

// The bridge has to empty the field before it runs the completion. Clearing it afterwards would
// erase the completion that was just set, and the assertion between the two closes would fail.
TEST_F(BridgeTest, ACompletionMaySetTheNextOne) {
    int second = 0;
    bridge->entireVideoWatched = true;
    bridge->mOnAdClosed = [&] { bridge->mOnAdClosed = [&] { ++second; }; };
    HostSays("javaCallOnAdClosed");
    ASSERT_TRUE(bridge->mOnAdClosed);
    // The first close reset the watched flag, so it is set again; otherwise the second completion
    // would be dropped without running.
    bridge->entireVideoWatched = true;
    HostSays("javaCallOnAdClosed");
    EXPECT_EQ(second, 1);
}

TEST_F(BridgeTest, HostCallsWithTheirArguments) {
    host->answers["Analytics"] = true;  // the bridge answers false whatever the host says
    EXPECT_FALSE(bridge->Analysic(PlexaCallAndroid::fun_event,
                                  std::string(PlexaCallAndroid::click) + "_challenge", "0"));
    EXPECT_TRUE(log.Contains("info: Event:fun_event click_challenge 0 \n")) << log.Text();
    bridge->Analysic(PlexaCallAndroid::fun_event,
                     std::string(PlexaCallAndroid::view) + "_challenge_level" + "12", "0");
    bridge->SendScord(4321);
    bridge->GetScord();
    bridge->GetWeekScord();
    bridge->LoginGameCenter();
    bridge->Rate();
    bridge->GetCountry();
    bridge->ShowWindowAds(30, 40);
    bridge->CloseWindoAds();

    using Call = RecordingHost::RecordedCall;
    using S = std::string;
    // Analysic takes the event first, but the host receives it last: fun_event, click_challenge, 0
    // arrives as click_challenge, 0, fun_event. Only the analytics calls ask for a result.
    std::vector<Call> expected = {
        {"Analytics", {S("click_challenge"), S("0"), S("fun_event")}, true},
        {"Analytics", {S("view_challenge_level12"), S("0"), S("fun_event")}, true},
        {"SendScord", {4321}, false},
        {"GetScord", {}, false},
        {"GetWeekScord", {}, false},
        {"Login", {}, false},
        {"rate", {}, false},
        {"getCountry", {}, false},
        {"LoadFloatVideo", {30, 40}, false},
        {"RemoveWindowADs", {}, false},
    };
    EXPECT_EQ(host->calls, expected);
}

TEST_F(BridgeTest, AReplayedRunSendsTheHostNeitherAnalyticsNorScores) {
    bridge->replaying = true;
    bridge->Analysic(PlexaCallAndroid::fun_event, std::string(PlexaCallAndroid::view) + "_classic_final_2",
                     "0");
    bridge->SendScord(4321);
    EXPECT_TRUE(host->calls.empty());
    // Shows that the flag is what held the calls back: the same score goes out as soon as it is
    // off, and the earlier one is not sent late.
    bridge->replaying = false;
    bridge->SendScord(4321);
    EXPECT_EQ(host->calls.size(), 1u);
}

TEST_F(BridgeTest, WithoutAHostNothingIsCalledAndQuestionsAnswerFalse) {
    engine::Host::SetCurrent(nullptr);
    // Replacing the current host ended the recording one, so the fixture's pointer is cleared too.
    host = nullptr;
    // Starts true so that a false afterwards proves the callback ran, not merely that nothing
    // happened.
    bool heard = true;
    bridge->showRewardedVideo([&](bool w) { heard = w; });
    EXPECT_FALSE(heard);
    EXPECT_TRUE(bridge->isRewardVideoAdLoaded());
    EXPECT_FALSE(bridge->Analysic("ad_event", "reward_classic_laser", "0"));
    bridge->ShowBinner(true);
    bridge->CloseBinner();
    bridge->SendScord(10);
    bridge->Rate();
    AdAction* ads = AdAction::Instance();
    EXPECT_FALSE(ads->CanInterstitialShown());
    EXPECT_FALSE(ads->IsRewardLoaded());
    ads->ShowRewardAd();
    ads->showFloatingVideo();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(BridgeTest, TheSmallAdvertBridgeAsksTheHost) {
    AdAction* ads = AdAction::Instance();
    EXPECT_EQ(AdAction::Instance(), ads);
    host->answers = {{"canInterstitialShown", true}, {"isRewardLoaded", false}};
    EXPECT_TRUE(ads->CanInterstitialShown());
    EXPECT_FALSE(ads->IsRewardLoaded());
    ads->ShowInterstitialAd();
    ads->ShowRewardAd();
    ads->showFloatingVideo();
    ads->closeFloatingVideo();
    ads->OnReward();
    // Seven methods were called but five reach the host: ShowInterstitialAd and OnReward make no
    // host call.
    EXPECT_EQ(host->Methods(), (Methods{"canInterstitialShown", "isRewardLoaded", "showRewardAd",
                                        "showFloatingVideo", "closeFloatingVideo"}));
    // Index 3 is showFloatingVideo in the list above; the caller gives no position, so AdAction
    // supplies the pair itself.
    EXPECT_EQ(host->calls[3].args, (HostArgs{100, 100}));
    EXPECT_TRUE(ads->IsAdsDisabled());
    ads->adsEnabled = true;
    EXPECT_FALSE(ads->IsAdsDisabled());
}

TEST_F(BridgeTest, TheDesktopLeaderboardComesBackToTheBridge) {
    // From here the desktop host is current and the fixture's recording pointer must not be used.
    // The options name the object and callback that the leaderboard is sent back to.
    engine::Host::SetCurrent(std::make_unique<zantrope::DesktopHost>(zantrope::DesktopHost::Options{
        {}, PlexaCallAndroid::ObjectName, PlexaCallAndroid::LeaderboardCallback, {}}));
    std::string shown;
    bridge->onLeaderboard = [&](const std::string& json) { shown = json; };
    bridge->SendScord(75);
    bridge->SendScord(300);
    bridge->GetScord();
    // The leaderboard comes back as a posted message, so it is seen only after a step.
    Frame();
    ASSERT_FALSE(shown.empty()) << log.Text();
    EXPECT_EQ(shown, bridge->leaderboardJson);
    auto board = nlohmann::json::parse(shown);
    ASSERT_EQ(board["scores"].size(), 2u);
    // The scores were sent as 75 and then 300, so finding 300 first shows that the board is
    // ordered by score and not by arrival.
    EXPECT_EQ(board["scores"][0]["score"], 300);
}

}  // namespace
}  // namespace zantrope
