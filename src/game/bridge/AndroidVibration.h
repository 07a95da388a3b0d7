#pragma once

#include <vector>

namespace engine {
class HostVibrator;
}

namespace zantrope {

// The device's vibrator, reached through the host (on a desktop, a game controller's rumble).
// Every call does nothing when there is no vibrator; the buzzes also wait on the "vibrate" setting.
class AndroidVibration {
public:
    static void Vibrate(long long milliseconds);
    // Alternating off and on lengths; `repeat` is the index to loop from, -1 for once.
    static void Vibrate(const std::vector<long long>& pattern, int repeat);
    // The phone's vibrator has no default buzz: this is swallowed there.
    static void Vibrate();
    static void Cancel();

    // The host's vibrator, fetched by the host on first use; null without one.
    static engine::HostVibrator* vibrator();
};

}  // namespace zantrope
