/*
 * Exercises the message path from a host platform into components, and the calls that go the other
 * way. HostCallbacks::Post queues an object, a method and an argument, and the next world step
 * delivers them to a HostListener by registered method name; names not passed to Allow are refused
 * at the post. The queue and the allowed names are static state, so the fixture clears them before
 * and after a test and installs the callbacks on its own world. RecordingHost covers the outgoing
 * side, noting calls and failing on demand.
 */
#include "engine/app/HostCallbacks.h"
#include "engine/app/private/RecordingHost.h"
#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

class HostListener : public Component {
public:
    std::vector<std::string> heard;
    void OnText(std::string text) { heard.push_back("text:" + text); }
    void Ping() {
        heard.push_back("ping");
        // A message posted while messages are delivered waits for the next frame.
        if (heard.size() == 1) HostCallbacks::Post("Listener", "Ping");
    }
};

}  // namespace

ZAN_REGISTER_COMPONENT(HostListener) {
    type.Method("OnText", &HostListener::OnText).Method("Ping", &HostListener::Ping);
}

namespace {

class HostCallbackTest : public ::testing::Test {
protected:
    HostCallbackTest() {
        HostCallbacks::Clear();
        HostCallbacks::Install(world);
        // "Missing" is allowed although HostListener registers no such method, so its message
        // passes the name check and fails at delivery instead.
        for (const char* method : {"OnText", "Ping", "Missing"}) HostCallbacks::Allow("Listener", method);
        for (const char* object : {"Nobody", "Hidden"}) HostCallbacks::Allow(object, "Ping");
        listener = GameObject::Create("Listener")->AddComponent<HostListener>();
    }
    ~HostCallbackTest() override { HostCallbacks::Clear(); }
    void Frame() { world.Step(1.0f / 60); }

    // Declared before the world, so it is constructed first and destroyed last and can capture
    // what is logged during the world's whole life.
    LogCapture log;
    World world;
    HostListener* listener = nullptr;
};

TEST_F(HostCallbackTest, MessagesFromAnyThreadWaitForTheNextFrameAndArriveInOrder) {
    std::thread java([] {
        for (int i = 0; i < 3; ++i) HostCallbacks::Post("Listener", "OnText", std::to_string(i));
    });
    // Joining first makes sure the three posts are queued before the frame runs, so the order
    // checked below is settled.
    java.join();
    EXPECT_TRUE(listener->heard.empty());

    Frame();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"text:0", "text:1", "text:2"}));
    EXPECT_EQ(HostCallbacks::Pending(), 0u);
}

TEST_F(HostCallbackTest, AMessagePostedDuringDeliveryWaitsAFrame) {
    HostCallbacks::Post("Listener", "Ping", "ignored by a method without an argument");
    Frame();
    // The first Ping posts another while being delivered. If the delivery also took new entries,
    // two would be heard here.
    EXPECT_EQ(listener->heard, std::vector<std::string>{"ping"});
    Frame();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"ping", "ping"}));
}

TEST_F(HostCallbackTest, MessagesThatReachNobodyAreLoggedAndDropped) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<HostListener>();
    hidden->SetActive(false);

    struct Case {
        const char* object;
        const char* method;
        const char* logged;
    };
    for (const Case& c : {Case{"Nobody", "Ping", "no active object \"Nobody\""},
                          Case{"Hidden", "Ping", "no active object \"Hidden\""},
                          Case{"Listener", "Missing", "no component of \"Listener\" takes \"Missing\""}}) {
        // Without clearing, a message logged by an earlier case could satisfy this one.
        log.Clear();
        HostCallbacks::Post(c.object, c.method);
        Frame();
        EXPECT_TRUE(log.Contains(c.logged)) << c.object << "." << c.method << "\n" << log.Text();
        EXPECT_EQ(HostCallbacks::Pending(), 0u);
    }
    EXPECT_TRUE(listener->heard.empty());
    // The frame goes on: a later message still arrives.
    HostCallbacks::Post("Listener", "OnText", "after");
    Frame();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"text:after"});
}

// Only allowed names are delivered, whoever posts; a refused name is logged once however
// often it comes, and a flood between two frames is cut at the queue's bound.
TEST_F(HostCallbackTest, OnlyAllowedMessagesArriveAndTheQueueIsBounded) {
    for (int i = 0; i < 1000; ++i) HostCallbacks::Post("Listener", "Secret");
    HostCallbacks::Post("Elsewhere", "Ping");
    EXPECT_EQ(HostCallbacks::Pending(), 0u);
    Frame();
    EXPECT_TRUE(listener->heard.empty());
    // One warning for Secret, posted 1000 times, and one for Elsewhere.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << log.Text();
    EXPECT_TRUE(log.Contains("host message Listener.Secret refused")) << log.Text();
    EXPECT_TRUE(log.Contains("host message Elsewhere.Ping refused")) << log.Text();
    HostCallbacks::Post("Listener", "Secret");
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "once per name: " << log.Text();

    log.Clear();
    // Posts 44 more than the queue holds; the surplus is dropped and reported as a number in the
    // log.
    for (size_t i = 0; i < HostCallbacks::kMaxPending + 44; ++i)
        HostCallbacks::Post("Listener", "OnText", "x");
    EXPECT_EQ(HostCallbacks::Pending(), HostCallbacks::kMaxPending);
    Frame();
    EXPECT_EQ(listener->heard.size(), HostCallbacks::kMaxPending);
    EXPECT_TRUE(log.Contains("44 host messages dropped")) << log.Text();
}

TEST(HostTest, AFailingCallIsSwallowedAndAnswersFalse) {
    LogCapture log;
    RecordingHost host;
    // The host is set to answer true, so the false below comes from the failure and not from a
    // missing answer.
    host.answers["Ready"] = true;
    host.failing = {"Ready", "Show"};

    host.Call("Show", {7, std::string("x")});
    EXPECT_FALSE(host.CallBool("Ready"));
    EXPECT_TRUE(log.Contains("recording host call Show(7, x) failed")) << log.Text();
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    host.failing.clear();
    EXPECT_TRUE(host.CallBool("Ready"));
    // Failed calls are recorded too, which is why Ready appears twice.
    EXPECT_EQ(host.Methods(), (std::vector<std::string>{"Show", "Ready", "Ready"}));
}

}  // namespace
}  // namespace engine
