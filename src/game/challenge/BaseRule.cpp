/*
 * Holds what the challenge modes share: the start sequence, the end of an attempt, moving between
 * levels, the skip counter, and the guns and props. Start subscribes, finds the wheels and then
 * runs the mode's own init methods, each of which may rely on the ones before it. An attempt ends
 * once, through WinAttempt or LoseAttempt or a mode's own version, guarded by isGameing. Moving on
 * means writing the chosen row into GameInstance and loading the challenge scene again, while
 * passed levels, unlocked levels and loss counts go through ChallengeProgress and PlayerSaver.
 */
#include "game/challenge/BaseRule.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "game/arena/BigRouttle.h"
#include "game/arena/SmallRouttle.h"
#include "game/challenge/ChallengeProgress.h"
#include "game/challenge/ChallengeRun.h"
#include "game/challenge/Controller.h"
#include "game/shooting/GunBase.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/GameSound.h"
#include "game/state/Names.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/challenge/BaseUI.h"

namespace zantrope {

// A copy takes only the level's identity and its links. Progress such as isGameing and started
// begins at its defaults, so a copy that never starts does not try to unsubscribe.
BaseRule::BaseRule(const BaseRule& other)
    : Component(other),
      ruleid(other.ruleid),
      config(other.config),
      date(other.date),
      control(other.control) {}

void BaseRule::Start() {
    started = true;
    InitLisenter();
    if (engine::GameObject* canvas = engine::GameObject::Find(ObjectNames::Canvas)) UIParent = canvas;
    // Must come before initRouttle, which works on the wheel found here.
    FindWheels();
    try {
        initDate();
        initRouttle();
        initBottle();
        initUI();
    } catch (const engine::DataError& e) {
        // A broken row leaves the level idle; the player can still leave by the pause menu.
        engine::Log::Error("{}: {} level {} (stageID {}) cannot start: {}", DateManager::ResourcePath,
                           ModeName(), config.ID, ruleid, e.what());
    }
    if (GameSound::Instance) {
        const std::string music =
            GameInstance::instance ? GameInstance::instance->challengeBgm : "Sound/Challenge";
        GameSound::Instance->PlayBacksound(music, true);
    }
}

void BaseRule::FindWheels() {
    if (engine::GameObject* big = engine::GameObject::Find(ObjectNames::Roulette))
        roulette = big->GetComponent<BigRouttle>();
    engine::GameObject* small = engine::GameObject::Find(ObjectNames::RouletteSmall);
    // A scene that keeps the small wheel inactive still names it on the big one.
    if (!small && roulette && roulette->SmallRouttle) small = &roulette->SmallRouttle->gameObject();
    if (small) {
        smallRouttle = small->GetComponent<SmallRouttle>();
        // Find may miss an inactive object, hence the second route above; both routes end with the
        // small wheel switched off, so a mode that wants it has to activate it.
        small->SetActive(false);
    }
}

void BaseRule::StopWheels() {
    if (roulette) roulette->CanRote = false;
    if (smallRouttle) smallRouttle->CanRote = false;
}

void BaseRule::WinAttempt(BaseUI* hud) {
    // A second win, or a win after a loss, stops here, so ChallengeRun hears of one result per
    // attempt.
    if (!isGameing) return;
    isGameing = false;
    StopWheels();
    ChallengeRun::Win();
    if (hud) hud->ShowGameWin(false);
}

void BaseRule::LoseAttempt(BaseUI* hud, const std::function<void(std::function<void()>)>& blink) {
    if (!isGameing) return;
    if (GameSound::Instance) GameSound::Instance->PlayOneShot(LossSound);
    // Lowered before the blink begins, so hits that land while it plays can neither win nor lose
    // again. The loss is recorded at once too; only the panel waits.
    isGameing = false;
    ChallengeRun::Loss();
    engine::Ref<BaseUI> panel = hud;
    // The blink may finish after this rule has been destroyed, for example when the scene changes.
    // The token is held by the closure itself, so it can be read then, and it is checked before
    // this is used.
    auto over = [life = Token(), this, panel] {
        if (!life->alive) return;
        GameOver();
        StopWheels();
        if (panel) panel->ShowGameOver();
    };
    // Without a blink, or without a HUD to show it on, the closing steps run before LoseAttempt
    // returns.
    if (blink && hud)
        blink(over);
    else
        over();
}

void BaseRule::OnDestroy() {
    // Start may never have run, and then there is nothing to unsubscribe.
    if (started) DestoryLisetner();
}

std::string_view BaseRule::ModeName() const {
    return ChallengeModeName(ruleid);
}

void BaseRule::GameOver() {
    isGameing = false;
}

void BaseRule::NotImplemented(std::string_view operation) const {
    engine::Log::Error("{} rule: {} is not implemented in this mode", ModeName(), operation);
}

void BaseRule::Restart() {
    // The row has to be in place before the load, since the scene's objects, this rule among them,
    // are replaced by it.
    if (GameInstance* game = GameInstance::instance) game->ChallengeType = config;
    engine::SceneManager::LoadScene(Scenes::Challenge);
}

void BaseRule::Continue() {
    if (!date) return;
    const Specailmodeconfig* next = ChallengeProgress::NextRow(date->specailmodeconfigs, config.stageID);
    // The last level has nothing after it: the button does nothing.
    if (!next) return;
    if (GameInstance* game = GameInstance::instance) game->ChallengeType = *next;
    engine::SceneManager::LoadScene(Scenes::Challenge);
}

void BaseRule::unLockNextLevel() {
    // The pass is marked before the event goes out, so a listener that looks up progress already
    // finds it. Without date the level still counts as passed, but no next one can be unlocked.
    ChallengeProgress::MarkPassed(config.ID);
    GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::ChallengePassed, 1));
    if (!date) return;
    if (const Specailmodeconfig* next = ChallengeProgress::NextRow(date->specailmodeconfigs, config.stageID))
        ChallengeProgress::MarkUnlocked(next->ID);
}

// Asking changes the answer: each call below the limit adds one to the stored count, so call it
// once per loss. If the limit were 3, three calls would answer false and store 1, 2 and 3, and the
// fourth would answer true. It then stays true until ResetSkip writes 0.
bool BaseRule::canSkip() {
    const std::string key = ChallengeProgress::LoseKey(config.stageID);
    const int losses = PlayerSaver::GetInt(key);
    if (losses >= LossesBeforeSkip) {
        ChallengeRun::SkipOffered();
        return true;
    }
    PlayerSaver::SaveInt(key, losses + 1);
    return false;
}

void BaseRule::ResetSkip() {
    PlayerSaver::SaveInt(ChallengeProgress::LoseKey(config.stageID), 0);
}

GunBase* BaseRule::GetGun(int type) {
    GunBase* offered = UI ? UI->GetGun(type) : nullptr;
    // The offer is remembered for SetGun, which takes no argument, so GetGun has to come first. An
    // offer of null replaces an earlier one.
    SetGuns = offered;
    return offered;
}

void BaseRule::SetGun() {
    if (GameSound::Instance) GameSound::Instance->PlayOneShot("Sound/changeGun");
    if (control) control->SetGun(SetGuns.Get());
}

void BaseRule::AddPropBull() {
    props.Add(PropStock::Bull);
    if (UI) UI->SetPropBullNum(propBull);
}

void BaseRule::AddPropBoom() {
    props.Add(PropStock::Boom);
    if (UI) UI->SetPropBombNum(propBoom);
}

void BaseRule::AddPropLaser() {
    props.Add(PropStock::Laser);
    if (UI) UI->SetPropLaserNum(propLaser);
}

void BaseRule::UsePropBull() {}

void BaseRule::UsePropBoom() {
    // When Use refuses, nothing is spawned and the HUD keeps its number.
    if (!props.Use(PropStock::Boom)) return;
    if (const engine::GameObject* boom = engine::Resources::Load(BoomPath))
        engine::Instantiate(boom);
    else
        engine::Log::Error("{}: the bomb template cannot be loaded", BoomPath);
    if (UI) UI->SetPropBombNum(propBoom);
}

void BaseRule::UsePropLaser() {
    if (!props.Use(PropStock::Laser)) return;
    if (control && control->gunShoot) control->gunShoot->ShowLaserLine();
    if (UI) UI->SetPropLaserNum(propLaser);
}

ZAN_REGISTER_COMPONENT(BaseRule) {
    type.Method("Restart", &BaseRule::Restart);
    type.Method("Continue", &BaseRule::Continue);
    type.Method("unLockNextLevel", &BaseRule::unLockNextLevel);
    type.Method("ResetSkip", &BaseRule::ResetSkip);
    type.Method("SetGun", &BaseRule::SetGun);
    type.Method("AddPropBull", &BaseRule::AddPropBull);
    type.Method("AddPropBoom", &BaseRule::AddPropBoom);
    type.Method("AddPropLaser", &BaseRule::AddPropLaser);
    type.Method("UsePropBull", &BaseRule::UsePropBull);
    type.Method("UsePropBoom", &BaseRule::UsePropBoom);
    type.Method("UsePropLaser", &BaseRule::UsePropLaser);
    // GameStart is virtual, so a call through this entry runs the mode's own version, as
    // AccurateRule's does.
    type.Method("GameStart", &BaseRule::GameStart);
}

}  // namespace zantrope
