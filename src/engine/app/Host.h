#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One argument of a host call: the host sees integers and texts only.
using HostArg = std::variant<int, std::string>;
using HostArgs = std::vector<HostArg>;

// The device's vibrator, as the host offers it. Implementations swallow their own failures.
class HostVibrator {
public:
    virtual ~HostVibrator() = default;
    virtual void Vibrate(long long milliseconds) = 0;
    // Alternating off and on lengths; `repeat` is the index to loop from, -1 for once.
    virtual void Vibrate(const std::vector<long long>& pattern, int repeat) = 0;
    // The device's default buzz, where it has one.
    virtual void Vibrate() = 0;
    virtual void Cancel() = 0;
};

// The program around the game (an Android activity, or a desktop stand-in): called by method
// name; it answers through HostCallbacks. Calls never throw: a failure inside is logged and
// a call with a result answers false.
class Host {
public:
    virtual ~Host() = default;
    virtual const char* Name() const = 0;

    void Call(std::string_view method, const HostArgs& args = {});
    bool CallBool(std::string_view method, const HostArgs& args = {});

    // The vibrator, fetched on first use and kept; null when the host has none.
    HostVibrator* Vibrator();

    // The host of this process; null when there is none (every call is then skipped).
    static Host* Current();
    static void SetCurrent(std::unique_ptr<Host> host);

protected:
    // May throw; Call and CallBool catch.
    virtual void Invoke(std::string_view method, const HostArgs& args) = 0;
    virtual bool InvokeBool(std::string_view method, const HostArgs& args) = 0;
    virtual std::unique_ptr<HostVibrator> OpenVibrator() { return nullptr; }

private:
    std::unique_ptr<HostVibrator> vibrator;
    bool vibratorOpened = false;
};

// "Analytics(key, 0, id)", for log lines and tests.
std::string DescribeHostCall(std::string_view method, const HostArgs& args);

}  // namespace engine
