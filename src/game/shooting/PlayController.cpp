#include "game/shooting/PlayController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/platform/Log.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/GunHand.h"
#include "game/shooting/ShotRule.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/GameSound.h"

namespace zantrope {

PlayController::PlayController(const PlayController& other)
    : Component(other),
      gameRule(other.gameRule),
      Gun(other.Gun),
      SoundPath(other.SoundPath),
      gunPath(other.gunPath),
      SpeciclGunPath(other.SpeciclGunPath),
      leftgunPath(other.leftgunPath),
      rightgunPath(other.rightgunPath),
      _gameStatus(other._gameStatus),
      targets(other.targets),
      validInclinedAngle(other.validInclinedAngle) {}

void PlayController::Awake() {
    // Without the game state the scene is being tried alone: play at once.
    _gameStatus = GameInstance::instance ? GameStatus::Idle : GameStatus::Playing;
}

void PlayController::Start() {
    if (GameInstance::instance) gunPath = GameInstance::instance->gunPath;
    Listen(true);
    CreateGun();
}

void PlayController::OnDestroy() {
    Listen(false);
}

void PlayController::Listen(bool on) {
    if (on == listening) return;
    listening = on;
    auto hit = EventListener(this, &PlayController::targetHit);
    auto over = EventListener(this, &PlayController::Gameover);
    auto stop = EventListener(this, &PlayController::GameStop);
    auto start = EventListener(this, &PlayController::GameStart);
    if (on) {
        GameEvents::AddListener(Events::HitTargetEvent::TYPE, hit);
        GameEvents::AddListener(Events::GameOverEvent::TYPE, over);
        GameEvents::AddListener(Events::GameStopEvent::TYPE, stop);
        GameEvents::AddListener(Events::GameStartEvent::TYPE, start);
    } else {
        GameEvents::RemoveListener(Events::HitTargetEvent::TYPE, hit);
        GameEvents::RemoveListener(Events::GameOverEvent::TYPE, over);
        GameEvents::RemoveListener(Events::GameStopEvent::TYPE, stop);
        GameEvents::RemoveListener(Events::GameStartEvent::TYPE, start);
    }
}

engine::GameObject& PlayController::Holder() {
    engine::GameObject* holder = Gun.Get();
    return holder ? *holder : gameObject();
}

GunBase* PlayController::PlaceGun(const engine::GameObject& original, engine::Vec3 local) {
    return GunHand::PlaceGun(Holder(), original, local);
}

void PlayController::CreateGun() {
    const engine::GameObject* prototype = GunHand::LoadGunTemplate(gunPath);
    if (!prototype) return;
    GunBase* created = PlaceGun(*prototype, {0, 0, 0});
    gunShoot.Reset(created);
    gun.Reset(&created->gameObject());
}

void PlayController::ReloadGun() {
    GameInstance* game = GameInstance::instance;
    bool prize = game && game->isSpecialGun;
    const std::string& path = prize ? SpeciclGunPath : gunPath;
    // Checked before the old gun goes, so a broken template leaves the player armed.
    const engine::GameObject* prototype = GunHand::LoadGunTemplate(path);
    if (!prototype) return;
    GunHand::DestroyHeldGuns(Holder());
    GunBase* created = PlaceGun(*prototype, {0, 0, 0});
    gunShoot.Reset(created);
    gun.Reset(&created->gameObject());
    if (prize || !game || !game->date) return;
    const auto& rows = game->date->stagetables;
    if (game->Level < 0 || game->Level >= static_cast<int>(rows.size())) {
        engine::Log::Error("ReloadGun: level row {} is not in the level table", game->Level);
        return;
    }
    if (rows[static_cast<size_t>(game->Level)].line != 0) {
        created->ShowLaser = false;
        created->isShowLaser();
        created->DissMissLaser();
    }
}

void PlayController::SetGun(GunBase* gunBase) {
    if (!gunBase) {
        engine::Log::Error("SetGun: no gun offered; the gun stays as it was");
        return;
    }
    if (engine::GameObject* current = gun.Get()) engine::Destroy(current);
    if (GameInstance::instance) GameInstance::instance->gunPath = gunBase->GunPath;
    GunBase* created = PlaceGun(gunBase->gameObject(), {0, 0, 0});
    gunShoot.Reset(created);
    gun.Reset(&created->gameObject());
    SpeciclGunPath = gunBase->GunPath;
}

void PlayController::CreatDoubleGun(engine::Vec3 left, engine::Vec3 rigth) {
    const engine::GameObject* leftPrototype = GunHand::LoadGunTemplate(leftgunPath);
    const engine::GameObject* rightPrototype = GunHand::LoadGunTemplate(rightgunPath);
    if (!leftPrototype || !rightPrototype) return;
    GunHand::DestroyHeldGuns(Holder());
    LeftgunShoot.Reset(PlaceGun(*leftPrototype, left));
    RightgunShoot.Reset(PlaceGun(*rightPrototype, rigth));
}

void PlayController::SetDoubleGunTag(engine::GameObject* tag) {
    if (GunBase* left = LeftgunShoot.Get()) left->Target.Reset(tag);
    if (GunBase* right = RightgunShoot.Get()) right->Target.Reset(tag);
}

void PlayController::LeftGunShot() {
    if (GunBase* left = LeftgunShoot.Get()) left->Shoot();
}

void PlayController::RightGunShot() {
    if (GunBase* right = RightgunShoot.Get()) right->Shoot();
}

void PlayController::Continue() {
    _gameStatus = GameStatus::Playing;
}

void PlayController::MissLaser() {
    if (GunBase* held = gunShoot.Get()) held->DissMissLaser();
}

void PlayController::CheckSoundInstance() {
    if (GameSound::Instance) return;
    if (const engine::GameObject* prototype = engine::Resources::Load(SoundPath))
        engine::Instantiate(prototype);
}

void PlayController::Update() {
    if (_gameStatus != GameStatus::Playing) return;
    if (GameInstance::instance && GameInstance::instance->isDoubleGunGame) return;
    GunBase* held = gunShoot.Get();
    if (!held) return;
    switch (GunHand::ReadTrigger()) {
        case GunHand::Trigger::Press:
            held->Shoot();
            // The Gatling gun reports each of its bullets itself.
            if (held->GunName != GunBase::GATLING_NAME)
                if (ShotRule* rule = gameRule.Get()) rule->Shoot();
            break;
        case GunHand::Trigger::Release:
            held->StopShoot();
            break;
        case GunHand::Trigger::None:
            break;
    }
}

void PlayController::targetHit(const Events::HitTargetEvent& e) {
    ShotRule* rule = gameRule.Get();
    if (!rule) return;
    if (e.score != 0) {
        rule->isShootOnBottle();
        // A break (1) was end-checked by the bottle's own break event just before.
        if (e.score != 1) rule->CheckIsGameOver();
    }
    if (e.score == 0) rule->CheckIsGameOver();
    rule->AddSecord(e.score);
}

void PlayController::StopPlaying() {
    if (GunBase* held = gunShoot.Get()) held->StopShoot();
    _gameStatus = GameStatus::Idle;
}

void PlayController::Gameover(const Events::GameOverEvent&) {
    StopPlaying();
}

void PlayController::GameStop(const Events::GameStopEvent&) {
    StopPlaying();
}

void PlayController::GameStart(const Events::GameStartEvent&) {
    _gameStatus = GameStatus::Playing;
}

ZAN_REGISTER_COMPONENT(PlayController) {
    type.Field("gameRule", &PlayController::gameRule);
    type.Field("Gun", &PlayController::Gun);
    type.Field("SoundPath", &PlayController::SoundPath);
    type.Field("gunPath", &PlayController::gunPath);
    type.Field("SpeciclGunPath", &PlayController::SpeciclGunPath);
    type.Field("leftgunPath", &PlayController::leftgunPath);
    type.Field("rightgunPath", &PlayController::rightgunPath);
    type.Field("_gameStatus", &PlayController::_gameStatus);
    type.Field("targets", &PlayController::targets);
    type.Field("validInclinedAngle", &PlayController::validInclinedAngle);
    type.Method("CreateGun", &PlayController::CreateGun);
    type.Method("ReloadGun", &PlayController::ReloadGun);
    type.Method("SetDoubleGunTag", &PlayController::SetDoubleGunTag);
    type.Method("LeftGunShot", &PlayController::LeftGunShot);
    type.Method("RightGunShot", &PlayController::RightGunShot);
    type.Method("Continue", &PlayController::Continue);
    type.Method("MissLaser", &PlayController::MissLaser);
    type.Method("CheckSoundInstance", &PlayController::CheckSoundInstance);
}

}  // namespace zantrope
