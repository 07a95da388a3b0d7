#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/challenge/BaseRule.h"
#include "game/challenge/ChallengeCells.h"
#include "game/state/DateManager.h"

#include <vector>

namespace zantrope {

class FortTaget;
class FortUI;
namespace Events {
class BoomEvent;
class BottleBreakEvent;
class GameOverEvent;
class HitTargetEvent;
class PropEvent;
}  // namespace Events

// Fort: bring down the many-hit fort bottle before the clock runs out; gift bottles give
// guns and props after a rewarded video, fast and slow bottles change the wheels for 10 s.
class FortRule : public BaseRule {
public:
    Specalmode4 specalmode;
    engine::Ref<FortUI> ui;
    engine::Ref<FortTaget> HitTag;  // the fort bottle
    int giftNum = 0;                // gifts opened; the next entry of boxRate
    std::vector<FortGift> boxRate;
    int routnum = 0;

    static constexpr const char* HudPath = "Prefab/UI/FortUI";
    static constexpr int FortKind = 8;
    static constexpr float PropSeconds = 10;

    FortRule() = default;
    FortRule(const FortRule& other);
    ~FortRule() override;

    std::string_view ModeName() const override { return "Fort"; }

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

    bool IsTagetBreak() const;
    void GameWin();
    void ResetProp();

    void targetHit(const Events::HitTargetEvent& e);
    void BottleBreak(const Events::BottleBreakEvent& e);
    void GameOver(const Events::GameOverEvent& e);
    void RunProp(const Events::PropEvent& e);
    void BoomBottles(const Events::BoomEvent& e);
    using BaseRule::GameOver;

private:
    engine::Routine WaitResert();
    void StopGun();
    void Listen(bool on);
    bool listening = false;
};

}  // namespace zantrope
