/*
 * Shows the button only if a recording exists when it starts, and passes a press on to BestRun.
 * When playback is refused, the leaderboard closes, the menu's toast explains, and the button
 * hides itself.
 */
#include "game/ui/BestRunButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/base/Log.h"
#include "game/state/BestRun.h"
#include "game/state/Localisation.h"
#include "game/ui/MainUI.h"

#include <string>

namespace zantrope {

void BestRunButton::Start() {
    gameObject().SetActive(BestRun::HasRecording());
}

void BestRunButton::Watch() {
    std::string error;
    if (BestRun::instance && BestRun::instance->Watch(error)) return;
    // The text is still empty when there was no BestRun to fill it in.
    engine::Log::Error("best run: {}", error.empty() ? "nobody keeps the best run" : error);
    if (MainUI* menu = engine::FindObjectOfType<MainUI>()) {
        menu->CloseLeaderboard();
        menu->ShowToast(Localisation::GetString("Best_Run_Unreadable"));
    }
    gameObject().SetActive(false);
}

ZAN_REGISTER_COMPONENT(BestRunButton) {
    type.Method("Watch", &BestRunButton::Watch);
}

}  // namespace zantrope
