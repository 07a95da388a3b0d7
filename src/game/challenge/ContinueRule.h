#pragma once

#include "engine/core/Ref.h"
#include "game/challenge/BaseRule.h"
#include "game/state/DateManager.h"

namespace zantrope {

class ContinueUI;
namespace Events {
class BottleBreakEvent;
class GameOverEvent;
class HitTargetEvent;
}  // namespace Events

// Continue: every bottle is a target and every hit raises the combo; the first bullet that
// strikes a wheel instead of a bottle loses.
class ContinueRule : public BaseRule {
public:
    Specalmode3 specalmode;
    engine::Ref<ContinueUI> ui;
    int routnum = 0;
    int CountinueNum = 0;  // the combo

    static constexpr const char* HudPath = "Prefab/UI/ContinueUI";

    ContinueRule() = default;
    ContinueRule(const ContinueRule& other);
    ~ContinueRule() override;

    std::string_view ModeName() const override { return "Continue"; }

    void initRouttle() override;
    void initBottle() override;
    void initUI() override;
    void initDate() override;
    void InitLisenter() override;
    void DestoryLisetner() override;
    void CheckIsGameOver() override;
    void CheckIsGameOver(bool isHitOut);
    void ThrowBottle() override;
    void Shoot() override;
    void GameStart() override;
    void isShootOnBottle(int type) override;
    void GetGift() override;
    void InitLevel(int level) override;

    bool IsBottleEmpty() const;
    void GameWin();

    void targetHit(const Events::HitTargetEvent& e);
    void BottleBreak(const Events::BottleBreakEvent& e);
    void GameOver(const Events::GameOverEvent& e);
    using BaseRule::GameOver;

private:
    bool listening = false;
};

}  // namespace zantrope
