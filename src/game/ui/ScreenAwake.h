#pragma once

#include "engine/core/Component.h"

namespace zantrope {

// Keeps the screen lit while a level plays: a player aiming at the wheel touches the screen
// less often than the phone's sleep timer expects. Paused, or back in the menus, the system
// may dim it again. Lives beside the play scenes' pause screen.
class ScreenAwake : public engine::Component {
public:
    ~ScreenAwake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Want(bool on);
    bool holding = false;
};

}  // namespace zantrope
