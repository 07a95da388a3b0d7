#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class World;

// Where frames come from and go to: a window, or nothing (headless).
class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    // Platform events of this frame; false when the platform asks to quit.
    virtual bool PumpEvents() = 0;
    // Real seconds that the coming frame stands for.
    virtual float FrameSeconds() = 0;
    // Shows the drawn frame (and keeps the pace of the target frame rate).
    virtual void Present() {}
    // Whether the platform's own frame clock calls the frames (a window in a browser) rather
    // than a loop that may block.
    virtual bool PlatformPaced() const { return false; }
};

// Fixed steps of 1/target-frame-rate seconds, as fast as the machine runs them.
class HeadlessBackend : public Backend {
public:
    const char* Name() const override { return "headless"; }
    bool PumpEvents() override { return true; }
    float FrameSeconds() override;
};

// The application: runs the world's frames on a backend until quit or a frame limit.
class App {
public:
    // Runs at most `maxFrames` frames (negative: until quit). Returns frames run. It blocks: a
    // platform-paced backend needs RunThen.
    static long long Run(World& world, Backend& backend, long long maxFrames);
    // Run, then `end` with the frames run; returns what `end` returns, the program's exit status.
    // A platform-paced backend gets its frames from the platform instead: RunThen returns nullopt
    // before the first frame, and when the run ends (quit handlers run, preferences saved) the
    // program exits with `end`'s status. `end` owns what the frames use: by then the caller's
    // stack is gone.
    static std::optional<int> RunThen(World& world, Backend& backend, long long maxFrames,
                                      std::function<int(long long frames)> end);
    // One frame: the platform's events, the world's step, the picture, the preferences' tick.
    // False, with nothing stepped, when the platform asks to quit.
    static bool Frame(World& world, Backend& backend);
    // Ends the loop after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();
    // Runs when Run ends (quit or frame limit), before the preference store commits.
    static void AtQuit(std::function<void()> handler);
};

}  // namespace engine
