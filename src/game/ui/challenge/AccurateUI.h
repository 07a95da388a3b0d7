#pragma once

#include "engine/render/Sprite.h"
#include "game/ui/challenge/BaseUI.h"

#include <string>

namespace zantrope {

// The Accurate HUD: two miss markers, one per green bottle that may escape, and the
// countdown before the first throw.
class AccurateUI : public BaseUI {
public:
    ImageRef MissOne, MissTwo;
    TextRef backTime;            // the countdown
    engine::SpriteRef MissSprite;  // a marker's picture once its bottle escaped
    std::string desText = "Hit_all_the_green_glass";  // not read
    int time = 3;                // the next countdown value

    static constexpr const char* GoalKey = "Hit_all_the_green_glass";
    static constexpr float BlinkSeconds = 0.1f;
    static constexpr int BlinkLoops = 6;

    AccurateUI() = default;
    AccurateUI(const AccurateUI&) = default;

    void Start() override;

    void SetMissBottle(int item);
    void MissAnim(engine::Image& image);
    void StartTimer();
};

}  // namespace zantrope
