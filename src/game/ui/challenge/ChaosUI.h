#pragma once

#include "game/ui/challenge/BaseUI.h"

#include <string>

namespace zantrope {

// The Chaos HUD: the base HUD with its bullet counter in use.
class ChaosUI : public BaseUI {
public:
    std::string desText = "Hit_all_the_glass_with_limited_ammo";  // not read

    static constexpr const char* GoalKey = "Hit_all_the_glass_with_limited_ammo";

    ChaosUI() = default;
    ChaosUI(const ChaosUI&) = default;

    void Start() override;
};

}  // namespace zantrope
