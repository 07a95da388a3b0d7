/*
 * Plans the screenshots, opens what the run draws to, and closes it again. PlanShots turns the
 * option texts into Shots before anything is opened; OpenOutput then makes a window, an off-screen
 * picture or, for a headless run without shots, nothing, and hands the target to the world's
 * render system. Output owns the target and the render system only points at it, so CloseOutput
 * must run before either Output or the world is destroyed.
 */
#include "app/Output.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace app {
namespace {

// Finds out now, not after the run, that a screenshot cannot be saved.
bool CanWrite(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Asked before fopen, because append mode creates a missing file; the answer decides whether
    // the probe is removed afterwards. Append mode also leaves the contents of an existing picture
    // alone.
    bool existed = fs::exists(path, ec);
    FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        error = "--screenshot: cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fclose(f);
    if (!existed) fs::remove(path, ec);
    return true;
}

}  // namespace

long long Shots::Last() const {
    // Stays 0 for an empty list, which no shot can give, since ParseScreenshot refuses frames
    // below 1.
    long long last = 0;
    for (const Screenshot& shot : list) last = std::max(last, shot.frame);
    return last;
}

bool ParseScreenshot(const std::string& text, Screenshot& out, std::string& error) {
    auto colon = text.find(':');
    char* end = nullptr;
    long long frame = colon == std::string::npos ? 0 : std::strtoll(text.c_str(), &end, 10);
    // The number must end exactly at the first colon: "120:out.png" stops at index 3 and passes,
    // while "12a:out.png" stops at 2 and is refused. With nothing before the colon the end does
    // match, but the frame is 0 and fails. Later colons belong to the path.
    if (colon == std::string::npos || end != text.c_str() + colon || frame < 1 || colon + 1 >= text.size()) {
        error = "--screenshot " + text + ": expected FRAME:PATH.png with FRAME 1 or more";
        return false;
    }
    out = {frame, text.substr(colon + 1)};
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    // Accepts a range only if digits fill it and the value is 1 to 8192. For "540x960" the ranges
    // are "540" and "960"; in "540x960x2" the second stops at the next x and is refused. A refused
    // width leaves the height unread.
    auto whole = [](const char* from, const char* to, int& out) {
        auto [end, ec] = std::from_chars(from, to, out);
        return ec == std::errc() && end == to && from != to && out >= 1 && out <= 8192;
    };
    return whole(text.data(), text.data() + x, width) &&
           whole(text.data() + x + 1, text.data() + text.size(), height);
}

bool PlanShots(const Options& options, Shots& shots) {
    if (!ParseSize(options.size, shots.width, shots.height)) {
        std::fprintf(stderr, "error: --size %s: expected WxH, for example 540x960\n", options.size.c_str());
        return false;
    }
    for (const std::string& text : options.screenshots) {
        Screenshot shot;
        std::string error;
        // The order matters: ParseScreenshot fills shot.path, which CanWrite then tries, and
        // whichever fails has set `error`.
        if (!ParseScreenshot(text, shot, error) || !CanWrite(shot.path, error)) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return false;
        }
        // A headless run ends on its own; a shot after its end would never be taken.
        if (options.headless && options.frames >= 0 && shot.frame > options.frames) {
            std::fprintf(stderr,
                         "error: --screenshot %s: frame %lld comes after the run's last frame (%lld)\n",
                         text.c_str(), shot.frame, options.frames);
            return false;
        }
        shots.list.push_back(shot);
    }
    return true;
}

bool HaveDisplay() {
    // NoDisplay answers with the reason, so an empty string means there is a display.
    if (std::string why = engine::WindowBackend::NoDisplay(); !why.empty()) {
        std::fprintf(stderr, "error: %s\n", why.c_str());
        return false;
    }
    return true;
}

bool OpenOutput(const Options& options, const Shots& shots, Output& output, engine::World& world) {
    std::string error;
    if (!options.headless) {
        output.window = engine::WindowBackend::Open("Zantrope", 540, 960, "Sprites/Icon", error);
        if (!output.window) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return false;
        }
        // A borrowed pointer: the window or the off-screen picture stays owned by its own member,
        // and `target` stays null when neither is made.
        output.target = output.window.get();
        // Where the player left it, on a display that is still there.
        engine::Prefs& prefs = engine::Prefs::Current();
        if (auto placement = engine::WindowPlacement::Load(prefs))
            output.window->Place(placement->ClampedTo(engine::WindowBackend::Displays()));
        output.window->SetVsync(engine::DisplaySettings::Vsync(prefs),
                                engine::DisplaySettings::FrameCap(prefs));
    } else if (!shots.list.empty()) {
        output.offscreen = engine::SoftwareTarget::Create(shots.width, shots.height, error);
        if (!output.offscreen) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return false;
        }
        output.target = output.offscreen.get();
    }
    if (output.target) {
        // Shots go to whichever target was made, so a windowed run takes them too, at the window's
        // own size and not that of --size.
        for (const Screenshot& shot : shots.list) output.target->AddScreenshot(shot.frame, shot.path);
        engine::RenderSystem::Of(world).SetTarget(output.target);
    }
    return true;
}

bool CloseOutput(Output& output, engine::World& world) {
    if (output.window) output.window->Placement().Save(engine::Prefs::Current());
    // Read before the target is detached; with no target there was nothing to write, so the run
    // has not failed here.
    const bool failed = output.target && output.target->Failed();
    engine::RenderSystem::Of(world).SetTarget(nullptr);
    return failed;
}

}  // namespace app
