#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <deque>
#include <map>
#include <memory>

namespace Kestrix {

// Deactivated copies of one template, kept for reuse.
class GamePool {
public:
    explicit GamePool(const engine::GameObject* prefab);

    // The pool registered for this template, made on first request.
    static GamePool& GetPool(const engine::GameObject* prefab);
    static std::map<const engine::GameObject*, std::unique_ptr<GamePool>> pools;

    void AddToPool(engine::GameObject* go);
    // A parked copy made active again, or a new copy of the template; null (logged)
    // when the template itself is gone.
    engine::GameObject* GetFromPool();
    bool GetFromPool(engine::GameObject*& go);
    void ClearAndDestroy();

    // Copies destroyed elsewhere (a scene load) read as null and are skipped.
    std::deque<engine::Ref<engine::GameObject>> poolQueue;

private:
    engine::Ref<engine::GameObject> prefab;
};

}  // namespace Kestrix
