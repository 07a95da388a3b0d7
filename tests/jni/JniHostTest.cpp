/*
 * Exercises JniHost against a real Java VM: calls by method name with boxed arguments, text
 * conversion, failures, the vibrator service, and callbacks posted from a Java thread. A call that
 * reaches the activity leaves a line in its record, which TakeCalls reads and empties, so the
 * tests compare whole call histories; failures are looked up in the captured log instead. In the
 * other direction HostCallbacks queues what Java posts, and world.Step hands it to a JavaListener.
 */
#include "engine/app/JniHost.h"

#include "engine/app/HostCallbacks.h"
#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "jni/JavaVm.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Keeps every text it is given, so a test can tell a callback that is still queued from one
// delivered, and would also see one delivered twice.
class JavaListener : public Component {
public:
    std::vector<std::string> heard;
    void OnHost(std::string text) { heard.push_back(text); }
};

}  // namespace

// Java names the method to call only as text, so the text has to be bound to the member function
// here before a callback can find it.
ZAN_REGISTER_COMPONENT(JavaListener) {
    type.Method("OnHost", &JavaListener::OnHost);
}

namespace {

using zantrope_test::TestJniEnv;

// Gives each test its own host over the shared VM. The log is built with the fixture, so it is
// already capturing when SetUp looks for the activity and can explain a null host.
class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = TestJniEnv();
        ASSERT_NE(env, nullptr) << "the Java VM must start for this test";
        host = JniHost::FromStaticField(zantrope_test::TestJavaVm(), "zantrope/test/StandInActivity",
                                        "currentActivity");
        ASSERT_NE(host, nullptr) << log.Text();
        // The Java record is shared by the whole process, so what earlier tests left in it is
        // thrown away.
        TakeCalls();
    }

    // What the stand-in activity was called with since the last look.
    std::string TakeCalls() {
        jclass activity = env->FindClass("zantrope/test/StandInActivity");
        jmethodID take = env->GetStaticMethodID(activity, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(activity, take));
        std::string calls = JavaStringToUtf8(env, text);
        // These references belong to a thread that never returns into Java, so they would stay
        // alive until deleted by hand.
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(activity);
        return calls;
    }

    LogCapture log;
    JNIEnv* env = nullptr;
    std::unique_ptr<JniHost> host;
};

TEST_F(JniHostTest, CallsReachTheActivityByNameWithBoxedArgumentsInOrder) {
    // Call looks for a Java method that returns nothing and CallBool for one that returns a
    // boolean, so the choice between them is part of the lookup. Whole numbers arrive as Integer
    // objects, not as primitive ints.
    host->Call("SendScord", {1234});
    host->Call("LoadFloatVideo", {100, -5});
    EXPECT_TRUE(host->CallBool("Analytics",
                               {std::string("click_challenge"), std::string("0"), std::string("fun_event")}));
    EXPECT_TRUE(host->CallBool("ShowBinnerBigAd"));
    EXPECT_EQ(TakeCalls(),
              "SendScord(java.lang.Integer 1234)\n"
              "LoadFloatVideo(java.lang.Integer 100, java.lang.Integer -5)\n"
              "Analytics(java.lang.String click_challenge, java.lang.String 0, java.lang.String fun_event)\n"
              "ShowBinnerBigAd()");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.Text();
}

TEST_F(JniHostTest, TextsCrossAsUnicodeAndBrokenBytesDoNotReachTheVm) {
    // JNI's own text functions expect modified UTF-8, in which the four-byte character here is
    // written differently, so ordinary UTF-8 cannot be passed on as it stands. In the second text
    // the bytes ff and c0 each become one replacement character; in the third, the three bytes of
    // an encoded lone surrogate become a single one.
    host->CallBool("Analytics", {std::string("caf\xc3\xa9 \xf0\x9f\x8e\xaf"), std::string("bad\xff\xc0!"),
                                 std::string("\xed\xa0\x80")});
    EXPECT_EQ(TakeCalls(),
              "Analytics(java.lang.String caf\xc3\xa9 \xf0\x9f\x8e\xaf, java.lang.String "
              "bad\xef\xbf\xbd\xef\xbf\xbd!, "
              "java.lang.String \xef\xbf\xbd)");
}

TEST_F(JniHostTest, ThrowingAndMissingMethodsAreSwallowedAndTheVmIsLeftClean) {
    // One failing call and a part of the log message it must leave. wantsResult picks CallBool
    // over Call, which also changes the signature looked for from one ending in V to one ending in
    // Z.
    struct Case {
        const char* method;
        HostArgs args;
        bool wantsResult;
        const char* logged;
    };
    // The first two methods exist and throw; the other four fail at the lookup. JNI matches the
    // full signature, so SendScord is not found when the result or the argument type differs from
    // the Java one.
    const Case cases[] = {
        {"rate", {}, false, "IllegalStateException: no store on this device"},
        {"canInterstitialShown", {}, true, "advert service not ready"},
        {"GetWeekScord", {}, false, "no method GetWeekScord()V"},
        {"Login", {}, true, "no method Login()Z"},
        // SendScord exists, but not with a result or with a text.
        {"SendScord", {1}, true, "no method SendScord(Ljava/lang/Integer;)Z"},
        {"SendScord", {std::string("1")}, false, "no method SendScord(Ljava/lang/String;)V"},
    };
    for (const Case& c : cases) {
        // Without this, a message from an earlier case could satisfy the check for the current
        // one.
        log.Clear();
        if (c.wantsResult)
            EXPECT_FALSE(host->CallBool(c.method, c.args)) << c.method;
        else
            host->Call(c.method, c.args);
        // Most JNI functions must not be called while an exception is pending, so one left behind
        // here would spoil the next case.
        EXPECT_FALSE(env->ExceptionCheck()) << c.method;
        EXPECT_TRUE(log.Contains(c.logged)) << c.method << "\n" << log.Text();
    }
    // Only the two throwing methods were entered. The four failed lookups leave nothing in the
    // record.
    EXPECT_EQ(TakeCalls(), "rate()\ncanInterstitialShown()");
    EXPECT_TRUE(host->CallBool("isRewardLoaded"));  // the next call still works
}

TEST_F(JniHostTest, AnActivityThatCannotBeFoundGivesNoHost) {
    JavaVM* vm = zantrope_test::TestJavaVm();
    // A missing class and a missing field each raise a Java exception in JNI. The host has to turn
    // both into a null result, a log message and no pending exception.
    EXPECT_EQ(JniHost::FromStaticField(vm, "zantrope/test/NoSuchPlayer", "currentActivity"), nullptr);
    EXPECT_EQ(JniHost::FromStaticField(vm, "zantrope/test/StandInActivity", "noSuchField"), nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.Contains("NoSuchPlayer")) << log.Text();
    EXPECT_TRUE(log.Contains("noSuchField")) << log.Text();
}

TEST_F(JniHostTest, TheVibratorIsTheActivitysSystemService) {
    HostVibrator* vibrator = host->Vibrator();
    ASSERT_NE(vibrator, nullptr) << log.Text();
    // The same pointer comes back, and the expected text below holds a single getSystemService
    // line for the two requests.
    EXPECT_EQ(host->Vibrator(), vibrator);  // fetched once
    vibrator->Vibrate(300);
    // In Android's vibrate, a repeat index of -1 plays the pattern once. The activity records the
    // pattern as text, and the index as an Integer.
    vibrator->Vibrate({0, 50, 100, 50}, -1);
    vibrator->Vibrate();  // the system vibrator has no such method: nothing happens
    vibrator->Cancel();
    EXPECT_EQ(TakeCalls(),
              "getSystemService(java.lang.String vibrator)\n"
              "vibrate(java.lang.Long 300)\n"
              "vibrate(java.lang.String [0, 50, 100, 50], java.lang.Integer -1)\n"
              "cancel()");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.Text();
}

TEST_F(JniHostTest, AJavaThreadsCallbackReachesTheObjectBetweenFrames) {
    // The queue is static, so it is emptied first; otherwise leftovers would upset the pending
    // count checked below.
    HostCallbacks::Clear();
    World world;
    HostCallbacks::Install(world);
    // Both names are allowed so that the callback for "Nobody" gets into the queue as well and
    // fails only at delivery, for want of an object.
    for (const char* object : {"Listener", "Nobody"}) HostCallbacks::Allow(object, "OnHost");
    auto* listener = GameObject::Create("Listener")->AddComponent<JavaListener>();

    jclass activity = env->FindClass("zantrope/test/StandInActivity");
    jmethodID post = env->GetStaticMethodID(activity, "postFromAnotherThread",
                                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_NE(post, nullptr);
    for (const char* object : {"Listener", "Nobody"}) {
        jstring o = NewJavaString(env, object);
        jstring m = NewJavaString(env, "OnHost");
        jstring t = NewJavaString(env, "ein Gru\xc3\x9f");
        env->CallStaticVoidMethod(activity, post, o, m, t);
        ASSERT_FALSE(env->ExceptionCheck());
    }
    // Both posts are already queued when the Java calls return, yet the listener has heard
    // nothing: a callback must not touch game objects from the Java thread.
    EXPECT_EQ(HostCallbacks::Pending(), 2u);
    EXPECT_TRUE(listener->heard.empty());

    world.Step(1.0f / 60);
    // The two-byte letter at the end has to survive the way into Java and back. The callback
    // without a receiver is logged and does not stop the other one.
    EXPECT_EQ(listener->heard, std::vector<std::string>{"ein Gru\xc3\x9f"});
    EXPECT_TRUE(log.Contains("no active object \"Nobody\"")) << log.Text();
}

}  // namespace
}  // namespace engine
