/*
 * Pauses by setting the global time scale to 0 and resumes by restoring the scale found before.
 * The back key toggles between the two and a loss of focus pauses. The static `isPause` tells
 * other code about the pause, while `paused` records that this object made it and so holds a scale
 * to give back.
 */
#include "game/ui/Pause.h"

#include "engine/app/AppFocus.h"
#include "engine/base/Time.h"
#include "engine/core/RunState.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/state/Names.h"

namespace zantrope {

// The flag outlives scenes, not worlds.
[[maybe_unused]] const bool kPauseEndsWithTheWorld =
    (engine::AddRunResetHook([] { Pause::isPause = false; }), true);

Pause::~Pause() {
    StopListening();
}

void Pause::Awake() {
    NotPause();
}

void Pause::OnEnable() {
    if (focusListener == 0)
        focusListener = engine::AppFocus::Listen([this](bool focus) { OnApplicationFocus(focus); });
}

void Pause::OnDisable() {
    StopListening();
}

// Clearing the id lets both OnDisable and the destructor call this; the second call does nothing.
// The listener holds `this`, so it must go before the object does.
void Pause::StopListening() {
    if (focusListener != 0) engine::AppFocus::Unlisten(focusListener);
    focusListener = 0;
}

void Pause::Update() {
    if (!engine::Input::GetBackKeyDown()) return;
    if (isPause)
        NotPause();
    else
        OnPause();
}

void Pause::OnPause() {
    // Only the first pause records the scale. Losing focus while already paused would otherwise
    // store 0, and resuming would leave time stopped.
    if (!paused) resumeTimeScale = engine::Time::timeScale;
    paused = true;
    isPause = true;
    if (pausePanel) pausePanel->SetActive(true);
    engine::Time::timeScale = 0;
}

void Pause::NotPause() {
    isPause = false;
    if (pausePanel) pausePanel->SetActive(false);
    // Set-up finds no pause of its own and starts the scene running.
    engine::Time::timeScale = paused ? resumeTimeScale : 1;
    paused = false;
}

void Pause::toMenu() {
    // The time scale is global, so the 0 of the pause would carry over into the menu.
    engine::Time::timeScale = 1;
    engine::SceneManager::LoadScene(Scenes::Main);
}

void Pause::OnApplicationFocus(bool focus) {
    if (!focus) OnPause();
}

ZAN_REGISTER_COMPONENT(Pause) {
    type.Field("pausePanel", &Pause::pausePanel);
    type.Method("OnPause", &Pause::OnPause);
    type.Method("NotPause", &Pause::NotPause);
    type.Method("toMenu", &Pause::toMenu);
}

}  // namespace zantrope
