#pragma once

#include "engine/app/Host.h"

#include <jni.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

// The host activity reached through JNI. The Java VM and the activity come from outside (SDL
// hands them over on Android; a test starts its own VM). A method is found by its name and the
// signature its arguments make: integers as java.lang.Integer, texts as java.lang.String, and
// a boolean result for calls that want one. A pending Java exception is cleared and counts as
// a failure, so a method that throws or does not exist answers false. The activity's class, the
// Integer class and the method ids found are cached on the thread that made the host (the game's
// main thread), since a thread the VM did not start cannot find an app's classes by name.
class JniHost : public Host {
public:
    // Keeps a global reference to `activity`; `vm` must outlive the host.
    JniHost(JavaVM* vm, jobject activity);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // The activity held in the public static field `field` of `className` ("org/x/Player");
    // null, with the reason logged, when it cannot be read or holds nothing.
    static std::unique_ptr<JniHost> FromStaticField(JavaVM* vm, const char* className, const char* field);
#if defined(__ANDROID__)
    // The activity SDL runs in.
    static std::unique_ptr<JniHost> FromSdl();
#endif

    // Binds the static native `post(String object, String method, String text)` of `className`
    // to HostCallbacks::Post, for a process that does not load the game as a shared library.
    static bool RegisterCallbackNative(JNIEnv* env, const char* className);

    const char* Name() const override {
        return "jni";
    }
    jobject Activity() const {
        return activity;
    }

    // This thread's JNI environment, attaching the thread if it is not yet; null on failure.
    JNIEnv* Env() const;

protected:
    void Invoke(std::string_view method, const HostArgs& args) override;
    bool InvokeBool(std::string_view method, const HostArgs& args) override;
    std::unique_ptr<HostVibrator> OpenVibrator() override;

private:
    bool CallJava(std::string_view method, const HostArgs& args, bool wantsResult);
    jmethodID Method(JNIEnv* env, std::string_view name, const std::string& signature);
    jobject Box(JNIEnv* env, int value);

    JavaVM* vm;
    jobject activity = nullptr;
    jclass activityClass = nullptr;
    jclass integerClass = nullptr;
    jmethodID integerValueOf = nullptr;
    std::mutex methodsLock;
    std::map<std::string, jmethodID, std::less<>> methods;  // name + signature; found ones only
};

// UTF-8 and Java's UTF-16, with broken sequences replaced by U+FFFD rather than handed on.
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
std::string JavaStringToUtf8(JNIEnv* env, jstring text);

}  // namespace engine

// The Java side's way in: org.zantrope.HostCallbacks.post(object, method, text).
extern "C" JNIEXPORT void JNICALL Java_org_zantrope_HostCallbacks_post(JNIEnv* env, jclass, jstring object,
                                                                       jstring method, jstring text);
