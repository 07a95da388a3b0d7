/*
 * Keeps the display choices in the preference store and passes each change on to the one attached
 * window. A setter stores first and applies second, so with no window attached the choice still
 * lands in the store. The window pointer and the keep-awake wish live outside the store and are
 * shared by the whole program.
 */
#include "engine/render/DisplaySettings.h"

#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingValue.h"

#include <algorithm>

namespace engine {
namespace {
DisplayWindow*& Window() {
    static DisplayWindow* window = nullptr;
    return window;
}
bool keepAwake = false;
}  // namespace

bool DisplaySettings::Vsync(const Prefs& prefs) {
    return SettingValue::Flag(prefs, kVsyncKey, true);
}

int DisplaySettings::FrameCap(const Prefs& prefs) {
    return SettingValue::Whole(prefs, kFrameCapKey, 0, kMaxFrameCap, 0);
}

bool DisplaySettings::Fullscreen(const Prefs& prefs) {
    if (DisplayWindow* w = Window()) return w->IsFullscreen();
    return SettingValue::Flag(prefs, kFullscreenKey, false);
}

void DisplaySettings::SetVsync(Prefs& prefs, bool on) {
    prefs.SetInt(kVsyncKey, on ? 1 : 0);
    if (DisplayWindow* w = Window()) w->SetVsync(on, FrameCap(prefs));
}

void DisplaySettings::SetFrameCap(Prefs& prefs, int fps) {
    prefs.SetInt(kFrameCapKey, std::clamp(fps, 0, kMaxFrameCap));
    // Reads the cap back from the store, so the window gets the clamped value: a request for 5000
    // arrives as 1000.
    if (DisplayWindow* w = Window()) w->SetVsync(Vsync(prefs), FrameCap(prefs));
}

void DisplaySettings::SetFullscreen(Prefs& prefs, bool on) {
    prefs.SetInt(kFullscreenKey, on ? 1 : 0);
    if (DisplayWindow* w = Window()) w->SetFullscreen(on);
}

void DisplaySettings::SetKeepAwake(bool on) {
    if (on == keepAwake) return;
    keepAwake = on;
    if (DisplayWindow* w = Window()) w->SetKeepAwake(on);
}

bool DisplaySettings::KeepAwake() {
    return keepAwake;
}

void DisplaySettings::Attach(DisplayWindow* window) {
    Window() = window;
    if (window) window->SetKeepAwake(keepAwake);
}

void DisplaySettings::Detach(DisplayWindow* window) {
    // A window that detaches after another has attached must leave the newer one in place.
    if (Window() == window) Window() = nullptr;
}

DisplayWindow* DisplaySettings::Attached() {
    return Window();
}

}  // namespace engine
