#include "game/challenge/Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/platform/Log.h"
#include "game/challenge/BaseRule.h"
#include "game/challenge/ChallengeRun.h"
#include "game/challenge/ChoseHitRule.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/GunHand.h"
#include "game/state/DateManager.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/GameSound.h"

#include <string>

namespace zantrope {

Controller::Controller(const Controller& other)
    : Component(other),
      Gun(other.Gun),
      GameRule(other.GameRule),
      SoundPath(other.SoundPath),
      gunPath(other.gunPath),
      SpeciclGunPath(other.SpeciclGunPath),
      leftgunPath(other.leftgunPath),
      rightgunPath(other.rightgunPath),
      _gameStatus(other._gameStatus),
      targets(other.targets),
      validInclinedAngle(other.validInclinedAngle) {}

void Controller::Awake() {
    // Without the game state the scene is being tried alone: play at once.
    _gameStatus = GameInstance::instance ? GameStatus::Idle : GameStatus::Playing;
}

void Controller::Start() {
    GameInstance* game = GameInstance::instance;
    if (!game) {
        engine::Log::Error("Controller: the challenge scene needs the game state object; no rule is made");
        CreateGun();
        return;
    }
    game->isChallenge = true;
    Listen(true);
    // The tables the game state loaded at start-up; a scene tried alone reads them itself.
    date = game->date ? game->date : DateManager::Load();
    if (!game->ChallengeType) {
        engine::Log::Error("Controller: no challenge level was picked; the scene stays idle");
    } else {
        const int stageID = game->ChallengeType->stageID;
        const std::string id = std::to_string(stageID);
        // Counted as begun even when its mode is not playable yet.
        ChallengeRun::Attempt(stageID, ChallengeModeName(stageID));
        switchRule(id.empty() ? 0 : id[0] - '0');
    }
    CreateGun();
}

void Controller::OnDestroy() {
    Listen(false);
}

void Controller::Listen(bool on) {
    if (on == listening) return;
    listening = on;
    auto over = EventListener(this, &Controller::Gameover);
    auto stop = EventListener(this, &Controller::GameStop);
    auto start = EventListener(this, &Controller::GameStart);
    if (on) {
        GameEvents::AddListener(Events::GameOverEvent::TYPE, over);
        GameEvents::AddListener(Events::GameStopEvent::TYPE, stop);
        GameEvents::AddListener(Events::GameStartEvent::TYPE, start);
    } else {
        GameEvents::RemoveListener(Events::GameOverEvent::TYPE, over);
        GameEvents::RemoveListener(Events::GameStopEvent::TYPE, stop);
        GameEvents::RemoveListener(Events::GameStartEvent::TYPE, start);
    }
}

void Controller::switchRule(int type) {
    switch (type) {
        case 1:
            CreatChoseHitRule();
            break;
        case 2:
            CreatAccruateRule();
            break;
        case 3:
            CreatCountinueRule();
            break;
        case 4:
            CreatChaosRule();
            break;
        case 5:
            CreatFortRule();
            break;
        default:
            engine::Log::Error("Controller: stageID digit {} names no challenge mode; the scene stays idle", type);
            break;
    }
}

template <typename Rule>
void Controller::AddRule() {
    engine::GameObject* holder = GameRule.Get() ? GameRule.Get() : &gameObject();
    Rule* rule = holder->AddComponent<Rule>();
    const Specailmodeconfig& picked = *GameInstance::instance->ChallengeType;
    rule->ruleid = picked.stageID;
    rule->config = picked;
    rule->control = this;
    rule->date = date;
    gameRule = rule;
}

void Controller::NoRuleYet() {
    const int stageID = GameInstance::instance->ChallengeType->stageID;
    engine::Log::Info("Controller: the {} mode is not playable yet; stageID {} loads idle", ChallengeModeName(stageID),
                      stageID);
}

void Controller::CreatChoseHitRule() {
    AddRule<ChoseHitRule>();
}

void Controller::CreatAccruateRule() {
    NoRuleYet();
}

void Controller::CreatCountinueRule() {
    NoRuleYet();
}

void Controller::CreatChaosRule() {
    NoRuleYet();
}

void Controller::CreatFortRule() {
    NoRuleYet();
}

void Controller::CreateGun() {
    const engine::GameObject* prototype = GunHand::LoadGunTemplate(gunPath);
    if (!prototype) return;
    engine::GameObject& holder = Gun ? *Gun : gameObject();
    GunBase* created = GunHand::PlaceGun(holder, *prototype, {0, 0, 0});
    // The laser prop shows the aim line; a level never starts with it.
    created->ShowLaser = false;
    created->DissMissLaser();
    gunShoot = created;
    gun = &created->gameObject();
}

void Controller::ReloadGun() {
    const engine::GameObject* prototype = GunHand::LoadGunTemplate(gunPath);
    if (!prototype) return;
    engine::GameObject& holder = Gun ? *Gun : gameObject();
    GunHand::DestroyHeldGuns(holder);
    GunBase* created = GunHand::PlaceGun(holder, *prototype, {0, 0, 0});
    created->ShowLaser = false;
    created->DissMissLaser();
    gunShoot = created;
    gun = &created->gameObject();
}

void Controller::SetGun(GunBase* gunBase) {
    if (!gunBase) {
        engine::Log::Error("Controller: SetGun with no gun offered; the gun stays as it was");
        return;
    }
    if (engine::GameObject* current = gun.Get()) engine::Destroy(current);
    engine::GameObject& holder = Gun ? *Gun : gameObject();
    GunBase* created = GunHand::PlaceGun(holder, gunBase->gameObject(), {0, 0, 0});
    gunShoot = created;
    gun = &created->gameObject();
    // Unlike the classic run, the prize gun is not kept for later levels.
    SpeciclGunPath = gunBase->GunPath;
}

void Controller::CreatDoubleGun(engine::Vec3 left, engine::Vec3 rigth) {
    const engine::GameObject* leftPrototype = GunHand::LoadGunTemplate(leftgunPath);
    const engine::GameObject* rightPrototype = GunHand::LoadGunTemplate(rightgunPath);
    if (!leftPrototype || !rightPrototype) return;
    engine::GameObject& holder = Gun ? *Gun : gameObject();
    GunHand::DestroyHeldGuns(holder);
    LeftgunShoot = GunHand::PlaceGun(holder, *leftPrototype, left);
    RightgunShoot = GunHand::PlaceGun(holder, *rightPrototype, rigth);
}

void Controller::SetDoubleGunTag(engine::GameObject* tag) {
    if (GunBase* left = LeftgunShoot.Get()) left->Target.Reset(tag);
    if (GunBase* right = RightgunShoot.Get()) right->Target.Reset(tag);
}

void Controller::LeftGunShot() {
    if (GunBase* left = LeftgunShoot.Get()) left->Shoot();
}

void Controller::RightGunShot() {
    if (GunBase* right = RightgunShoot.Get()) right->Shoot();
}

void Controller::MissLaser() {
    if (GunBase* held = gunShoot.Get()) held->DissMissLaser();
}

void Controller::CheckSoundInstance() {
    if (GameSound::Instance) return;
    if (const engine::GameObject* prototype = engine::Resources::Load(SoundPath)) engine::Instantiate(prototype);
}

void Controller::Update() {
    if (_gameStatus != GameStatus::Playing) return;
    GunBase* held = gunShoot.Get();
    if (!held) return;
    switch (GunHand::ReadTrigger()) {
        case GunHand::Trigger::Press:
            held->Shoot();
            // The Gatling gun's bullets are not counted by any challenge rule.
            if (held->GunName != GunBase::GATLING_NAME)
                if (BaseRule* rule = gameRule.Get()) rule->Shoot();
            break;
        case GunHand::Trigger::Release:
            held->StopShoot();
            break;
        case GunHand::Trigger::None:
            break;
    }
}

void Controller::Gameover(const Events::GameOverEvent&) {
    if (GunBase* held = gunShoot.Get()) held->StopShoot();
    _gameStatus = GameStatus::Idle;
}

void Controller::GameStop(const Events::GameStopEvent&) {
    if (GunBase* held = gunShoot.Get()) held->StopShoot();
    _gameStatus = GameStatus::Idle;
}

void Controller::GameStart(const Events::GameStartEvent&) {
    _gameStatus = GameStatus::Playing;
}

ZAN_REGISTER_COMPONENT(Controller) {
    type.Field("Gun", &Controller::Gun);
    type.Field("GameRule", &Controller::GameRule);
    type.Field("SoundPath", &Controller::SoundPath);
    type.Field("gunPath", &Controller::gunPath);
    type.Field("SpeciclGunPath", &Controller::SpeciclGunPath);
    type.Field("leftgunPath", &Controller::leftgunPath);
    type.Field("rightgunPath", &Controller::rightgunPath);
    type.Field("_gameStatus", &Controller::_gameStatus);
    type.Field("targets", &Controller::targets);
    type.Field("validInclinedAngle", &Controller::validInclinedAngle);
    type.Method("CreateGun", &Controller::CreateGun);
    type.Method("ReloadGun", &Controller::ReloadGun);
    type.Method("SetDoubleGunTag", &Controller::SetDoubleGunTag);
    type.Method("LeftGunShot", &Controller::LeftGunShot);
    type.Method("RightGunShot", &Controller::RightGunShot);
    type.Method("MissLaser", &Controller::MissLaser);
    type.Method("CheckSoundInstance", &Controller::CheckSoundInstance);
}

}  // namespace zantrope
