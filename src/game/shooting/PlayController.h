#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace zantrope {

namespace Events {
class GameOverEvent;
class GameStartEvent;
class GameStopEvent;
class HitTargetEvent;
}  // namespace Events

class GunBase;
class ShotRule;

// The player's hand in the classic level: owns the gun at the bottom of the
// screen, turns touches into its fire and release, and relays hit reports to
// the rule's scoring.
class PlayController : public engine::Component {
public:
    enum class GameStatus { Idle = 0, Playing = 1 };

    engine::Ref<ShotRule> gameRule;
    engine::Ref<engine::GameObject> Gun;  // the holder of the gun objects
    engine::Ref<engine::GameObject> gun;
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

    PlayController() = default;
    // A copy starts unregistered and owns no gun of its own yet.
    PlayController(const PlayController& other);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CreateGun();
    void ReloadGun();
    void SetGun(GunBase* gunBase);
    void CreatDoubleGun(engine::Vec3 left, engine::Vec3 rigth);
    void SetDoubleGunTag(engine::GameObject* tag);
    void LeftGunShot();
    void RightGunShot();
    void Continue();
    void MissLaser();
    void CheckSoundInstance();

    void targetHit(const Events::HitTargetEvent& e);
    void Gameover(const Events::GameOverEvent& e);
    void GameStop(const Events::GameStopEvent& e);
    void GameStart(const Events::GameStartEvent& e);

private:
    // A copy of `original` under the holder at `local`; its gun component.
    GunBase* PlaceGun(const engine::GameObject& original, engine::Vec3 local);
    // The gun holder; the controller's own object when the scene sets none.
    engine::GameObject& Holder();
    void Listen(bool on);
    // The gun stops firing and touches are no longer read.
    void StopPlaying();
    bool listening = false;
};

}  // namespace zantrope

template <>
struct engine::EnumNames<zantrope::PlayController::GameStatus> {
    static constexpr std::array<std::pair<std::string_view, zantrope::PlayController::GameStatus>, 2> values{{
        {"Idle", zantrope::PlayController::GameStatus::Idle},
        {"Playing", zantrope::PlayController::GameStatus::Playing},
    }};
};
