#pragma once

#include "engine/core/Ref.h"
#include "game/arena/BonusLevelCells.h"
#include "game/challenge/BaseRule.h"
#include "game/state/DateManager.h"

#include <vector>

namespace zantrope {

class AccurateUI;
namespace Events {
class BottleBreakEvent;
class GameOverEvent;
class HitTargetEvent;
}  // namespace Events

// Accurate: bottles are thrown across the screen one at a time; shoot every green one and
// no death bottle. Two green bottles escaping, or one death bottle hit, loses.
class AccurateRule : public BaseRule {
public:
    Specalmode2 specalmode;
    engine::Ref<AccurateUI> ui;
    int breakBottleNum = 0;  // bottles thrown; the index of the next throw
    int missBottle = 0;      // green bottles that escaped
    std::vector<int> bottleType;  // the throw list: 1 green, -1 death

    static constexpr int Green = 1;
    static constexpr int Death = -1;
    static constexpr const char* GreenPath = "Prefab/Bottle/Bottle_center";
    static constexpr const char* DeathPath = "Prefab/Bottle 9/Bottle_Death";
    static constexpr const char* HudPath = "Prefab/UI/AccurateUI";
    static constexpr float ThrowFromX = 7;
    static constexpr float Spin = 300;
    static constexpr float LossDelay = 0.5f;  // after a death bottle is hit

    AccurateRule() = default;
    AccurateRule(const AccurateRule& other);
    ~AccurateRule() override;

    std::string_view ModeName() const override { return "Accurate"; }

    void initRouttle() override;
    void initBottle() override;
    void initUI() override;
    void initDate() override;
    void InitLisenter() override;
    void DestoryLisetner() override;
    void CheckIsGameOver() override;
    void ThrowBottle() override;
    void Shoot() override;
    void GameStart() override;
    void isShootOnBottle(int type) override;
    void GetGift() override;
    void InitLevel(int level) override;

    void GameWin();
    void waitSound();

    void targetHit(const Events::HitTargetEvent& e);
    void BottleBreak(const Events::BottleBreakEvent& e);
    void GameOver(const Events::GameOverEvent& e);
    using BaseRule::GameOver;

private:
    PowerCell power;
    bool listening = false;
};

}  // namespace zantrope
