/*
 * Drives the game's bridge component against a Java activity in both directions. Calls made on the
 * bridge go out through the current engine::Host and are read back as text with TakeCalls;
 * callbacks come in through HostSays, wait until world.Step, and then change what the bridge
 * answers. Host, callback table and world are set up anew for each test, but the Java VM and the
 * activity's call record last for the whole process.
 */
#include "engine/app/HostCallbacks.h"
#include "engine/app/JniHost.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/bridge/MobileHapticManager.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "jni/JavaVm.h"

#include <gtest/gtest.h>

namespace zantrope {
namespace {

// The game's bridge object, talking to the stand-in activity through a real Java VM.
class BridgeOverJniTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = zantrope_test::TestJniEnv();
        ASSERT_NE(env, nullptr) << "the Java VM must start for this test";
        auto host = engine::JniHost::FromStaticField(zantrope_test::TestJavaVm(),
                                                     "zantrope/test/StandInActivity", "currentActivity");
        ASSERT_NE(host, nullptr) << log.Text();
        // The bridge is created without being handed a host, so the host has to be the current one
        // before any test calls the bridge.
        engine::Host::SetCurrent(std::move(host));
        engine::HostCallbacks::Clear();
        engine::HostCallbacks::Install(world);
        // HostSays addresses its callbacks to this object name, so an object with another name
        // would not receive them.
        bridge = engine::GameObject::Create(PlexaCallAndroid::ObjectName)->AddComponent<PlexaCallAndroid>();
        // Empties the record of calls that earlier tests left on the Java side, so a test's first
        // TakeCalls sees only its own.
        Java("takeCalls", "()Ljava/lang/String;");
    }
    void TearDown() override {
        // Host and callbacks are static, while world is a member that dies after TearDown; both
        // are let go here so neither outlives the test.
        engine::Host::SetCurrent(nullptr);
        engine::HostCallbacks::Clear();
    }

    jclass Activity() { return env->FindClass("zantrope/test/StandInActivity"); }
    // The signature must be that of a static method without arguments that returns a String, as
    // the result is cast to jstring. Local references are deleted by hand because this thread
    // never returns into Java, which would otherwise free them.
    std::string Java(const char* method, const char* signature) {
        jclass activity = Activity();
        auto text = static_cast<jstring>(
            env->CallStaticObjectMethod(activity, env->GetStaticMethodID(activity, method, signature)));
        std::string out = engine::JavaStringToUtf8(env, text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(activity);
        return out;
    }
    std::string TakeCalls() { return Java("takeCalls", "()Ljava/lang/String;"); }
    // The host calling back from a Java thread of its own.
    void HostSays(const char* callback) {
        jclass activity = Activity();
        jmethodID post = env->GetStaticMethodID(activity, "postFromAnotherThread",
                                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        env->CallStaticVoidMethod(activity, post, engine::NewJavaString(env, PlexaCallAndroid::ObjectName),
                                  engine::NewJavaString(env, callback), engine::NewJavaString(env, ""));
        // A pending Java exception has to be noticed before further JNI calls. Inside a helper,
        // ASSERT leaves only the helper, not the test.
        ASSERT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(activity);
    }

    engine::LogCapture log;
    engine::World world;
    JNIEnv* env = nullptr;
    PlexaCallAndroid* bridge = nullptr;
};

TEST_F(BridgeOverJniTest, TheBridgesCallsReachTheActivityInOrder) {
    // The two shows and two closes must come out as exactly four host calls: big shown, big
    // closed, small shown, small closed.
    bridge->ShowBinner(true);
    bridge->ShowBinner(false);
    bridge->CloseBinner();
    bridge->CloseBinner();
    // The event kind goes in first but reaches the activity last, after the two texts.
    bridge->Analysic(PlexaCallAndroid::fun_event, "click_challenge", "0");
    bridge->SendScord(900);
    bridge->Rate();          // throws on the Java side
    bridge->GetWeekScord();  // the activity has no such method
    bridge->GetScord();
    MobileHapticManager::Instance()->Vibrate(MobileHapticManager::E_FeedBackType::ImpactHeavy);
    // rate() is listed although it throws, since Java did enter it; GetWeekScord() leaves a trace
    // only in the log. The heavy impact adds two lines, one to fetch the vibrator and one to run
    // it with 300.
    EXPECT_EQ(TakeCalls(),
              "ShowBinnerBigAd()\nCloseBigBinner()\nShowBinnerSmallAd()\nCloseSmallBinner()\n"
              "Analytics(java.lang.String click_challenge, java.lang.String 0, java.lang.String fun_event)\n"
              "SendScord(java.lang.Integer 900)\nrate()\nGetScord()\n"
              "getSystemService(java.lang.String vibrator)\nvibrate(java.lang.Long 300)");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.Contains("no store on this device")) << log.Text();
    EXPECT_TRUE(log.Contains("no method GetWeekScord()V")) << log.Text();
}

TEST_F(BridgeOverJniTest, TheHostsCallbacksReachTheBridgeBetweenFrames) {
    std::vector<bool> watched;
    auto listen = [&](bool w) { watched.push_back(w); };
    // The same question is put three times: before the reward is delivered, after the step that
    // delivers it, and after the closing callback. Only the middle one may answer true, so watched
    // ends as false, true, false.
    HostSays("javaCallOnReward");
    bridge->showRewardedVideo(listen);  // not yet delivered
    world.Step(1.0f / 60);
    bridge->showRewardedVideo(listen);
    HostSays("javaCallOnAdClosed");
    world.Step(1.0f / 60);
    bridge->showRewardedVideo(listen);
    EXPECT_EQ(watched, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(log.Contains("javaCallOnReward")) << log.Text();
    EXPECT_EQ(TakeCalls(), "");  // rewarded videos never reach the host
}

}  // namespace
}  // namespace zantrope
