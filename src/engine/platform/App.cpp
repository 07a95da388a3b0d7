/*
 * Runs the frame loop: events, world step, present, preferences. When the loop ends the quit
 * handlers run first and the preferences are saved last, so what a handler stores there is
 * committed too.
 */
#include "engine/platform/App.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

#include <vector>

namespace engine {
namespace {
bool quitRequested = false;
std::vector<std::function<void()>>& QuitHandlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}
}  // namespace

float HeadlessBackend::FrameSeconds() {
    // A target rate of 0 or less counts as 60; a rate of 50 gives steps of 0.02 seconds.
    int fps = Time::TargetFrameRate();
    return 1.0f / static_cast<float>(fps > 0 ? fps : 60);
}

long long App::Run(World& world, Backend& backend, long long maxFrames) {
    long long frames = 0;
    // quitRequested outlives Run: until ResetQuit, another Run steps no frame but still calls the
    // handlers and saves.
    while (!quitRequested && (maxFrames < 0 || frames < maxFrames)) {
        if (!backend.PumpEvents()) break;
        world.Step(backend.FrameSeconds());
        backend.Present();
        Prefs::Current().Tick();
        ++frames;
    }
    for (auto& handler : QuitHandlers()) handler();
    Prefs::Current().Save();  // quitting commits what is pending
    return frames;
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
