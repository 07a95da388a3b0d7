/*
 * Drives a world frame by frame on a backend until quit, the frame limit or the platform ends the
 * run, then calls the quit handlers and saves the preferences. Run loops here; in a browser with a
 * platform-paced backend, RunThen hands the loop to the display clock and keeps its state on the
 * heap. The quit flag and the handlers are shared by the process and outlive a run, so after Quit
 * a new run steps nothing until ResetQuit.
 */
#include "engine/app/App.h"

#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {
namespace {
bool quitRequested = false;
std::vector<std::function<void()>>& QuitHandlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}

// Asked before each frame, so a limit of 0 steps nothing and still goes on to Finish; 3 allows the
// frames counted 0, 1 and 2.
bool MoreFrames(long long frames, long long maxFrames) {
    return !quitRequested && (maxFrames < 0 || frames < maxFrames);
}

void Finish() {
    for (auto& handler : QuitHandlers()) handler();
    Prefs::Current().Save();  // quitting commits what is pending
}

#if defined(__EMSCRIPTEN__)
struct BrowserRun {
    World* world;
    Backend* backend;
    long long maxFrames;
    std::function<int(long long)> end;
    long long frames = 0;
};

void BrowserFrame(void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    if (MoreFrames(run->frames, run->maxFrames) && App::Frame(*run->world, *run->backend)) {
        ++run->frames;
        return;
    }
    emscripten_cancel_main_loop();
    Finish();
    int status = run->end(run->frames);
    // Freed before the forced exit, which does not return.
    delete run;
    // The page learns of the end through the runtime's exit, and keeps the saves it flushed.
    emscripten_force_exit(status);
}
#endif
}  // namespace

float HeadlessBackend::FrameSeconds() {
    int fps = Time::TargetFrameRate();
    return 1.0f / static_cast<float>(fps > 0 ? fps : 60);
}

bool App::Frame(World& world, Backend& backend) {
    if (!backend.PumpEvents()) return false;
    world.Step(backend.FrameSeconds());
    backend.Present();
    Prefs::Current().Tick();
    return true;
}

long long App::Run(World& world, Backend& backend, long long maxFrames) {
    long long frames = 0;
    while (MoreFrames(frames, maxFrames) && Frame(world, backend)) ++frames;
    Finish();
    return frames;
}

std::optional<int> App::RunThen(World& world, Backend& backend, long long maxFrames,
                                std::function<int(long long frames)> end) {
#if defined(__EMSCRIPTEN__)
    // A browser tab must not block: its display clock calls the frames once main has returned.
    if (backend.PlatformPaced()) {
        // The zeros ask for the display's own rate and for a call that returns at once.
        emscripten_set_main_loop_arg(BrowserFrame,
                                     new BrowserRun{&world, &backend, maxFrames, std::move(end)}, 0, 0);
        return std::nullopt;
    }
#endif
    return end(Run(world, backend, maxFrames));
}

void App::Quit() {
    quitRequested = true;
}
bool App::QuitRequested() {
    return quitRequested;
}
void App::ResetQuit() {
    quitRequested = false;
}
void App::AtQuit(std::function<void()> handler) {
    QuitHandlers().push_back(std::move(handler));
}

}  // namespace engine
