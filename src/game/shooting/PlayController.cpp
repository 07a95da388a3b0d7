/*
 * Arms the player in classic levels and links the guns to the level's rule. Start takes the chosen
 * gun and subscribes to events, Update feeds touches to the shared trigger while the game is
 * playing, and shots and hits are passed on to the ShotRule. With no rule set the guns still fire,
 * but nothing is counted or scored.
 */
#include "game/shooting/PlayController.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/ShotRule.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"
#include "game/state/Names.h"

namespace zantrope {

// The `listening` flag is not copied, so the copy subscribes for itself in its own Start.
PlayController::PlayController(const PlayController& other) : GunHand(other), gameRule(other.gameRule) {}

void PlayController::Start() {
    // Has to come before CreateGun, which loads from this path.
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
    ListenToPlay(on);
    GameEvents::Subscribe<Events::HitTargetEvent>(on, this, &PlayController::targetHit);
}

// Adds a gun without removing one already held; ReloadGun is the call that replaces.
void PlayController::CreateGun() {
    const engine::GameObject* prototype = LoadGunTemplate(gunPath);
    if (!prototype) return;
    Hold(PlaceGun(*prototype, {0, 0, 0}));
}

void PlayController::ReloadGun() {
    GameInstance* game = GameInstance::instance;
    bool prize = game && game->isSpecialGun;
    const std::string& path = prize ? SpeciclGunPath : gunPath;
    // Checked before the old gun goes, so a broken template leaves the player armed.
    const engine::GameObject* prototype = LoadGunTemplate(path);
    if (!prototype) return;
    DestroyHeldGuns();
    GunBase* created = PlaceGun(*prototype, {0, 0, 0});
    Hold(created);
    // A prize gun keeps its own aim-line setting; only an ordinary gun is subject to the level row
    // below.
    if (prize || !game || !game->date) return;
    const auto& rows = game->date->stagetables;
    if (game->Level < 0 || game->Level >= static_cast<int>(rows.size())) {
        engine::Log::Error("ReloadGun: level row {} is not in the level table", game->Level);
        return;
    }
    if (rows[static_cast<size_t>(game->Level)].line != 0) {
        // Clearing the setting as well keeps a later isShowLaser from bringing the line back.
        // ShowLaserLine and the assist still can.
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
    // This controller's own gunPath stays as it was, so ReloadGun brings the offered gun back only
    // while isSpecialGun is set.
    if (GameInstance::instance) GameInstance::instance->gunPath = gunBase->GunPath;
    Hold(PlaceGun(gunBase->gameObject(), {0, 0, 0}));
    SpeciclGunPath = gunBase->GunPath;
}

void PlayController::Continue() {
    _gameStatus = GameStatus::Playing;
}

void PlayController::Update() {
    // Classic levels only: the challenge controller holds its guns without this.
    const bool assist = GameOption::Relaxed();
    // Runs before the status test, so a changed option shows even while play is stopped.
    for (GunBase* held : {gunShoot.Get(), LeftgunShoot.Get(), RightgunShoot.Get()})
        if (held) held->SetAssistLine(assist);
    if (_gameStatus != GameStatus::Playing) return;
    // The pair is fired through LeftGunShot and RightGunShot, not by a touch anywhere on the
    // screen.
    if (GameInstance::instance && GameInstance::instance->isDoubleGunGame) return;
    ReadTrigger();
}

void PlayController::Counted() {
    if (ShotRule* rule = gameRule.Get()) rule->Shoot();
}

// The order is fixed: the hit is noted first, then the end check runs, then the score is added. A
// wheel hit skips the first step, a break skips the second, and any other hit takes all three.
void PlayController::targetHit(const Events::HitTargetEvent& e) {
    ShotRule* rule = gameRule.Get();
    if (!rule) return;
    if (e.score != HitCodes::Wheel) {
        rule->isShootOnBottle();
        // A break was end-checked by the bottle's own break event just before.
        if (e.score != HitCodes::Break) rule->CheckIsGameOver();
    }
    if (e.score == HitCodes::Wheel) rule->CheckIsGameOver();
    // The value is passed on as it came, so the rule also receives the Wheel and Break codes here.
    rule->AddSecord(e.score);
}

ZAN_REGISTER_COMPONENT(PlayController) {
    type.template Base<GunHand>();
    type.Field("gameRule", &PlayController::gameRule);
    type.Method("CreateGun", &PlayController::CreateGun);
    type.Method("ReloadGun", &PlayController::ReloadGun);
    type.Method("Continue", &PlayController::Continue);
}

}  // namespace zantrope
