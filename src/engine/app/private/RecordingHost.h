#pragma once

#include "engine/app/Host.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// A host for tests: keeps every call in order, answers from a table and fails on demand.
class RecordingHost : public Host {
public:
    struct RecordedCall {
        std::string method;
        HostArgs args;
        bool wantsResult = false;
        bool operator==(const RecordedCall&) const = default;
    };

    std::vector<RecordedCall> calls;
    // Answers of calls with a result (false when absent).
    std::map<std::string, bool, std::less<>> answers;
    // Methods whose calls throw, as a host method that fails or does not exist.
    std::set<std::string, std::less<>> failing;
    // Vibrator requests as text ("vibrate(300)", "vibrate([0, 50], -1)", "vibrate()", "cancel()").
    std::vector<std::string> vibrations;
    bool hasVibrator = true;

    const char* Name() const override { return "recording"; }
    // The method names called so far, in order.
    std::vector<std::string> Methods() const;

protected:
    void Invoke(std::string_view method, const HostArgs& args) override;
    bool InvokeBool(std::string_view method, const HostArgs& args) override;
    std::unique_ptr<HostVibrator> OpenVibrator() override;

private:
    void Record(std::string_view method, const HostArgs& args, bool wantsResult);
};

}  // namespace engine
