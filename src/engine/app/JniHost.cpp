/*
 * Lets the engine call methods of a Java object by name and lets Java post messages back. A call
 * from Host reaches CallJava, which turns the arguments into Java objects, builds a signature from
 * their types, looks the method up and calls it; a Java exception is cleared and rethrown as a C++
 * one, which Host logs. A thread gets its JNIEnv through EnvOf, which attaches it where needed.
 * Local references die with a LocalFrame, so objects kept between calls are held as global
 * references.
 */
#include "engine/app/JniHost.h"

#include "engine/app/HostCallbacks.h"
#include "engine/base/Log.h"

#include <stdexcept>
#include <vector>

#if defined(__ANDROID__)
#include <SDL_system.h>
#endif

namespace engine {
namespace {

// Local references made during one call are freed together when it ends, so a long-lived
// thread never fills its local table.
class LocalFrame {
public:
    // A failed push leaves an OutOfMemoryError pending, which is cleared so that the following JNI
    // calls are allowed; the references then land in the enclosing frame and no pop may happen.
    LocalFrame(JNIEnv* e, int capacity) : env(e), pushed(env->PushLocalFrame(capacity) == 0) {
        if (!pushed) env->ExceptionClear();
    }
    ~LocalFrame() {
        if (pushed) env->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env;
    bool pushed;
};

// Clears a pending Java exception and returns its text; empty when there was none.
std::string TakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before anything else, because looking up and calling toString is not allowed while
    // an exception is pending.
    env->ExceptionClear();
    std::string text = "a Java exception";
    if (!thrown) return text;
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = type ? env->GetMethodID(type, "toString", "()Ljava/lang/String;") : nullptr;
    jstring described = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    if (env->ExceptionCheck())
        env->ExceptionClear();
    else if (described)
        text = JavaStringToUtf8(env, described);
    env->DeleteLocalRef(thrown);
    return text;
}

// Follows JNI calls that can fail: Java exceptions do not interrupt native code, so without this
// test the code would go on with a null result and a pending exception.
void ThrowIfPending(JNIEnv* env, std::string_view during) {
    if (std::string thrown = TakeException(env); !thrown.empty())
        throw std::runtime_error(std::string(during) + " threw " + thrown);
}

jobject BoxInteger(JNIEnv* env, int value) {
    jclass integer = env->FindClass("java/lang/Integer");
    ThrowIfPending(env, "finding java.lang.Integer");
    jmethodID valueOf = env->GetStaticMethodID(integer, "valueOf", "(I)Ljava/lang/Integer;");
    ThrowIfPending(env, "finding Integer.valueOf");
    jobject boxed = env->CallStaticObjectMethod(integer, valueOf, static_cast<jint>(value));
    ThrowIfPending(env, "Integer.valueOf");
    return boxed;
}

jmethodID FindMethod(JNIEnv* env, jobject target, std::string_view name, const std::string& signature) {
    jclass type = env->GetObjectClass(target);
    std::string key(name);
    jmethodID id = env->GetMethodID(type, key.c_str(), signature.c_str());
    if (!id) {
        std::string thrown = TakeException(env);
        throw std::runtime_error("no method " + key + signature +
                                 (thrown.empty() ? "" : " (" + thrown + ")"));
    }
    return id;
}

// Attachments this code made; a thread leaving detaches, as the VM requires.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment attachment;

JNIEnv* EnvOf(JavaVM* vm) {
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // A thread the VM already knows, such as one Java started, leaves attachment.vm null and is
    // therefore not detached by this code.
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) return nullptr;
#if defined(__ANDROID__)
    status = vm->AttachCurrentThread(&env, nullptr);
#else
    status = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (status != JNI_OK) return nullptr;
    // Arms the thread_local destructor, so the thread detaches when it ends. Later calls on this
    // thread get JNI_OK above.
    attachment.vm = vm;
    return env;
}

// Calls the Java vibrator service. It owns `service`, which must be a global reference, and
// deletes it at the end; copying is ruled out so that no second object deletes it again.
class JniVibrator : public HostVibrator {
public:
    // Holds the VM, not the host: the host's base outlives the host's own part.
    JniVibrator(JavaVM* v, jobject s) : vm(v), service(s) {}
    ~JniVibrator() override {
        if (JNIEnv* env = EnvOf(vm)) env->DeleteGlobalRef(service);
    }
    JniVibrator(const JniVibrator&) = delete;
    JniVibrator& operator=(const JniVibrator&) = delete;

    void Vibrate(long long milliseconds) override {
        Run("vibrate", "(J)V", [&](JNIEnv*, jvalue* args) { args[0].j = static_cast<jlong>(milliseconds); });
    }
    void Vibrate(const std::vector<long long>& pattern, int repeat) override {
        Run("vibrate", "([JI)V", [&](JNIEnv* env, jvalue* args) {
            jlongArray array = env->NewLongArray(static_cast<jsize>(pattern.size()));
            ThrowIfPending(env, "making the pattern");
            std::vector<jlong> values(pattern.begin(), pattern.end());
            env->SetLongArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
            args[0].l = array;
            args[1].i = repeat;
        });
    }
    // The system vibrator has no such method; the failure is expected and kept quiet.
    void Vibrate() override {
        Run(
            "vibrate", "()V", [](JNIEnv*, jvalue*) {}, LogLevel::Debug);
    }
    void Cancel() override {
        Run("cancel", "()V", [](JNIEnv*, jvalue*) {});
    }

private:
    // The shared path of the vibrator methods: `fill` sets the arguments inside the local frame,
    // so an array it makes lives until the call is over. A failed lookup or a Java exception ends
    // in the log at the level `failure`, and a thread without a JNIEnv does nothing.
    template <typename Fill>
    void Run(const char* name, const char* signature, Fill fill, LogLevel failure = LogLevel::Warning) {
        JNIEnv* env = EnvOf(vm);
        if (!env) return;
        LocalFrame frame(env, 8);
        try {
            jvalue args[2] = {};
            fill(env, args);
            env->CallVoidMethodA(service, Method(env, name, signature), args);
            ThrowIfPending(env, name);
        } catch (const std::exception& e) {
            Log::Write(failure, std::string("vibrator call failed: ") + e.what());
        }
    }

    // Found once, on the thread that vibrates first (the main thread); only found ones are kept.
    jmethodID Method(JNIEnv* env, const char* name, const char* signature) {
        // The signature is part of the key because the overloads share a name: vibrate(J)V and
        // vibrate([JI)V are two entries.
        std::string key = std::string(name) + signature;
        if (auto it = methods.find(key); it != methods.end()) return it->second;
        jmethodID id = FindMethod(env, service, name, signature);
        methods.emplace(std::move(key), id);
        return id;
    }

    JavaVM* vm;
    jobject service;
    std::map<std::string, jmethodID> methods;
};

// Writes one code point as one to four bytes. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 |
// 2 and 0x80 | 0x2C give E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One code point from UTF-8 at `i`, advancing it; U+FFFD for anything malformed.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    constexpr char32_t bad = 0xFFFD;
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0) return bad;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 more
    // bytes. For E2 82 AC, c goes from 2 to 0x82 to 0x20AC.
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed and starts the next code point: E2 41
        // gives U+FFFD and then A.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return bad;
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms by the least value for the length: E0 80 AF decodes to 0x2F, which is
    // below 0x800 and so bad. Values past U+10FFFF and surrogates are not valid in UTF-8 either.
    if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return bad;
    return c;
}

}  // namespace

// Goes through UTF-16 and NewString because NewStringUTF expects modified UTF-8, which writes code
// points above U+FFFF differently. Returns a local reference and throws if the VM cannot make the
// string.
jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
    std::vector<jchar> units;
    units.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = NextCodePoint(utf8, i);
        if (c >= 0x10000) {
            c -= 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (c >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(c));
        }
    }
    jstring text = env->NewString(units.data(), static_cast<jsize>(units.size()));
    ThrowIfPending(env, "making a Java string");
    return text;
}

// A null reference gives an empty text. The units are copied out, so nothing has to be released.
std::string JavaStringToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // A high half followed by a low half is joined, and ++i skips the second: D83D DE00 gives
        // 0x10000 + 0xF400 + 0x200, which is U+1F600. A half without its partner becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        AppendUtf8(out, c);
    }
    return out;
}

// Takes its own global references, so the caller may free the one it passed. Without a JNIEnv or
// an activity it returns early, before anything is cached. A failure to cache Integer is just
// logged, since Box can fall back on BoxInteger.
JniHost::JniHost(JavaVM* javaVm, jobject hostActivity) : vm(javaVm) {
    JNIEnv* env = EnvOf(vm);
    if (!env || !hostActivity) return;
    activity = env->NewGlobalRef(hostActivity);
    LocalFrame frame(env, 8);
    activityClass = static_cast<jclass>(env->NewGlobalRef(env->GetObjectClass(hostActivity)));
    jclass integer = env->FindClass("java/lang/Integer");
    if (integer) {
        integerClass = static_cast<jclass>(env->NewGlobalRef(integer));
        integerValueOf = env->GetStaticMethodID(integer, "valueOf", "(I)Ljava/lang/Integer;");
    }
    if (std::string thrown = TakeException(env); !thrown.empty())
        Log::Error("host activity: cannot cache java.lang.Integer ({})", thrown);
}

JniHost::~JniHost() {
    JNIEnv* env = EnvOf(vm);
    if (!env) return;
    for (jobject held : {activity, static_cast<jobject>(activityClass), static_cast<jobject>(integerClass)})
        if (held) env->DeleteGlobalRef(held);
}

// Finds a method of the activity once per name and signature. The lock guards the map when several
// threads make calls; a method ID holds for all of them while the class stays loaded, which the
// global reference ensures. A failed lookup throws before the map is changed, so it is tried again
// next time.
jmethodID JniHost::Method(JNIEnv* env, std::string_view name, const std::string& signature) {
    std::string key = std::string(name) + signature;
    std::lock_guard lock(methodsLock);
    if (auto it = methods.find(key); it != methods.end()) return it->second;
    jmethodID id = env->GetMethodID(activityClass, std::string(name).c_str(), signature.c_str());
    if (!id) {
        std::string thrown = TakeException(env);
        throw std::runtime_error("no method " + key + (thrown.empty() ? "" : " (" + thrown + ")"));
    }
    methods.emplace(std::move(key), id);
    return id;
}

jobject JniHost::Box(JNIEnv* env, int value) {
    if (!integerClass || !integerValueOf) return BoxInteger(env, value);
    jobject boxed = env->CallStaticObjectMethod(integerClass, integerValueOf, static_cast<jint>(value));
    ThrowIfPending(env, "Integer.valueOf");
    return boxed;
}

JNIEnv* JniHost::Env() const {
    return EnvOf(vm);
}

std::unique_ptr<JniHost> JniHost::FromStaticField(JavaVM* vm, const char* className, const char* field) {
    JNIEnv* env = EnvOf(vm);
    if (!env) {
        Log::Error("host activity: this thread cannot reach the Java VM");
        return nullptr;
    }
    LocalFrame frame(env, 16);
    try {
        // Through reflection, so the field's declared type does not matter.
        jclass type = env->FindClass(className);
        ThrowIfPending(env, std::string("finding ") + className);
        // The class object is an object itself, so its own class is java.lang.Class, where
        // getField lives.
        jclass classType = env->GetObjectClass(type);
        jmethodID getField =
            env->GetMethodID(classType, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
        ThrowIfPending(env, "finding Class.getField");
        jobject fieldObject = env->CallObjectMethod(type, getField, NewJavaString(env, field));
        ThrowIfPending(env, std::string("reading the field ") + field);
        jclass fieldType = env->GetObjectClass(fieldObject);
        jmethodID get = env->GetMethodID(fieldType, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
        ThrowIfPending(env, "finding Field.get");
        // A static field is read without an instance, hence the null.
        jobject found = env->CallObjectMethod(fieldObject, get, nullptr);
        ThrowIfPending(env, std::string("reading the field ") + field);
        if (!found) {
            Log::Error("host activity: {}.{} holds nothing", className, field);
            return nullptr;
        }
        return std::make_unique<JniHost>(vm, found);
    } catch (const std::exception& e) {
        Log::Error("host activity: {}", e.what());
        return nullptr;
    }
}

#if defined(__ANDROID__)
std::unique_ptr<JniHost> JniHost::FromSdl() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    JavaVM* vm = nullptr;
    if (!env || !activity || env->GetJavaVM(&vm) != JNI_OK) {
        Log::Error("host activity: SDL gave no Java VM or activity");
        return nullptr;
    }
    auto host = std::make_unique<JniHost>(vm, activity);
    // SDL hands over a local reference that the caller must delete; by now the host holds its own.
    env->DeleteLocalRef(activity);
    return host;
}
#endif

bool JniHost::RegisterCallbackNative(JNIEnv* env, const char* className) {
    jclass type = env->FindClass(className);
    if (!type) {
        Log::Error("host callbacks: no class {} ({})", className, TakeException(env));
        return false;
    }
    // Binds post explicitly, so the VM need not find it by its exported name. The signature, three
    // strings and no result, must match the Java declaration and the C++ function.
    JNINativeMethod post{const_cast<char*>("post"),
                         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                         reinterpret_cast<void*>(&Java_org_zantrope_HostCallbacks_post)};
    bool bound = env->RegisterNatives(type, &post, 1) == JNI_OK;
    if (!bound) Log::Error("host callbacks: cannot bind {}.post ({})", className, TakeException(env));
    env->DeleteLocalRef(type);
    return bound;
}

// Calls the activity's method whose parameter types match the arguments exactly. A text, a number
// and a text without a result look for (Ljava/lang/String;Ljava/lang/Integer;Ljava/lang/String;)V;
// numbers are boxed, so a Java method that takes a plain int is not found.
bool JniHost::CallJava(std::string_view method, const HostArgs& args, bool wantsResult) {
    if (!activity) throw std::runtime_error("there is no activity");
    JNIEnv* env = Env();
    if (!env) throw std::runtime_error("this thread cannot reach the Java VM");
    LocalFrame frame(env, static_cast<int>(args.size()) + 16);
    std::string signature = "(";
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (auto* number = std::get_if<int>(&args[i])) {
            values[i].l = Box(env, *number);
            signature += "Ljava/lang/Integer;";
        } else {
            values[i].l = NewJavaString(env, std::get<std::string>(args[i]));
            signature += "Ljava/lang/String;";
        }
    }
    signature += wantsResult ? ")Z" : ")V";
    jmethodID id = Method(env, method, signature);
    jboolean result = JNI_FALSE;
    if (wantsResult)
        result = env->CallBooleanMethodA(activity, id, values.data());
    else
        env->CallVoidMethodA(activity, id, values.data());
    // Comes before the result is used, which means nothing after a throw.
    ThrowIfPending(env, method);
    return result == JNI_TRUE;
}

void JniHost::Invoke(std::string_view method, const HostArgs& args) {
    CallJava(method, args, false);
}

bool JniHost::InvokeBool(std::string_view method, const HostArgs& args) {
    return CallJava(method, args, true);
}

// Asks the activity for the system's vibrator service. Null means there is none; a Java exception
// travels up to Host::Vibrator, which logs it.
std::unique_ptr<HostVibrator> JniHost::OpenVibrator() {
    if (!activity) return nullptr;
    JNIEnv* env = Env();
    if (!env) return nullptr;
    LocalFrame frame(env, 8);
    jmethodID id = Method(env, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
    jobject service = env->CallObjectMethod(activity, id, NewJavaString(env, "vibrator"));
    ThrowIfPending(env, "getSystemService");
    if (!service) return nullptr;
    return std::make_unique<JniVibrator>(vm, env->NewGlobalRef(service));
}

}  // namespace engine

// Entry point for Java, on the Java caller's thread. The strings are copied and queued, so no game
// code runs here; null arguments arrive as empty texts.
extern "C" JNIEXPORT void JNICALL Java_org_zantrope_HostCallbacks_post(JNIEnv* env, jclass, jstring object,
                                                                       jstring method, jstring text) {
    // Nothing may unwind into the Java VM.
    try {
        engine::HostCallbacks::Post(engine::JavaStringToUtf8(env, object),
                                    engine::JavaStringToUtf8(env, method),
                                    engine::JavaStringToUtf8(env, text));
    } catch (...) {
    }
}
