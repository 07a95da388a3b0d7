#pragma once

#include "engine/core/Ref.h"
#include "game/challenge/BaseRule.h"
#include "game/state/DateManager.h"

namespace zantrope {

class ChaosUI;
namespace Events {
class BottleBreakEvent;
class GameOverEvent;
class HitTargetEvent;
}  // namespace Events

// Chaos: both wheels turn with bottles on random slots; break them all before the
// ammunition runs out. Shots are counted as they are fired and judged at the next hit or
// break event.
class ChaosRule : public BaseRule {
public:
    Specalmode5 specalmode;
    engine::Ref<ChaosUI> ui;
    int routnum = 0;  // not read

    static constexpr const char* HudPath = "Prefab/UI/ChaosUI";

    ChaosRule() = default;
    ChaosRule(const ChaosRule& other);
    ~ChaosRule() override;

    std::string_view ModeName() const override { return "Chaos"; }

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

    bool IsBottleEmpty() const;
    bool IsBulletEmpty() const;
    void GameWin();

    void targetHit(const Events::HitTargetEvent& e);
    void BottleBreak(const Events::BottleBreakEvent& e);
    void GameOver(const Events::GameOverEvent& e);
    using BaseRule::GameOver;

private:
    bool listening = false;
};

}  // namespace zantrope
