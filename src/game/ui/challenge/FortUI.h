#pragma once

#include "engine/core/Routine.h"
#include "game/ui/challenge/BaseUI.h"

#include <string>

namespace zantrope {

class HeathBarControl;

// The Fort HUD: the countdown, the fort bottle's health bar, the bomb and laser buttons
// and the wheels' speed effects.
class FortUI : public BaseUI {
public:
    TextRef Time;  // the countdown
    Ref<HeathBarControl> heathBar;
    std::string desText = "Find_a_way_to_finish_it_in_limited_time";  // not read

    static constexpr const char* GoalKey = "Find_a_way_to_finish_it_in_limited_time";
    static constexpr const char* CrazyPath = "Prefab/Crazy";
    static constexpr const char* FreezePath = "Prefab/Freeze";
    static constexpr int WarnFrom = 4;  // the countdown pulses from here down
    static constexpr float PulseScale = 1.3f;
    static constexpr float PulseSeconds = 0.25f;

    FortUI() = default;
    FortUI(const FortUI&) = default;

    void Start() override;

    void StartOverTime(int seconds);
    void StopOverTime();
    engine::Routine OverTimer(int seconds);
    void TimeWornAnim(engine::Text& text);
    void CreatCrazy();
    void CreatFreeze();
    void ResetProp();

private:
    // One speed effect in the scene: the other one goes, this one is made once.
    void ShowEffect(const char* path, const char* name, const char* other);
};

}  // namespace zantrope
