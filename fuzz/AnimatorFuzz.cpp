// Animator controllers: the JSON file read as the loader reads it, then its states'
// behaviours made. Anything but a DataError is a fault.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"

#include "FuzzAssets.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The game's behaviours are not linked here: this one has a field of each common kind, so
// making a state's behaviours reads fields.
class FuzzBehaviour : public engine::StateBehaviour {
public:
    int count = 0;
    float speed = 0;
    bool loud = false;
    std::string label;
};

}  // namespace

ZAN_REGISTER_COMPONENT(FuzzBehaviour) {
    type.Base<engine::StateBehaviour>()
        .Field("count", &FuzzBehaviour::count)
        .Field("speed", &FuzzBehaviour::speed)
        .Field("loud", &FuzzBehaviour::loud)
        .Field("label", &FuzzBehaviour::label);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MakeAssets("animator");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        nlohmann::json json = engine::Resources::ParseJson(text, "fuzz.anim.json");
        engine::World world;
        engine::AnimatorController controller = engine::AnimatorController::Parse(json, "fuzz.anim.json");
        for (size_t s = 0; s < controller.states.size(); ++s)
            (void)controller.MakeBehaviours(static_cast<int>(s));
        for (const auto& p : controller.parameters) (void)controller.FindParameter(p.name);
    } catch (const engine::DataError&) {
    }
    return 0;
}
