#include "game/bridge/AndroidVibration.h"

#include "engine/platform/Host.h"

namespace zantrope {

engine::HostVibrator* AndroidVibration::vibrator() {
    engine::Host* host = engine::Host::Current();
    return host ? host->Vibrator() : nullptr;
}

void AndroidVibration::Vibrate(long long milliseconds) {
    if (auto* v = vibrator()) v->Vibrate(milliseconds);
}

void AndroidVibration::Vibrate(const std::vector<long long>& pattern, int repeat) {
    if (auto* v = vibrator()) v->Vibrate(pattern, repeat);
}

void AndroidVibration::Vibrate() {
    if (auto* v = vibrator()) v->Vibrate();
}

void AndroidVibration::Cancel() {
    if (auto* v = vibrator()) v->Cancel();
}

}  // namespace zantrope
