// Layout templates with UI components: the input is a template instantiated under a
// canvas, laid out, drawn off-screen and tapped for a few frames. Anything but a DataError
// from the loader is a fault.
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include "FuzzAssets.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MakeAssets("layout");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Write("Prefab/Fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    std::string error;
    auto target = engine::SoftwareTarget::Create(54, 96, error);
    if (!target) std::abort();
    target->drawEveryFrame = true;
    {
        engine::World world;
        auto& input =
            static_cast<engine::InputSystem&>(world.AddSystem(std::make_unique<engine::InputSystem>()));
        input.SetScript(
            engine::InputScript::Parse("1 down 0 540 960\n2 move 0 300 700\n3 up 0\n", "taps.txt"));
        engine::RenderSystem::Of(world).SetTarget(target.get());
        // The game's canvases are not linked here: a bare one of the engine's.
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        try {
            world.Instantiate(engine::LoadTemplatePrototype("Prefab/Fuzz"), canvas);
        } catch (const engine::DataError&) {
        }
        for (int frame = 0; frame < 4; ++frame) world.Step(1.0f / 60);
        engine::RenderSystem::Of(world).SetTarget(nullptr);
    }
    return 0;
}
