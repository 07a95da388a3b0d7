#pragma once

#include "app/Options.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/SdlInputTranslator.h"

#include <memory>
#include <optional>

namespace engine {
class InputSystem;
class WindowBackend;
class World;
}  // namespace engine

namespace app {

// The files a run's input comes from and goes to.
struct InputFiles {
    std::optional<engine::InputScript> script;
    std::unique_ptr<engine::InputRecorder> recorder;
};

// Reads --script and opens --record; a bad script stops the run before its first frame.
// False once it has said why.
bool OpenInput(const Options& options, InputFiles& files);
// Adds the input system to the world, fed by the script, written to the recording and,
// with a window, by its events through `translator`.
engine::InputSystem& StartInput(engine::World& world, InputFiles& files, engine::WindowBackend* window,
                                std::unique_ptr<engine::SdlInputTranslator>& translator);
// Writes the rest of the recording. True when it could not be written.
bool CloseInput(engine::InputSystem& input);

}  // namespace app
