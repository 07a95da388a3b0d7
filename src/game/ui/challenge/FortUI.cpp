/*
 * Counts a time limit down once a second until it dispatches the game-over event, and keeps at
 * most one of two speed effects wanted in the scene. The countdown is a coroutine that is started
 * and stopped by its name. The effects are not held in members: they are found again by object
 * name, so creating, swapping and resetting all depend on the same two names.
 */
#include "game/ui/challenge/FortUI.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/ui/challenge/HeathBarControl.h"

namespace zantrope {

void FortUI::Start() {
    BaseUI::Start();
    SetGoalText(GoalKey);
}

void FortUI::StartOverTime(int seconds) {
    // The running countdown is stopped first, so a restart cannot leave two of them writing to one
    // text.
    StopOverTime();
    StartCoroutine("OverTimer", OverTimer(seconds));
}

void FortUI::StopOverTime() {
    StopCoroutine("OverTimer");
}

engine::Routine FortUI::OverTimer(int seconds) {
    for (int i = seconds;; --i) {
        // Zero is tested before the text is written, so it is not displayed: from 3 the text shows
        // 3, 2, 1 and the event follows after three waits. A start value of zero or less
        // dispatches it on the first pass.
        if (i <= 0) {
            GameEvents::DispatchEvent(Events::GameOverEvent());
            co_return;
        }
        if (engine::Text* t = Layout().Need(Time, "Time")) {
            t->text = std::to_string(i);
            if (i <= WarnFrom) TimeWornAnim(*t);
        }
        co_await engine::WaitForSeconds(1);
    }
}

void FortUI::TimeWornAnim(engine::Text& text) {
    engine::Transform& t = text.transform();
    engine::Tweens::Complete(t);
    // Two yoyo loops of 0.25 seconds grow the text and bring it back in half a second, before the
    // next count is due.
    engine::Tweens::Scale(t, PulseScale, PulseSeconds).SetLoops(2, engine::LoopType::Yoyo);
}

void FortUI::ShowEffect(const char* path, const char* name, const char* other) {
    // The opposite effect goes first, even when this one already exists or its prefab then fails
    // to load.
    if (engine::GameObject* old = engine::GameObject::Find(other)) engine::Destroy(old);
    if (engine::GameObject::Find(name)) return;
    const engine::GameObject* prototype = engine::Resources::Load(path);
    if (!prototype) {
        engine::Log::Error("FortUI: the effect {} cannot be loaded", path);
        return;
    }
    // This name is what later searches look for; without it ResetProp and the duplicate check
    // would miss the object.
    engine::World::Current().Instantiate(*prototype)->name = name;
}

void FortUI::CreatCrazy() {
    ShowEffect(CrazyPath, "PropCrazy", "PropFreeze");
}

void FortUI::CreatFreeze() {
    ShowEffect(FreezePath, "PropFreeze", "PropCrazy");
}

void FortUI::ResetProp() {
    for (const char* name : {"PropCrazy", "PropFreeze"})
        if (engine::GameObject* effect = engine::GameObject::Find(name)) engine::Destroy(effect);
}

ZAN_REGISTER_COMPONENT(FortUI) {
    type.Base<BaseUI>();
    type.Field("Time", &FortUI::Time).Field("heathBar", &FortUI::heathBar).Field("desText", &FortUI::desText);
    type.Method("StopOverTime", &FortUI::StopOverTime)
        .Method("CreatCrazy", &FortUI::CreatCrazy)
        .Method("CreatFreeze", &FortUI::CreatFreeze)
        .Method("ResetProp", &FortUI::ResetProp);
}

}  // namespace zantrope
