/*
 * Answers questions that are polled again and again, such as whether an interval has passed, a
 * code has been typed or a condition has just become true. What must be remembered between calls
 * lives in CacheVar entries looked up by sender and call position, so callers keep no timers of
 * their own. Two further functions format colours for rich text.
 */
#include "kestrix/extensions/EX_Helpers.h"

#include "kestrix/tools/Tools.h"

#include "engine/base/Time.h"
#include "engine/input/Input.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Kestrix::Extensions {

std::function<std::string()> EX_Helpers::typedTextSource = [] { return engine::Input::InputString(); };

bool EX_Helpers::CheckInterval(const void* sender, float interval, float delay, TimeMode timeMode,
                               const Here& at) {
    double now = Tools::Now(timeMode);
    CacheVar<double> next(sender, at);
    // The first call sets the deadline: at time 10, a delay of 2 waits until 12, while a delay of
    // 0 succeeds at once.
    if (!next.hasValue) next.SetValue(now + delay);
    if (now < next.value()) return false;
    // The next deadline counts from now, not from the old one. Due at 12 but polled at 12.3, an
    // interval of 1 gives 13.3, so late polls cause no catching up.
    next.SetValue(now + interval);
    return true;
}

bool EX_Helpers::CheckInterval(const void* sender, float interval, TimeMode timeMode, const Here& at) {
    return CheckInterval(sender, interval, 0, timeMode, at);
}

bool EX_Helpers::CheckIntervalFrame(const void* sender, long long interval, long long delay, const Here& at) {
    long long now = engine::Time::frameCount;
    CacheVar<long long> next(sender, at);
    if (!next.hasValue) next.SetValue(now + delay);
    if (now < next.value()) return false;
    next.SetValue(now + interval);
    return true;
}

bool EX_Helpers::CheckIntervalFrame(const void* sender, long long interval, const Here& at) {
    return CheckIntervalFrame(sender, interval, 0, at);
}

bool EX_Helpers::CheckIntervalNonstop(const void* sender, float interval, bool autoReset, TimeMode timeMode,
                                      const Here& at) {
    CacheVar<std::pair<long long, float>> state(sender, at);
    long long frame = engine::Time::frameCount;
    // The first call starts the run at 0 seconds. Call this once a frame: a second call in the
    // same frame finds no previous frame stored and starts the run over.
    float seconds = 0;
    if (state.hasValue) {
        // A frame without the call breaks the run.
        seconds = state.value().first == frame - 1 ? state.value().second + Tools::DeltaTime(timeMode) : 0;
    }
    state.SetValue({frame, seconds});
    if (seconds < interval) return false;
    // Without the reset, it stays true on each following frame until the run is broken.
    if (autoReset) state.SetValue({frame, 0});
    return true;
}

bool EX_Helpers::CheckInputString(const void* sender, std::string_view code, std::string_view typed,
                                  const Here& at) {
    // Frames without typing return here and keep the progress made so far.
    if (typed.empty() || code.empty()) return false;
    CacheVar<size_t> position(sender, at);
    size_t p = position.hasValue ? position.value() : 0;
    // Only the first typed character counts, so a call advances the match by one letter at most.
    char c = typed[0];
    if (p < code.size() && c == code[p]) {
        ++p;
        if (p == code.size()) {
            position.SetValue(0);
            return true;
        }
        position.SetValue(p);
        return false;
    }
    // A wrong letter that is the code's first letter starts a new match.
    position.SetValue(c == code[0] ? 1 : 0);
    return false;
}

bool EX_Helpers::CheckInputString(const void* sender, std::string_view code, const Here& at) {
    // Calling an empty std::function would throw, so an unset source counts as nothing typed.
    std::string typed = typedTextSource ? typedTextSource() : std::string();
    return CheckInputString(sender, code, typed, at);
}

bool EX_Helpers::CheckTriggered(const void* sender, bool condition, const Here& at) {
    CacheVar<bool> previous(sender, at);
    bool before = previous.hasValue && previous.value();
    // Storing the condition on every call makes a lasting true report once; it must be false in
    // some call before it can trigger again. A true first call counts as a trigger.
    previous.SetValue(condition);
    return condition && !before;
}

std::string EX_Helpers::ColorTag(engine::Color c) {
    // Channels are clamped before scaling, so 1.2 becomes ff, and every channel keeps two digits.
    // With the default rounding, 0.5 gives 127.5, then 128, written as 80.
    auto byte = [](float v) { return static_cast<int>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

std::string EX_Helpers::Colored(std::string_view word, engine::Color color) {
    return "<color=" + ColorTag(color) + ">" + std::string(word) + "</color>";
}

}  // namespace Kestrix::Extensions
