/*
 * Stands in for a real host by writing down what it is asked to do. Both kinds of call go through
 * Record, which logs first and then throws for a method listed as failing; only a call that gets
 * past it looks up an answer. Vibrators write to a list the host owns, apart from the calls.
 */
#include "engine/app/private/RecordingHost.h"

#include <stdexcept>

namespace engine {
namespace {

class RecordingVibrator : public HostVibrator {
public:
    // Holds a reference to the host's list, so the host must outlive the vibrator.
    explicit RecordingVibrator(std::vector<std::string>& out) : log(out) {}
    void Vibrate(long long milliseconds) override {
        log.push_back("vibrate(" + std::to_string(milliseconds) + ")");
    }
    void Vibrate(const std::vector<long long>& pattern, int repeat) override {
        std::string text = "vibrate([";
        for (size_t i = 0; i < pattern.size(); ++i) text += (i ? ", " : "") + std::to_string(pattern[i]);
        log.push_back(text + "], " + std::to_string(repeat) + ")");
    }
    void Vibrate() override { log.push_back("vibrate()"); }
    void Cancel() override { log.push_back("cancel()"); }

private:
    std::vector<std::string>& log;
};

}  // namespace

std::vector<std::string> RecordingHost::Methods() const {
    std::vector<std::string> names;
    for (const RecordedCall& call : calls) names.push_back(call.method);
    return names;
}

void RecordingHost::Record(std::string_view method, const HostArgs& args, bool wantsResult) {
    // Logged before the throw, so a failing call still shows up in `calls`.
    calls.push_back({std::string(method), args, wantsResult});
    if (failing.contains(method)) throw std::runtime_error("host method " + std::string(method) + " failed");
}

void RecordingHost::Invoke(std::string_view method, const HostArgs& args) {
    Record(method, args, false);
}

bool RecordingHost::InvokeBool(std::string_view method, const HostArgs& args) {
    Record(method, args, true);
    // A method with no entry answers false, and looking it up adds none.
    auto answer = answers.find(method);
    return answer != answers.end() && answer->second;
}

std::unique_ptr<HostVibrator> RecordingHost::OpenVibrator() {
    if (!hasVibrator) return nullptr;
    return std::make_unique<RecordingVibrator>(vibrations);
}

}  // namespace engine
