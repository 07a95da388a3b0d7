#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace zantrope {

class GunBase;
namespace Events {
class GameOverEvent;
class GameStartEvent;
class GameStopEvent;
}  // namespace Events

// What the classic and the challenge controllers share: the guns under the holder, the
// two-gun pair, the first touch turned into the trigger, and the game's start and stop.
// Each controller registers with `type.Base<GunHand>()` and so keeps these fields and
// handlers under their names.
class GunHand : public engine::Component {
public:
    enum class GameStatus { Idle = 0, Playing = 1 };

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

    void Awake() override;

    void CreatDoubleGun(engine::Vec3 left, engine::Vec3 rigth);
    void SetDoubleGunTag(engine::GameObject* tag);
    void LeftGunShot();
    void RightGunShot();
    void MissLaser();
    void CheckSoundInstance();

    void Gameover(const Events::GameOverEvent& e);
    void GameStop(const Events::GameStopEvent& e);
    void GameStart(const Events::GameStartEvent& e);

protected:
    GunHand() = default;
    // A copy keeps the settings; it starts unregistered and holds no gun of its own.
    GunHand(const GunHand& other);

    // The template at `path` if it carries a gun; null, with the path in the log, if not.
    static const engine::GameObject* LoadGunTemplate(const std::string& path);
    // A copy of `original` under the holder at `local`; its gun.
    GunBase* PlaceGun(const engine::GameObject& original, engine::Vec3 local);
    // The gun holder; the controller's own object when the scene sets none.
    engine::GameObject& Holder();
    void DestroyHeldGuns();
    // `held` becomes the current gun.
    void Hold(GunBase* held);
    // The three listeners of the game's start and stop.
    void ListenToPlay(bool on);
    // The first touch, unless it is over a control: a press fires the current gun (and
    // `Counted` tells the rule, but for the Gatling gun, whose bullets count themselves),
    // a release lets go.
    void ReadTrigger();
    virtual void Counted() = 0;

private:
    // The gun stops firing and touches are no longer read.
    void StopPlaying();
    bool listeningToPlay = false;
};

}  // namespace zantrope

template <>
struct engine::EnumNames<zantrope::GunHand::GameStatus> {
    static constexpr std::array<std::pair<std::string_view, zantrope::GunHand::GameStatus>, 2> values{{
        {"Idle", zantrope::GunHand::GameStatus::Idle},
        {"Playing", zantrope::GunHand::GameStatus::Playing},
    }};
};
