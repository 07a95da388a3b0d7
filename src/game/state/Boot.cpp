#include "game/state/Boot.h"

#include "engine/app/HostCallbacks.h"
#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/Achievements.h"
#include "game/state/DailyChallenge.h"
#include "game/state/GameInstance.h"
#include "game/ui/AchievementToast.h"

namespace zantrope {
namespace {

// Makes the one object of a persistent service from its template, unless it already lives.
template <typename T>
bool CreateOnce(const char* path) {
    if (T::instance) return true;
    const engine::GameObject* prototype = engine::Resources::Load(path);
    if (!prototype) return false;
    engine::Instantiate(prototype);
    // The created object is judged by T::instance, not by Instantiate's result: a template without
    // an active T leaves it null.
    if (!T::instance) {
        engine::Log::Error("{} holds no active {}", path, engine::TypeRegistry::Get().Find<T>()->name);
        return false;
    }
    return true;
}

}  // namespace

bool Boot(const std::string& scene) {
    if (!CreateOnce<GameInstance>("Prefab/GameInstance")) return false;
    if (!CreateOnce<PlexaCallAndroid>("Prefab/PlexaCallAndroid")) return false;
    engine::HostCallbacks::Install(engine::World::Current());
    // Every report carries them, whatever the run does.
    DailyChallenge::Report();
    Achievements::SetAnnouncer(&AchievementToast::Announce);
    Achievements::ClearRun();
    return engine::World::Current().LoadSceneNow(scene);
}

}  // namespace zantrope
