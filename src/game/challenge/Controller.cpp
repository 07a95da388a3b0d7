/*
 * Holds the gun in a challenge level and picks the rule that runs it. Start takes the picked level
 * from the game state, turns the first digit of its stageID into a mode and adds that mode's rule
 * component, then makes the gun. From then on Update reads the trigger while the status is
 * Playing, and Counted passes the shot on to the rule. Guns are placed from template paths, and
 * SetGun remembers the prize gun's path so that ReloadGun can make it again.
 */
#include "game/challenge/Controller.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/challenge/AccurateRule.h"
#include "game/challenge/BaseRule.h"
#include "game/challenge/ChallengeRun.h"
#include "game/challenge/ChaosRule.h"
#include "game/challenge/ChoseHitRule.h"
#include "game/challenge/ContinueRule.h"
#include "game/challenge/FortRule.h"
#include "game/shooting/GunBase.h"
#include "game/state/DateManager.h"
#include "game/state/GameInstance.h"

#include <string>

namespace zantrope {

// The holder of the rule is copied but gameRule is not, so the copy has no rule until its own
// Start adds one.
Controller::Controller(const Controller& other) : GunHand(other), GameRule(other.GameRule) {}

void Controller::Start() {
    GameInstance* game = GameInstance::instance;
    if (!game) {
        engine::Log::Error("Controller: the challenge scene needs the game state object; no rule is made");
        // A gun is still made without the game state, but no events are subscribed and no level is
        // counted.
        CreateGun();
        return;
    }
    game->isChallenge = true;
    ListenToPlay(true);
    // The tables the game state loaded at start-up; a scene tried alone reads them itself.
    date = game->date ? game->date : DateManager::Load();
    if (!game->ChallengeType) {
        engine::Log::Error("Controller: no challenge level was picked; the scene stays idle");
    } else {
        const int stageID = game->ChallengeType->stageID;
        const std::string id = std::to_string(stageID);
        // Counted as begun even when its digit names no mode.
        ChallengeRun::Attempt(stageID, ChallengeModeName(stageID));
        // The leading decimal digit is the mode: 3012 becomes "3012", and '3' - '0' gives 3, the
        // continue rule. A negative ID starts with '-', which gives -3 and ends in the default
        // branch of switchRule.
        switchRule(id.empty() ? 0 : id[0] - '0');
    }
    CreateGun();
}

void Controller::OnDestroy() {
    ListenToPlay(false);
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
            engine::Log::Error("Controller: stageID digit {} names no challenge mode; the scene stays idle",
                               type);
            break;
    }
}

template <typename Rule>
void Controller::AddRule() {
    // Without a scene object for the rule, the controller's own object carries it.
    engine::GameObject* holder = GameRule.Get() ? GameRule.Get() : &gameObject();
    Rule* rule = holder->AddComponent<Rule>();
    const Specailmodeconfig& picked = *GameInstance::instance->ChallengeType;
    // The rule looks up its table row by ruleid in date, so these fields must be filled before its
    // init methods run. Start gets here only after checking the game state and ChallengeType, both
    // of which are used unchecked above.
    rule->ruleid = picked.stageID;
    rule->config = picked;
    rule->control = this;
    rule->date = date;
    gameRule = rule;
}

void Controller::CreatChoseHitRule() {
    AddRule<ChoseHitRule>();
}

void Controller::CreatAccruateRule() {
    AddRule<AccurateRule>();
}

void Controller::CreatCountinueRule() {
    AddRule<ContinueRule>();
}

void Controller::CreatChaosRule() {
    AddRule<ChaosRule>();
}

void Controller::CreatFortRule() {
    AddRule<FortRule>();
}

void Controller::PlaceGunFrom(const std::string& path) {
    const engine::GameObject* prototype = LoadGunTemplate(path);
    // Loading comes before destroying, so a path that cannot be loaded leaves the held gun in
    // place.
    if (!prototype) return;
    DestroyHeldGuns();
    GunBase* created = PlaceGun(*prototype, {0, 0, 0});
    created->ShowLaser = false;
    created->DissMissLaser();
    Hold(created);
}

void Controller::CreateGun() {
    PlaceGunFrom(gunPath);
}

void Controller::ReloadGun() {
    // The prize path counts only while isSpecialGun is set; otherwise, or without a game state,
    // the plain gun comes back.
    const bool prize = GameInstance::instance && GameInstance::instance->isSpecialGun;
    PlaceGunFrom(prize ? SpeciclGunPath : gunPath);
}

void Controller::SetGun(GunBase* gunBase) {
    if (!gunBase) {
        engine::Log::Error("Controller: SetGun with no gun offered; the gun stays as it was");
        return;
    }
    if (engine::GameObject* current = gun.Get()) engine::Destroy(current);
    // Unlike the classic run, the prize gun is not kept for later levels.
    Hold(PlaceGun(gunBase->gameObject(), {0, 0, 0}));
    // Kept for ReloadGun, which places a gun from a path and not from an object.
    SpeciclGunPath = gunBase->GunPath;
}

void Controller::Update() {
    if (_gameStatus == GameStatus::Playing) ReadTrigger();
}

void Controller::Counted() {
    // When no mode matched there is no rule, and the shot goes no further.
    if (BaseRule* rule = gameRule.Get()) rule->Shoot();
}

ZAN_REGISTER_COMPONENT(Controller) {
    type.template Base<GunHand>();
    type.Field("GameRule", &Controller::GameRule);
    type.Method("CreateGun", &Controller::CreateGun);
    type.Method("ReloadGun", &Controller::ReloadGun);
}

}  // namespace zantrope
