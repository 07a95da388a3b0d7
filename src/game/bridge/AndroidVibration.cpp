/*
 * Passes buzzes on to the host's vibrator, dropping them when the player's setting is off or when
 * there is no host or vibrator.
 */
#include "game/bridge/AndroidVibration.h"

#include "engine/app/Host.h"
#include "game/state/GameOption.h"

namespace zantrope {

namespace {

// Buzzing waits on the player's vibration setting; stopping one never does.
engine::HostVibrator* AllowedVibrator() {
    return GameOption::Vibrate() ? AndroidVibration::vibrator() : nullptr;
}

}  // namespace

engine::HostVibrator* AndroidVibration::vibrator() {
    engine::Host* host = engine::Host::Current();
    return host ? host->Vibrator() : nullptr;
}

void AndroidVibration::Vibrate(long long milliseconds) {
    if (auto* v = AllowedVibrator()) v->Vibrate(milliseconds);
}

void AndroidVibration::Vibrate(const std::vector<long long>& pattern, int repeat) {
    if (auto* v = AllowedVibrator()) v->Vibrate(pattern, repeat);
}

void AndroidVibration::Vibrate() {
    if (auto* v = AllowedVibrator()) v->Vibrate();
}

void AndroidVibration::Cancel() {
    // Asks vibrator() directly, so a buzz begun before the setting was turned off can still be
    // stopped.
    if (auto* v = vibrator()) v->Cancel();
}

}  // namespace zantrope
