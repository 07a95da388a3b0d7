#pragma once

#include "engine/core/Ref.h"
#include "game/challenge/BaseRule.h"
#include "game/state/DateManager.h"

#include <map>

namespace zantrope {

class ChoseHitUI;
namespace Events {
class BottleBreakEvent;
class GameOverEvent;
class HitTargetEvent;
}  // namespace Events

// ChoseHit: break the required number of each goal kind; a hit on any other bottle loses.
class ChoseHitRule : public BaseRule {
public:
    Specalmode1 specalmode;
    engine::Ref<ChoseHitUI> ui;
    int routnum = 0;
    std::map<int, int> condition;  // goal kind -> bottles still to break
    int AllTageNum = 0;            // required count the HUD shows (last goal entry)
    int BreakTageNum = 0;          // goal bottles broken, all kinds together
    int BottleType = 0;            // goal kind the HUD shows (last goal entry)

    static constexpr const char* HudPath = "Prefab/UI/ChoseHitUI";

    ChoseHitRule() = default;
    ChoseHitRule(const ChoseHitRule& other);
    ~ChoseHitRule() override;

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

    bool CheakIsFinish() const;
    bool CheckIsHitBottle(int type) const;
    void GameWin();

    void targetHit(const Events::HitTargetEvent& e);
    void BottleBreak(const Events::BottleBreakEvent& e);
    void GameOver(const Events::GameOverEvent& e);
    using BaseRule::GameOver;

private:
    bool listening = false;
    // The goal kind whose break was just counted; its own hit report follows at once.
    int countedBreak = 0;
};

}  // namespace zantrope
