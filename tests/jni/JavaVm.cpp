#include "jni/JavaVm.h"

#include "engine/app/JniHost.h"

#include <cstdio>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The VM turns SIGSEGV into null-pointer exceptions and safepoints; it must see the signal
// first. Its heap is not ours to check for leaks.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}
#endif

namespace zantrope_test {
namespace {

JavaVM* vm = nullptr;
JNIEnv* env = nullptr;

void Start() {
    static bool tried = false;
    if (tried) return;
    tried = true;
    std::string classPath = std::string("-Djava.class.path=") + ZAN_JNI_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},  // leave the process's other signals alone
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        {const_cast<char*>("-Xshare:auto"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "the Java VM did not start\n");
        vm = nullptr;
        env = nullptr;
        return;
    }
    if (!engine::JniHost::RegisterCallbackNative(env, "org/zantrope/HostCallbacks")) env = nullptr;
}

}  // namespace

JavaVM* TestJavaVm() {
    Start();
    return vm;
}

JNIEnv* TestJniEnv() {
    Start();
    return env;
}

}  // namespace zantrope_test
