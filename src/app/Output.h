#pragma once

#include "app/Options.h"
#include "engine/app/WindowBackend.h"
#include "engine/render/RenderSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

struct Screenshot {
    long long frame;
    std::string path;
};

// The pictures a run is asked to save, checked before anything starts.
struct Shots {
    int width = 0, height = 0;  // of a headless picture
    std::vector<Screenshot> list;
    long long Last() const;
};

// What the run draws into: the window, the off-screen picture of a headless run with
// screenshots, or nothing.
struct Output {
    std::unique_ptr<engine::WindowBackend> window;
    std::unique_ptr<engine::SoftwareTarget> offscreen;
    engine::RenderTarget* target = nullptr;
};

// "120:/tmp/a.png"; false, with `error` set, for anything else.
bool ParseScreenshot(const std::string& text, Screenshot& out, std::string& error);
// "540x960": two whole numbers from 1 to 8192, refused (not wrapped) when they do not fit.
bool ParseSize(const std::string& text, int& width, int& height);

// The steps below return false once they have said why; the run then ends with status 1.

// Checks --size and every --screenshot: the shape, a path that can be written, a frame
// the run reaches.
bool PlanShots(const Options& options, Shots& shots);
// A window needs a display; said before the sound device starts, whose library's
// complaints would bury this line.
bool HaveDisplay();
// Opens the window, or the off-screen picture, and draws the world into it.
bool OpenOutput(const Options& options, const Shots& shots, Output& output, engine::World& world);
// After the run: the window's place kept, drawing stopped. True when a screenshot failed.
bool CloseOutput(Output& output, engine::World& world);

}  // namespace app
