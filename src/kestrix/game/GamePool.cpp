/*
 * Keeps switched-off objects for reuse, with one pool per template, found by the template's
 * address. AddToPool parks an object at the back of the queue, and GetFromPool hands out the one
 * parked longest or makes a new copy when none is usable.
 */
#include "kestrix/game/GamePool.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Kestrix {

std::map<const engine::GameObject*, std::unique_ptr<GamePool>> GamePool::pools;

GamePool::GamePool(const engine::GameObject* prefab_) : prefab(const_cast<engine::GameObject*>(prefab_)) {}

GamePool& GamePool::GetPool(const engine::GameObject* prefab) {
    auto& pool = pools[prefab];
    // A template freed and another made at the same address must not share a pool.
    if (!pool || !pool->prefab) pool = std::make_unique<GamePool>(prefab);
    return *pool;
}

void GamePool::AddToPool(engine::GameObject* go) {
    if (!go) return;
    // Parking the same object twice would hand it to two users at once.
    bool parked = std::any_of(poolQueue.begin(), poolQueue.end(), [&](auto& r) { return r.Get() == go; });
    if (parked) return;
    go->SetActive(false);
    poolQueue.emplace_back(go);
}

// True means a reused object, which may need its state reset. False means a fresh copy, or null in
// go when the template is gone. Parked objects destroyed meanwhile are dropped on the way.
bool GamePool::GetFromPool(engine::GameObject*& go) {
    while (!poolQueue.empty()) {
        go = poolQueue.front().Get();
        poolQueue.pop_front();
        if (go && !go->IsDestroying()) {
            go->SetActive(true);
            return true;
        }
    }
    go = nullptr;
    if (!prefab) {
        engine::Log::Error("GamePool: its template no longer exists");
        return false;
    }
    go = engine::World::Current().Instantiate(*prefab);
    return false;
}

engine::GameObject* GamePool::GetFromPool() {
    engine::GameObject* go = nullptr;
    GetFromPool(go);
    return go;
}

void GamePool::ClearAndDestroy() {
    for (auto& r : poolQueue)
        if (r) engine::Destroy(r.Get());
    poolQueue.clear();
}

}  // namespace Kestrix
