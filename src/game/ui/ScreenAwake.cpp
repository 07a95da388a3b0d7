#include "game/ui/ScreenAwake.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/DisplaySettings.h"
#include "game/ui/Pause.h"

namespace zantrope {

ScreenAwake::~ScreenAwake() {
    Want(false);
}

void ScreenAwake::OnEnable() {
    Want(!Pause::isPause);
}

void ScreenAwake::Update() {
    Want(!Pause::isPause);
}

void ScreenAwake::OnDisable() {
    Want(false);
}

void ScreenAwake::Want(bool on) {
    // Only the one that holds the screen lets it go: a menu's own choice is not ours to undo.
    if (on == holding) return;
    holding = on;
    engine::DisplaySettings::SetKeepAwake(on);
}

ZAN_REGISTER_COMPONENT(ScreenAwake) {}

}  // namespace zantrope
