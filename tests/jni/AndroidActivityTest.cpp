/*
 * Runs the Java activity in a real Java VM and checks both directions of its link to the game.
 * Calls from the bridge and ad objects travel through JniHost into the activity, which answers and
 * writes a log line that the tests read back. Calls made on the activity itself travel the other
 * way and wait in HostCallbacks until the world steps. The Java static fields belong to the VM and
 * not to a fixture, so SetUp fills in the context and drains the log before a test begins.
 */
#include "engine/app/HostCallbacks.h"
#include "engine/app/JniHost.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/bridge/AdAction.h"
#include "game/bridge/MobileHapticManager.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/GameOption.h"
#include "jni/JavaVm.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>

namespace zantrope {
namespace {

namespace fs = std::filesystem;

// The Android host activity itself, over stand-ins of the Android and SDL classes, reached by the
// game's bridge through the JNI host as on a phone.
class AndroidActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = zantrope_test::TestJniEnv();
        ASSERT_NE(env, nullptr) << "the Java VM must start for this test";
        // The random number keeps runs at the same time from sharing, and deleting, one folder.
        top = fs::temp_directory_path() / ("zan-android-" + std::to_string(std::random_device{}()));
        fs::create_directories(top / "apk" / "DataAssets");
        fs::create_directories(top / "files");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before Java reads it.
        std::ofstream(top / "apk" / "DataAssets" / "Table.json") << "{\"rows\": 1}";
        // Set before the activity is constructed, so the folders are in place whenever it first
        // asks for them.
        SetContext(top / "apk", top / "files", 1);

        jclass type = env->FindClass("org/zantrope/ZantropeActivity");
        ASSERT_NE(type, nullptr);
        // A local reference is good only until control returns to Java or it is deleted; the
        // activity is kept in a field and handed to the host, so it needs a global one.
        activity = env->NewGlobalRef(env->NewObject(type, env->GetMethodID(type, "<init>", "()V")));
        env->DeleteLocalRef(type);
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        engine::Host::SetCurrent(std::make_unique<engine::JniHost>(zantrope_test::TestJavaVm(), activity));
        // Drops whatever an earlier test left in the queue before this world starts to receive
        // callbacks.
        engine::HostCallbacks::Clear();
        engine::HostCallbacks::Install(world);
        bridge = engine::GameObject::Create(PlexaCallAndroid::ObjectName)->AddComponent<PlexaCallAndroid>();
        ads = engine::GameObject::Create("AdAction")->AddComponent<AdAction>();
        // Throws away what was logged during set-up, so a test sees just the lines it caused.
        TakeLines();
    }
    void TearDown() override {
        // The host was built on the activity, so it goes before the global reference is deleted.
        engine::Host::SetCurrent(nullptr);
        engine::HostCallbacks::Clear();
        engine::Prefs::SetCurrent(nullptr);
        // GoogleTest runs TearDown even when an assertion in SetUp failed, so the activity may not
        // have been created yet.
        if (activity) env->DeleteGlobalRef(activity);
        fs::remove_all(top);
    }

    // Writes the asset folder, the files folder and the update time into static fields of the
    // Context class. The activity sees a new installed version when the time changes, as from 1 to
    // 2 in the unpacking test.
    void SetContext(const fs::path& apk, const fs::path& files, long long updateTime) {
        jclass context = env->FindClass("android/content/Context");
        jclass fileType = env->FindClass("java/io/File");
        jclass assetsType = env->FindClass("android/content/res/AssetManager");
        jobject file = env->NewObject(fileType, env->GetMethodID(fileType, "<init>", "(Ljava/lang/String;)V"),
                                      engine::NewJavaString(env, files.string()));
        jobject assets =
            env->NewObject(assetsType, env->GetMethodID(assetsType, "<init>", "(Ljava/lang/String;)V"),
                           engine::NewJavaString(env, apk.string()));
        env->SetStaticObjectField(context, env->GetStaticFieldID(context, "testFilesDir", "Ljava/io/File;"),
                                  file);
        env->SetStaticObjectField(
            context, env->GetStaticFieldID(context, "testAssets", "Landroid/content/res/AssetManager;"),
            assets);
        env->SetStaticLongField(context, env->GetStaticFieldID(context, "testUpdateTime", "J"), updateTime);
        // A failed assertion leaves only this helper, not the test that called it. The check also
        // matters because most JNI calls are not allowed while a Java exception is pending.
        ASSERT_FALSE(env->ExceptionCheck());
    }
    // The signature has to match the Java method exactly or the lookup fails. The default null
    // argument serves as the null Bundle for onCreate.
    void CallVoid(const char* method, const char* signature = "()V", jobject arg = nullptr) {
        jclass type = env->GetObjectClass(activity);
        env->CallVoidMethod(activity, env->GetMethodID(type, method, signature), arg);
        ASSERT_FALSE(env->ExceptionCheck()) << method;
        env->DeleteLocalRef(type);
    }
    bool CallBool(const char* method) {
        jclass type = env->GetObjectClass(activity);
        bool result = env->CallBooleanMethod(activity, env->GetMethodID(type, method, "()Z"));
        env->DeleteLocalRef(type);
        return result;
    }
    std::vector<std::string> Arguments() {
        jclass type = env->GetObjectClass(activity);
        auto array = static_cast<jobjectArray>(
            env->CallObjectMethod(activity, env->GetMethodID(type, "getArguments", "()[Ljava/lang/String;")));
        std::vector<std::string> out;
        for (jsize i = 0; i < env->GetArrayLength(array); ++i)
            out.push_back(
                engine::JavaStringToUtf8(env, static_cast<jstring>(env->GetObjectArrayElement(array, i))));
        env->DeleteLocalRef(type);
        return out;
    }
    // Hands over the lines logged since the last call, joined by newlines, with none after the
    // last line.
    std::string TakeLines() {
        jclass log = env->FindClass("android/util/Log");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(
            log, env->GetStaticMethodID(log, "takeLines", "()Ljava/lang/String;")));
        std::string out = engine::JavaStringToUtf8(env, text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(log);
        return out;
    }

    engine::LogCapture log;
    engine::World world;
    JNIEnv* env = nullptr;
    jobject activity = nullptr;
    fs::path top;
    PlexaCallAndroid* bridge = nullptr;
    AdAction* ads = nullptr;
};

// The calls below are in the order of the expected log. The three banner calls account for its
// first four lines; after those, one call gives one line.
TEST_F(AndroidActivityTest, EveryHostMethodOfTheBridgeIsAnsweredAndLogged) {
    bridge->ShowBinner(true);
    bridge->ShowBinner(false);
    bridge->CloseBinner();
    // The event kind is passed first here but logged last, after the name and the value. The
    // answer is false because no service is behind it.
    EXPECT_FALSE(bridge->Analysic(PlexaCallAndroid::fun_event, "click_challenge", "0"));
    bridge->SendScord(900);
    bridge->GetScord();
    bridge->GetWeekScord();
    bridge->LoginGameCenter();
    bridge->Rate();
    bridge->GetCountry();
    bridge->ShowWindowAds(10, 20);
    bridge->CloseWindoAds();
    ads->ShowRewardAd();
    EXPECT_FALSE(ads->IsRewardLoaded());
    EXPECT_FALSE(ads->CanInterstitialShown());
    ads->showFloatingVideo();
    ads->closeFloatingVideo();
    // Called on the activity by the bridge's own name constants, so a name that differs between
    // the two sides fails here.
    EXPECT_FALSE(CallBool(PlexaCallAndroid::JAVA_METHOD_NAME_SHOW_REWARDED_VIDEO));
    EXPECT_FALSE(CallBool(PlexaCallAndroid::JAVA_METHOD_NAME_IS_REWARDVIDEO_AD_LOADED));

    const char* suffix = " (no service in this build)\n";
    std::string expected;
    for (const char* call : {"ShowBinnerBigAd()",
                             "CloseBigBinner()",
                             "ShowBinnerSmallAd()",
                             "CloseSmallBinner()",
                             "Analytics(click_challenge, 0, fun_event)",
                             "SendScord(900)",
                             "GetScord()",
                             "GetWeekScord()",
                             "Login()",
                             "rate()",
                             "getCountry()",
                             "LoadFloatVideo(10, 20)",
                             "RemoveWindowADs()",
                             "showRewardAd()",
                             "isRewardLoaded()",
                             "canInterstitialShown()",
                             "showFloatingVideo(100, 100)",
                             "closeFloatingVideo()",
                             "plexaCallShowRewardedVideo()",
                             "plexaCallIsRewardVideoAdLoaded()"})
        expected += std::string("I/Zantrope: host: ") + call + suffix;
    // Every expected line ends in a newline, but the log text has none at its end.
    expected.pop_back();
    EXPECT_EQ(TakeLines(), expected);
    // A name or signature that does not match would have been logged by the host.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(AndroidActivityTest, TheCallbacksQueueUntilTheNextFrame) {
    std::vector<bool> watched;
    CallVoid("onRewardEarned");
    CallVoid("onAdClosed");
    // Both calls have returned to Java by now, yet nothing has reached the game: they are only
    // counted here. The reward below joins them, and the step delivers the three together.
    EXPECT_EQ(engine::HostCallbacks::Pending(), 2u);
    bridge->showRewardedVideo([&](bool w) { watched.push_back(w); });
    CallVoid("onRewardEarned");
    world.Step(1.0f / 60);
    EXPECT_EQ(engine::HostCallbacks::Pending(), 0u);
    bridge->showRewardedVideo([&](bool w) { watched.push_back(w); });
    // Both requests add to the same list, so this checks the order of the answers too. No frame
    // runs after the second request, so its answer cannot come from a later step.
    EXPECT_EQ(watched, (std::vector<bool>{false, true}));
    EXPECT_TRUE(log.Contains("javaCallOnReward")) << log.Text();
}

TEST_F(AndroidActivityTest, BackStaysInTheGameAndVibrationFollowsTheSetting) {
    CallVoid("onBackPressed");
    // The back key must not finish the activity; it is logged and left to the game.
    EXPECT_FALSE(CallBool("isFinishing"));

    MobileHapticManager::Instance()->Vibrate(MobileHapticManager::E_FeedBackType::ImpactHeavy);
    GameOption::SetVibrate(false);
    MobileHapticManager::Instance()->Vibrate(MobileHapticManager::E_FeedBackType::Failure);
    // Two vibrations are asked for but one is logged: the second comes after the setting was
    // turned off and must not reach the vibrator.
    EXPECT_EQ(TakeLines(), "D/Zantrope: back: passed to the game\nI/Vibrator: vibrate 300");
}

TEST_F(AndroidActivityTest, AssetsAreUnpackedOncePerInstalledVersion) {
    CallVoid("onCreate", "(Landroid/os/Bundle;)V");
    fs::path unpacked = top / "files" / "assets";
    // The unpacked folder is handed to the native side as a command-line argument, which is how
    // the game learns where its assets are.
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"--assets", unpacked.string()}));
    ASSERT_TRUE(fs::exists(unpacked / "DataAssets" / "Table.json"));

    // The same version keeps what is there; an update replaces it.
    std::ofstream(top / "apk" / "DataAssets" / "Table.json") << "{\"rows\": 2}";
    CallVoid("onCreate", "(Landroid/os/Bundle;)V");
    EXPECT_EQ(fs::file_size(unpacked / "DataAssets" / "Table.json"), 11u);
    // Put in the unpacked folder but not in the package, so it disappears only if an update clears
    // the folder instead of copying over it.
    std::ofstream(unpacked / "Stale.txt") << "left from the old version";
    // The paths stay the same; the update time alone makes the next onCreate unpack again.
    SetContext(top / "apk", top / "files", 2);
    CallVoid("onCreate", "(Landroid/os/Bundle;)V");
    std::ifstream in(unpacked / "DataAssets" / "Table.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "{\"rows\": 2}");
    EXPECT_FALSE(fs::exists(unpacked / "Stale.txt"));
}

}  // namespace
}  // namespace zantrope
