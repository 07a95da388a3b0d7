#pragma once

#include "engine/core/Ref.h"
#include "game/shooting/GunHand.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace zantrope {

class BaseRule;
class DateManager;

// The player's hand in a challenge level: the classic controller's gun and touch handling,
// and the rule of the picked level's mode, added to the scene's rule object on start.
class Controller : public GunHand {
public:
    engine::Ref<BaseRule> gameRule;
    std::shared_ptr<const DateManager> date;
    engine::Ref<engine::GameObject> GameRule;  // the object that receives the rule

    Controller() = default;
    // A copy starts unregistered, with no gun and no rule of its own.
    Controller(const Controller& other);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void switchRule(int type);
    void CreatChoseHitRule();
    void CreatAccruateRule();
    void CreatCountinueRule();
    void CreatChaosRule();
    void CreatFortRule();

    void CreateGun();
    void SetGun(GunBase* gunBase);
    void ReloadGun();

protected:
    void Counted() override;

private:
    // Adds the mode's rule to the rule object and hands it the picked level.
    template <typename Rule>
    void AddRule();
    // A mode whose rule is not built yet: the level loads idle, and says so once.
    void NoRuleYet();
    // The gun of this template in place of the held ones, with the aim line hidden: in a
    // challenge only the laser prop shows it.
    void PlaceGunFrom(const std::string& path);
};

}  // namespace zantrope
