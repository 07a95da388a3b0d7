#include "game/state/Boot.h"

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/platform/Log.h"
#include "game/state/GameInstance.h"

namespace zantrope {

bool Boot(const std::string& scene) {
    if (!GameInstance::instance) {
        const engine::GameObject* prototype = engine::Resources::Load("Prefab/GameInstance");
        if (!prototype) return false;
        engine::Instantiate(prototype);
        if (!GameInstance::instance) {
            engine::Log::Error("Prefab/GameInstance holds no active GameInstance");
            return false;
        }
    }
    return engine::World::Current().LoadSceneNow(scene);
}

}  // namespace zantrope
