/*
 * Joins a run's input files and the window's events to the world's input system. OpenInput comes
 * first and fills InputFiles; StartInput then moves the script and the recorder out of it into the
 * new system, which the world owns. CloseInput finds the recorder again through that system, so it
 * has to run while the world is still alive.
 */
#include "app/Input.h"

#include "engine/app/WindowBackend.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace app {

bool OpenInput(const Options& options, InputFiles& files) {
    if (!options.script.empty()) {
        try {
            files.script = engine::InputScript::Load(options.script);
        } catch (const engine::DataError& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            return false;
        }
    }
    if (!options.record.empty()) {
        std::string error;
        files.recorder = engine::InputRecorder::Open(options.record, error);
        if (!files.recorder) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

engine::InputSystem& StartInput(engine::World& world, InputFiles& files, engine::WindowBackend* window,
                                std::unique_ptr<engine::SdlInputTranslator>& translator) {
    auto& input = static_cast<engine::InputSystem&>(world.AddSystem(std::make_unique<engine::InputSystem>()));
    // Moving out of the optional leaves it engaged around a moved-from script, so the same
    // InputFiles must not be given to a second StartInput.
    if (files.script) input.SetScript(std::move(*files.script));
    if (files.recorder) input.SetRecorder(std::move(files.recorder));
    // Screen points become world points through the main camera, shake included.
    input.SetScreenToWorld([](engine::Vec2 screen) {
        if (engine::Camera* camera = engine::Camera::main()) return camera->ScreenToWorldPoint(screen).XY();
        return engine::InputSystem::ReferenceScreenToWorld(screen);
    });
    if (window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->Window(), &w, &h);
        translator = std::make_unique<engine::SdlInputTranslator>(
            input, [window](engine::Vec2 p) { return window->WindowToReference(p); }, w, h);
        translator->EnableControllers();
        // The handler holds a plain pointer; the caller owns the translator through `translator`
        // and must keep it for as long as the window delivers events.
        engine::SdlInputTranslator* sdlInput = translator.get();
        window->SetEventHandler([sdlInput](const SDL_Event& e) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                sdlInput->SetWindowSize(e.window.data1, e.window.data2);
            sdlInput->Translate(e);
        });
    }
    return input;
}

bool CloseInput(engine::InputSystem& input) {
    engine::InputRecorder* recorder = input.Recorder();
    // False means success here, the reverse of OpenInput; with no recording nothing can have
    // failed.
    if (!recorder) return false;
    recorder->Flush();
    return recorder->Failed();
}

}  // namespace app
