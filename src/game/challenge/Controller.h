#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "game/shooting/GunHand.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace zantrope {

class BaseRule;
class DateManager;
class GunBase;
namespace Events {
class GameOverEvent;
class GameStartEvent;
class GameStopEvent;
}  // namespace Events

// The player's hand in a challenge level: the classic controller's gun and touch handling,
// and the rule of the picked level's mode, added to the scene's rule object on start.
class Controller : public engine::Component {
public:
    enum class GameStatus { Idle = 0, Playing = 1 };

    engine::Ref<BaseRule> gameRule;
    engine::Ref<engine::GameObject> Gun;  // the holder of the gun objects
    engine::Ref<engine::GameObject> gun;
    std::shared_ptr<const DateManager> date;
    engine::Ref<engine::GameObject> GameRule;  // the object that receives the rule
    engine::Ref<GunBase> gunShoot;
    engine::Ref<GunBase> LeftgunShoot;
    engine::Ref<GunBase> RightgunShoot;
    std::string SoundPath = "Prefab/GameSound";
    std::string gunPath = "Prefab/gun/handgun";
    std::string SpeciclGunPath = "Prefab/gun/handgun";
    std::string leftgunPath = "Prefab/DoubleGun/Doublehandgun";
    std::string rightgunPath = "Prefab/DoubleGun/Doublehandgunright";
    GameStatus _gameStatus = GameStatus::Idle;
    std::vector<engine::SpriteRef> targets;
    engine::Vec2 validInclinedAngle{-5, 5};

    Controller() = default;
    // A copy starts unregistered, with no gun and no rule of its own.
    Controller(const Controller& other);

    void Awake() override;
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
    void CreatDoubleGun(engine::Vec3 left, engine::Vec3 rigth);
    void SetDoubleGunTag(engine::GameObject* tag);
    void LeftGunShot();
    void RightGunShot();
    void MissLaser();
    void CheckSoundInstance();

    void Gameover(const Events::GameOverEvent& e);
    void GameStop(const Events::GameStopEvent& e);
    void GameStart(const Events::GameStartEvent& e);

private:
    // Adds the mode's rule to the rule object and hands it the picked level.
    template <typename Rule>
    void AddRule();
    // A mode whose rule is not built yet: the level loads idle, and says so once.
    void NoRuleYet();
    void Listen(bool on);
    bool listening = false;
};

}  // namespace zantrope

template <>
struct engine::EnumNames<zantrope::Controller::GameStatus> {
    static constexpr std::array<std::pair<std::string_view, zantrope::Controller::GameStatus>, 2> values{{
        {"Idle", zantrope::Controller::GameStatus::Idle},
        {"Playing", zantrope::Controller::GameStatus::Playing},
    }};
};
