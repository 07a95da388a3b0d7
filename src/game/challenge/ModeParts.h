#pragma once
// What the challenge modes' rules do alike: turning ranges from a cell, the mode HUD made
// from its template, the three play events subscribed and the bottles left on the wheels.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"

#include <fmt/format.h>

namespace zantrope {

class BaseRouttle;
struct WheelSpeed;

namespace ModeParts {

void SetTurning(BaseRouttle& wheel, const WheelSpeed& speed);

// The mode's HUD `hudName` from `path` under `parent`, at its origin, under the panels the
// scene put there. Throws engine::DataError when the template cannot be read or lacks it.
template <typename Hud>
Hud* MakeHud(const char* path, const char* hudName, engine::GameObject* parent) {
    const engine::GameObject* prototype = engine::Resources::Load(path);
    if (!prototype) throw engine::DataError(fmt::format("the HUD template {} cannot be loaded", path));
    engine::GameObject* made = engine::World::Current().Instantiate(*prototype, parent);
    made->transform().localPosition = {0, 0, 0};
    made->transform().localScale = {1, 1, 1};
    made->transform().SetSiblingIndex(0);
    auto* hud = made->GetComponent<Hud>();
    if (!hud) throw engine::DataError(fmt::format("the HUD template {} has no {}", path, hudName));
    return hud;
}

// Subscribes (or, with `on` false, unsubscribes) the rule's `targetHit`, `BottleBreak` and
// `GameOver(e)` to the hit, break and game-over events.
template <typename Rule>
void ListenToPlay(Rule* rule, bool on) {
    GameEvents::Subscribe<Events::HitTargetEvent>(on, rule, &Rule::targetHit);
    GameEvents::Subscribe<Events::BottleBreakEvent>(on, rule, &Rule::BottleBreak);
    GameEvents::Subscribe<Events::GameOverEvent>(on, rule, &Rule::GameOver);
}

// The wheel's child objects: every one of them is a placed bottle.
int Children(const BaseRouttle* wheel);

}  // namespace ModeParts
}  // namespace zantrope
