#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/classic/PropStock.h"
#include "game/classic/ShotCounter.h"
#include "game/state/DateManager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace zantrope {

class BaseUI;
class BigRouttle;
class Controller;
class GunBase;
class SmallRouttle;

// The base of every challenge mode's rule: the start-up order, the links to the scene's
// wheels and canvas, the props and the gun gift of one attempt, replay, the next level,
// the skip after repeated losses and the saved passed and unlocked flags. A mode fills
// in the abstract operations; one it does not support logs a not-implemented error
// naming the mode and the operation.
class BaseRule : public engine::Component {
public:
    // Set by the controller before the rule starts.
    int ruleid = 0;  // the row's stageID
    Specailmodeconfig config;
    // The scene object "Canvas": the mode HUD goes under it.
    engine::Ref<engine::GameObject> UIParent;
    // The HUD the prop and gun-gift operations show their counts on.
    engine::Ref<BaseUI> UI;
    std::shared_ptr<const DateManager> date;
    engine::Ref<BigRouttle> roulette;        // "Roulette"
    engine::Ref<SmallRouttle> smallRouttle;  // "RouletteSmall"
    engine::Ref<Controller> control;
    // Shots as the classic rule counts them; the ammunition left, where a mode counts it.
    ShotCounter shot{0};
    int& BullNum = shot.BullNum;
    int BottleNum = 0;  // bottles still to clear, as the mode counts them
    int ContinuouNum = 0;
    bool isSpecialGun = false;
    bool canShowGunExpired = false;
    bool isGameing = true;
    // This attempt's props; never saved.
    PropStock props;
    int& propBull = props.count[PropStock::Bull];
    int& propBoom = props.count[PropStock::Boom];
    int& propLaser = props.count[PropStock::Laser];
    // The gun template the last gun gift offered.
    engine::Ref<GunBase> SetGuns;

    static constexpr const char* BoomPath = "Prefab/Boom";
    static constexpr const char* LossSound = "Sound/wornhit";
    static constexpr int LossesBeforeSkip = 5;

    BaseRule() = default;
    // A copy is a fresh attempt: its own props, nothing registered.
    BaseRule(const BaseRule& other);
    BaseRule& operator=(const BaseRule&) = delete;
    ~BaseRule() override = default;

    void Start() override;
    void OnDestroy() override;

    // The mode's name as players and the report know it ("ChoseHit"), from the stageID.
    virtual std::string_view ModeName() const;

    // ---- the modes' operations, in the order start-up calls the first four ----
    virtual void initRouttle() = 0;
    virtual void initBottle() = 0;
    virtual void initUI() = 0;
    virtual void initDate() = 0;
    virtual void InitLisenter() = 0;
    virtual void DestoryLisetner() = 0;
    virtual void CheckIsGameOver() = 0;
    virtual void ThrowBottle() = 0;
    virtual void Shoot() = 0;
    virtual void GameStart() = 0;
    virtual void isShootOnBottle(int type) = 0;
    virtual void GetGift() = 0;
    virtual void InitLevel(int level) = 0;
    virtual void GameOver();

    // ---- called by the HUD and the result panel ----
    void Restart();
    void Continue();
    void unLockNextLevel();
    bool canSkip();
    void ResetSkip();
    GunBase* GetGun(int type);
    void SetGun();
    void AddPropBull();
    void AddPropBoom();
    void AddPropLaser();
    void UsePropBull();
    void UsePropBoom();
    void UsePropLaser();

protected:
    // The operation the mode does not support was called: logged, play goes on.
    void NotImplemented(std::string_view operation) const;
    // Both wheels stop turning (a win or the end of a loss).
    void StopWheels();
    // The attempt is won, once: the wheels stop, the run counts it and `hud` shows the panel.
    void WinAttempt(BaseUI* hud);
    // The attempt is lost, once: the loss sound, then, after `blink` has run its course (the
    // HUD's loss animation, handed what comes next; none: at once), the wheels stop and `hud`
    // shows the loss panel.
    void LoseAttempt(BaseUI* hud, const std::function<void(std::function<void()>)>& blink = {});
    // "Roulette" and "RouletteSmall"; the small one waits inactive until a mode uses it.
    void FindWheels();

private:
    bool started = false;
};

}  // namespace zantrope
