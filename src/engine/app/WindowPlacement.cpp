/*
 * Turns a window placement into preference keys and back, and fits it to the displays present.
 * Load rejects an incomplete or empty rectangle but does not look at displays, so a loaded
 * placement may lie off screen until ClampedTo has moved it.
 */
#include "engine/app/WindowPlacement.h"

#include "engine/prefs/Prefs.h"

#include <algorithm>

namespace engine {
namespace {

constexpr const char* kX = "window.x";
constexpr const char* kY = "window.y";
constexpr const char* kWidth = "window.width";
constexpr const char* kHeight = "window.height";
constexpr const char* kFullscreen = "window.fullscreen";

long long Overlap(const WindowPlacement::Rect& a, const WindowPlacement::Rect& b) {
    long long w = std::min<long long>(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    long long h = std::min<long long>(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides are tested because two negative ones would multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const Prefs& prefs) {
    for (const char* key : {kX, kY, kWidth, kHeight})
        if (!prefs.HasKey(key)) return std::nullopt;
    WindowPlacement p;
    p.window = {prefs.GetInt(kX), prefs.GetInt(kY), prefs.GetInt(kWidth), prefs.GetInt(kHeight)};
    // Not among the required keys: without it the window starts windowed.
    p.fullscreen = prefs.GetInt(kFullscreen, 0) == 1;
    if (p.window.width <= 0 || p.window.height <= 0) return std::nullopt;
    return p;
}

void WindowPlacement::Save(Prefs& prefs) const {
    prefs.SetInt(kX, window.x);
    prefs.SetInt(kY, window.y);
    prefs.SetInt(kWidth, window.width);
    prefs.SetInt(kHeight, window.height);
    prefs.SetInt(kFullscreen, fullscreen ? 1 : 0);
}

WindowPlacement WindowPlacement::ClampedTo(const std::vector<Rect>& displays, int minimum) const {
    WindowPlacement out = *this;
    if (displays.empty()) return out;
    const Rect* best = &displays.front();
    long long most = 0;
    for (const Rect& d : displays)
        if (long long o = Overlap(window, d); o > most) {
            most = o;
            best = &d;
        }
    const Rect& d = *best;
    Rect& w = out.window;
    // The lower bound shrinks with the display, since std::clamp needs it no higher than the upper
    // one.
    w.width = std::clamp(w.width, std::min(minimum, d.width), d.width);
    w.height = std::clamp(w.height, std::min(minimum, d.height), d.height);
    // Needs the width already clamped: 800 wide at x 1800 on a display spanning 0 to 1920 moves to
    // 1120.
    w.x = std::clamp(w.x, d.x, d.x + d.width - w.width);
    w.y = std::clamp(w.y, d.y, d.y + d.height - w.height);
    return out;
}

}  // namespace engine
