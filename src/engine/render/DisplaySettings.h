#pragma once

namespace engine {

class Prefs;

// What display settings act on: the open window attaches itself.
class DisplayWindow {
public:
    virtual ~DisplayWindow() = default;
    // Vsync on, or off with at most `frameCap` frames a second (0: the target frame rate).
    virtual void SetVsync(bool on, int frameCap) = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual bool IsFullscreen() const = 0;
    // The screen stays lit while on; off lets the system dim and lock it as it would.
    virtual void SetKeepAwake(bool /*on*/) {}
};

// The player's display choices: full screen, vsync, and the frame cap that paces frames when
// vsync is off. Each change is stored and applied at once to the attached window, if any.
class DisplaySettings {
public:
    static constexpr const char* kVsyncKey = "vsync";                   // 0 or 1, on when absent
    static constexpr const char* kFrameCapKey = "framecap";             // 0: the game's own rate
    static constexpr const char* kFullscreenKey = "window.fullscreen";  // also the window placement's
    static constexpr int kMaxFrameCap = 1000;

    // Damaged stored values fall back (logged, see SettingValue).
    static bool Vsync(const Prefs& prefs);
    static int FrameCap(const Prefs& prefs);
    // The window's own state while one is attached (F11 changes it behind the store's back).
    static bool Fullscreen(const Prefs& prefs);

    static void SetVsync(Prefs& prefs, bool on);
    static void SetFrameCap(Prefs& prefs, int framesPerSecond);  // clamped to 0..kMaxFrameCap
    static void SetFullscreen(Prefs& prefs, bool on);
    // Not a stored choice: play asks for it and the menus let it go. A window attached later
    // takes the wish as it stands.
    static void SetKeepAwake(bool on);
    static bool KeepAwake();

    static void Attach(DisplayWindow* window);
    // Only if it is the attached one.
    static void Detach(DisplayWindow* window);
    static DisplayWindow* Attached();
};

}  // namespace engine
