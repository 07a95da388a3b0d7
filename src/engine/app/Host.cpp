/*
 * Wraps the calls to the host program so that an exception from an implementation ends as a
 * warning in the log. Call and CallBool pass the name and arguments to the virtual Invoke and
 * InvokeBool; Vibrator opens the vibrator on first use and keeps it. The current host is owned by
 * a slot of the current RunState.
 */
#include "engine/app/Host.h"

#include "engine/base/Log.h"
#include "engine/core/RunState.h"

#include <exception>

namespace engine {
namespace {

struct HostSlot : RunSlot {
    std::unique_ptr<Host> current;
};

std::unique_ptr<Host>& CurrentSlot() {
    return RunState::Current().Slot<HostSlot>().current;
}

void LogFailure(const Host& host, std::string_view method, const HostArgs& args, const char* what) {
    Log::Warning("{} host call {} failed: {}", host.Name(), DescribeHostCall(method, args), what);
}

}  // namespace

void Host::Call(std::string_view method, const HostArgs& args) {
    try {
        Invoke(method, args);
    } catch (const std::exception& e) {
        LogFailure(*this, method, args, e.what());
    } catch (...) {
        LogFailure(*this, method, args, "unknown error");
    }
}

bool Host::CallBool(std::string_view method, const HostArgs& args) {
    try {
        return InvokeBool(method, args);
    } catch (const std::exception& e) {
        LogFailure(*this, method, args, e.what());
    } catch (...) {
        LogFailure(*this, method, args, "unknown error");
    }
    return false;
}

HostVibrator* Host::Vibrator() {
    if (!vibratorOpened) {
        // Set before the attempt, so a host whose vibrator fails to open is asked once and then
        // answers null.
        vibratorOpened = true;
        try {
            vibrator = OpenVibrator();
        } catch (const std::exception& e) {
            Log::Warning("{} host has no vibrator: {}", Name(), e.what());
        }
    }
    return vibrator.get();
}

Host* Host::Current() {
    return CurrentSlot().get();
}

void Host::SetCurrent(std::unique_ptr<Host> host) {
    CurrentSlot() = std::move(host);
}

// A method "Show" with 5 and "ad" becomes "Show(5, ad)"; texts are neither quoted nor escaped.
std::string DescribeHostCall(std::string_view method, const HostArgs& args) {
    std::string text(method);
    text += '(';
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        if (auto* n = std::get_if<int>(&args[i]))
            text += std::to_string(*n);
        else
            text += std::get<std::string>(args[i]);
    }
    text += ')';
    return text;
}

}  // namespace engine
