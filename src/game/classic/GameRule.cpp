// The classic rule. In this file, in order:
//   life cycle        copy, events, Start, Update, OnDestroy, the run's snapshot
//   level set-up and flow   init, NextLevel, ToNextLevel, the end checks, special levels, shots
//   scoring and combos      AddSecord, the combo, pieces counted off, the final piece, double-gun hits
//   props, gifts and guns   bomb, speed props, infinite bullets, laser, gift draw, prize guns
//   figures                 the run's tally, the report and the achievements' progress
#include "game/classic/GameRule.h"

#include "engine/app/RunReport.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "game/arena/Roulette.h"
#include "game/arena/Target.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/classic/GiftCells.h"
#include "game/classic/ILevelUI.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/PlayController.h"
#include "game/state/DateManager.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"
#include "game/state/GameSound.h"
#include "game/state/Names.h"
#include "game/state/PlayerSaver.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace zantrope {
namespace {

GameInstance* Game() {
    return GameInstance::instance;
}

void PlaySound(const char* path) {
    if (GameSound::Instance) GameSound::Instance->PlayOneShot(path);
}

// Takes the direct reference when it is set and otherwise looks for the component on the small
// wheel's object. The result may be null, so callers have to test it.
Roulette* SmallWheel(Roulette& big) {
    if (big.smallRou) return big.smallRou.Get();
    return big.RouletteSmall ? big.RouletteSmall->GetComponent<Roulette>() : nullptr;
}

}  // namespace

// A copy is a fresh rule: it has registered nothing and counted nothing.
GameRule::GameRule(const GameRule& other) : ShotRule(other) {
    // Only the set-up is taken over: bullet counts, scene references and the HUD path.
    shot.BullNum = other.shot.BullNum;
    shot.SpecialBullnum = other.shot.SpecialBullnum;
    roulette = other.roulette;
    control = other.control;
    canvasPath = other.canvasPath;
    leftGunPositon = other.leftGunPositon;
    rightGunPositon = other.rightGunPositon;
}

GameRule::~GameRule() {
    // OnDestroy also does this, but a rule that goes without passing through it would leave
    // handlers pointing at freed memory. Listen ignores the second call.
    Listen(false);
}

void GameRule::Listen(bool on) {
    // Keeps subscribing and unsubscribing in pairs, so a repeated call cannot add a handler twice
    // and make one break count as two.
    if (on == listening) return;
    listening = on;
    GameEvents::Subscribe<Events::BottleBreakEvent>(on, this, &GameRule::isBreakOneBottle);
    GameEvents::Subscribe<Events::BoomEvent>(on, this, &GameRule::BoomBottles);
    GameEvents::Subscribe<Events::MissEvent>(on, this, &GameRule::resetCountinuo);
    GameEvents::Subscribe<Events::PropEvent>(on, this, &GameRule::RunProp);
    GameEvents::Subscribe<Events::LifeEvent>(on, this, &GameRule::HitDoubleGunTag);
    GameEvents::Subscribe<Events::ShotEvent>(on, this, &GameRule::Shoot);
}

void GameRule::Start() {
    if (engine::GameObject* go = engine::GameObject::Find(ObjectNames::PlayController))
        control = go->GetComponent<PlayController>();
    if (!UI) {
        if (const engine::GameObject* hud = engine::Resources::Load(canvasPath)) {
            if (engine::GameObject* made = engine::Instantiate(hud)) {
                // Pieces find the HUD by the name an instance of its template goes by.
                made->name = hud->name + "(Clone)";
                for (auto& c : made->Components())
                    if (auto* ui = dynamic_cast<ILevelUI*>(c.get())) {
                        UI = ui;
                        // The interface pointer is found by a cast over the components, so the
                        // component's own token is watched to learn when the HUD is destroyed.
                        UI.Watch(c->Token());
                    }
            }
        }
        if (!UI)
            engine::Log::Error("{}: no level HUD in the template; the level plays without one", canvasPath);
    }
    if (engine::GameObject* go = engine::GameObject::Find(ObjectNames::Roulette))
        roulette = go->GetComponent<Roulette>();
    if (GameInstance* game = Game()) {
        // Score and combo carry on from the game state, while the bullet count is set to zero in
        // both places; init adds the level's bullets to it later.
        if (UI) UI->SetSecord(game->Secord);
        ContinuouNum = game->ContinuouNum;
        BullNum = 0;
        game->BullNum = 0;
        if (UI) UI->SetBullText(0);
        date = game->date;
    }
    if (!date) date = DateManager::Load();
    Listen(true);
    // A fresh event replaces the old one, so handlers added by an earlier rule are dropped. The
    // handler below captures the life token by value and tests it first, because the event can
    // outlive this rule and `this` must not be touched then.
    if (roulette) roulette->beforeBowi = Roulette::BeforeBowiBullNum();
    if (roulette)
        roulette->beforeBowi.Add([life = Token(), this] {
            if (life->alive) SetBowiBeforeBullNum();
        });
    int level = Game() ? Game()->Level : 0;
    // A resumed run arrives one below its saved level, so a run saved at index 1 arrives
    // at 0 and must still open on its card, not on the first level's intro.
    const bool resumed = Game() && Game()->resumedRun;
    // Cleared as soon as it is read, so the next Start in the same session is not taken for a
    // resumed run.
    if (Game()) Game()->resumedRun = false;
    if (level == 0 && !resumed) {
        if (UI) UI->SetAnimatorBool("GameOne", true);
    } else {
        // Level is raised only when NextLevel runs, so the card has to read one row ahead: with
        // Level at 6 it shows the bullets of row 7.
        ShowNextLevelCard(level + 1);
    }
    // The first report opens this run's entry in the tally, so the run is listed even before a
    // shot is fired.
    Report();
}

void GameRule::Update() {
    if (GameInstance* game = Game(); game && isGameing && !game->relaxedRun && GameOption::Relaxed()) {
        game->relaxedRun = true;  // once is enough: the score is marked
        Report();
    }
    // Snapshots wait for levelSetUp, which init sets. Earlier ones would store the bullet count
    // that Start has just zeroed over the one kept from before.
    if (isGameing && levelSetUp && engine::Time::frameCount % SnapshotEveryFrames == 0) SaveSnapshot();
    // The last bullet is out: once nothing flies, the level is lost, also when the last
    // bullets flew off without touching anything.
    if (isGameing && isGameOver && !BulletsInFlight()) CheckIsGameOver();
}

bool GameRule::BulletsInFlight() {
    // Bullets that are inactive or about to be destroyed do not count, or the end of the level
    // would keep waiting for them.
    for (Bullet* bullet : engine::FindObjectsOfType<Bullet>())
        if (!bullet->IsDestroying() && bullet->gameObject().activeInHierarchy()) return true;
    return false;
}

void GameRule::OnDestroy() {
    Listen(false);
    // No entry was opened, or it is closed already, so there is nothing to add to the tally.
    if (runIndex < 0) return;
    // Left for another scene, not lost: the player went to the menu. At quit it plays on.
    PlayTally& tally = Tally();
    const bool leaving = !engine::World::Current().LoadingScene().empty();
    // A run that was lost and not taken up again keeps its "gameOver" mark when the player leaves.
    if (leaving && !(lost && !isGameing)) tally.runs[static_cast<size_t>(runIndex)].ended = "menu";
    // This rule's counts move into the closed total, so the publishing below uses that total
    // alone. With 40 shots closed and 12 here it becomes 52; adding Counts() once more would
    // publish 64.
    tally.closed += Counts();
    runIndex = -1;
    Publish(tally, tally.closed);
}

void GameRule::SaveSnapshot() const {
    GameInstance* game = Game();
    // The daily run is not resumed: it would overwrite the classic run's snapshot.
    if (!game || game->isDaily) return;
    PlayerSaver::SaveBool(PlayerSaver::CANLOADGAME, true);
    PlayerSaver::SaveInt(PlayerSaver::LASTSCORD, game->Secord);
    PlayerSaver::SaveInt(PlayerSaver::LASTLEVEL, game->Level);
    PlayerSaver::SaveInt(PlayerSaver::LASTBULLNUM, game->BullNum);
    PlayerSaver::SaveInt(PlayerSaver::LASTBOOMTIME, game->CanGetBoomNum);
    PlayerSaver::SaveInt(PlayerSaver::LASTBULLTIME, game->CanGetInfiniteBullNum);
    PlayerSaver::SaveInt(PlayerSaver::LASTLASERTIME, game->CanGetLaserNum);
    PlayerSaver::SaveInt(PlayerSaver::LASTGUNTIME, game->getGunTimes);
    PlayerSaver::SaveInt(PlayerSaver::LASTUSEBULLTIME, game->getBullTimes);
    PlayerSaver::SaveBool(PlayerSaver::CANRELIVE, game->canRelive);
    PlayerSaver::SaveBool(PlayerSaver::LASTRELAXED, game->relaxedRun);
}

// ---- level set-up and flow ----

void GameRule::ShowNextLevelCard(int row) {
    if (!date || row < 0 || static_cast<size_t>(row) >= date->stagetables.size()) {
        // Past the table's end there is no level to go on to; say so rather than read past it.
        engine::Log::Error("{}: Stagetable has no row {} for the next level", DateManager::ResourcePath, row);
        return;
    }
    if (UI) UI->NextLevelAnim(date->stagetables[static_cast<size_t>(row)].getBullet);
}

void GameRule::init() {
    GameInstance* game = Game();
    if (!game) return;
    levelSetUp = true;
    // Saved before this level's bullets are worked out, so the snapshot holds the carried count
    // and not one that already includes the row's getBullet.
    SaveSnapshot();
    if (UI) UI->ShowMainLeveUi();
    const int level = game->Level;
    if (!date || level < 0 || static_cast<size_t>(level) >= date->stagetables.size()) {
        engine::Log::Error("{}: Stagetable has no row {}; the level cannot start", DateManager::ResourcePath,
                           level);
        return;
    }
    const Stagetable& row = date->stagetables[static_cast<size_t>(level)];
    // Level counts from 0, so 19 is the twentieth level. The saved flag lets the unlock message
    // appear only the first time.
    if (level == 19 && !PlayerSaver::GetBool(PlayerSaver::CAN_CHALLENGE, false)) {
        PlayerSaver::SaveBool(PlayerSaver::CAN_CHALLENGE, true);
        if (UI) UI->UnlockChallenge();
    }
    // A negative originalBullet marks a level without a bullet limit. It is remembered because
    // StopInfiniteBull must then go back to -1 and not to a number.
    unlimitedRow = row.originalBullet < 0;
    lastHitCounted = false;
    if (unlimitedRow) {
        BullNum = -1;
        if (UI) UI->SetBullText(BullNum);
    } else {
        // Shoot raises canShowGunExpired when the prize gun is used up, but the gun is exchanged
        // only here, at the start of a level with counted bullets. Clearing the flag keeps the
        // message from coming back on each level.
        if (!game->isSpecialGun && canShowGunExpired) {
            canShowGunExpired = false;
            if (control) control->ReloadGun();
            if (UI) UI->GunExpiredPop();
        }
        // Carried bullets, the row's grant and the bonus are added: 7 left over, 10 from the row
        // and a bonus of 5 make 22.
        const int bullets = game->BullNum + row.getBullet + game->bonusBull;
        if (game->isInfinite) {
            // While infinite bullets run, the real number is put aside in the game state and
            // BullNum shows -1; StopInfiniteBull brings the number back.
            game->BullNum = bullets;
            BullNum = -1;
            if (UI) UI->ShowBullSlider(true);
        } else {
            BullNum = bullets;
            if (UI) UI->ShowBullSlider(false);
        }
    }
    if (!game->isSpecialGun) game->useHandGunTimes += 1;
    if (UI) {
        UI->SetBoomNum();
        UI->SetInfiniteBullNum();
        UI->SetLaserNum();
        UI->SetBullText(BullNum);
    }
    if (roulette) {
        roulette->InitGameStart(level);
        // The count is taken after the wheel has been filled, since BottleNum reaching zero is
        // what ends the level.
        BottleNum = roulette->TargetCount();
        SpecialAllButtleNum = roulette->TargetCount();
    }
    Report();
    // Progress is reported counting from 1, so level index 0 goes out as 1.
    GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::Level, level + 1));
}

void GameRule::NextLevel() {
    GameInstance* game = Game();
    if (!game) return;
    MissBottleNum = SpecialBowiNum = SpecialScord = SpecialContinuou = SpecialBottleNum = SpecialTagScord = 0;
    if (roulette) {
        roulette->HappyLevel = false;
        // Leftover pieces go before the new ones are placed, or they would be counted among them.
        roulette->CleanAllChild();
    }
    // A special level follows the level just cleared and does not raise Level, so the run goes on
    // from the same index afterwards.
    if (isSpaiclLevel) {
        initSpaicLevel();
    } else {
        game->Level += 1;
        // Only a positive count is carried over. The -1 of an unlimited level is a mark and would
        // spoil the sum in init.
        if (BullNum > 0) game->BullNum = BullNum;
        init();
    }
    // A negative level is lifted to 0 before the cast, which would otherwise turn it into a huge
    // index.
    const size_t level = static_cast<size_t>(std::max(game->Level, 0));
    // A row with a non-zero line takes the laser off the gun, unless a prize gun is held.
    if (!game->isSpecialGun && date && level < date->stagetables.size() &&
        date->stagetables[level].line != 0 && control && control->gunShoot)
        control->gunShoot->DissMissLaser();
    // Play opens after the wheels are filled, because the end checks act on this flag and an empty
    // wheel would look like a cleared level.
    isGameing = true;
    GameEvents::DispatchEvent(Events::GameStartEvent());
}

void GameRule::StopWheels() {
    if (!roulette) return;
    roulette->GameIsStart = false;
    if (Roulette* small = SmallWheel(*roulette)) small->GameIsStart = false;
}

void GameRule::ToNextLevel() {
    GameInstance* game = Game();
    if (!game) return;
    isGameing = false;
    lost = false;  // a relived level that is cleared after all
    // Unlike in NextLevel a count of 0 is stored too, so a level cleared with the last bullet
    // carries nothing over; -1 is still kept out.
    if (BullNum >= 0) game->BullNum = BullNum;
    const int level = game->Level;
    levelsCleared += 1;
    // Every fifth level is followed by a special one: level index 4 gives (4 + 1) / 5 - 1 = row 0,
    // and index 9 gives row 1. The last condition stops a special level from leading to itself, as
    // Level is still the same when it ends.
    const bool specialDue = level != 0 && (level + 1) % 5 == 0 && !isSpaiclLevel;
    const int index = (level + 1) / 5 - 1;
    const Specialstagetable* special =
        specialDue && date && static_cast<size_t>(index) < date->specialstables.size()
            ? &date->specialstables[static_cast<size_t>(index)]
            : nullptr;
    // A special level that cannot be shown would leave the run waiting for ever: the data
    // error is logged and the next normal level follows.
    if (specialDue && !special)
        engine::Log::Error(
            "{}: Specialstagetable has no row {} for the special level after level {}; the next "
            "level follows",
            DateManager::ResourcePath, index, level + 1);
    // The type also indexes specialLevels below, so a value outside 0 to 2 must be turned away
    // before it gets there.
    if (special && (special->type < 0 || special->type > 2)) {
        engine::Log::Error(
            "{}: Specialstagetable row {} has the unknown type {} (0 to 2); the next level follows",
            DateManager::ResourcePath, index, special->type);
        special = nullptr;
    }
    if (special) {
        isSpaiclLevel = true;
        const int kind = special->type;
        specialLevels[static_cast<size_t>(kind)] += 1;
        switch (kind) {
            case 0:
                if (UI) UI->ShowSpecialAnim(0);
                // This kind brings its own 120 bullets, kept apart from BullNum, so the normal
                // supply is not spent on it. The other two kinds set -1 here.
                SpecialBullnum = 120;
                if (UI) UI->SetSpecialBullNum(SpecialBullnum);
                if (roulette) roulette->MoveToTopAnim();
                break;
            case 1:
                SpecialBullnum = -1;
                if (UI) UI->ShowSpecialAnim(1);
                if (UI) UI->SetCrazyScord(game->Secord);
                break;
            case 2:
                if (UI) UI->ShowSpecialAnim(2);
                SpecialBullnum = -1;
                if (UI) UI->SetDoubleGunScord(game->Secord);
                if (roulette) roulette->MoveToTopAnim();
                break;
            default:
                break;
        }
    } else if (isSpaiclLevel) {
        // A special level that was cleared goes to its score and not to the next level's card.
        StopWheels();
        if (UI) UI->ShowScoreAnim();
        // Every piece of the special level is gone (a timer or three misses end it otherwise).
        const size_t index = static_cast<size_t>((level + 1) / 5 - 1);
        if (date && index < date->specialstables.size()) {
            // Level has not moved since the special level began, so the same row still tells its
            // kind. A double-gun level, kind 2, reports no progress here.
            const int kind = date->specialstables[index].type;
            if (kind == 0)
                GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::ThrowCleared, 1));
            if (kind == 1)
                GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::CrazyCleared, 1));
        }
    } else if (UI && UI->IsGiftOpen()) {
        // The card would cover an open gift, so only a note is left that it is still to come.
        WaitPopClose = true;
    } else {
        ShowNextLevelCard(level + 1);
    }
    // A speed prop still running ends with the level, so the wheels do not carry it into the next
    // one.
    ResetProp();
    if (roulette) roulette->CleanAllChild();
    StopWheels();
    // Sent after a cleared level as well as after a lost one, so listeners must read it as the end
    // of play and not as a defeat.
    GameEvents::DispatchEvent(Events::GameOverEvent());
    isGameOver = false;
    // Index 499 is the five hundredth level.
    if (level == 499 && UI) UI->GameComplete();
    Report();
    GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::LevelsCleared, 1));
}

bool GameRule::IsBottleEmpty() {
    if (BottleNum >= 0) return BottleNum == 0;
    // A double-gun level counts down from -1 by design: its targets never run out.
    if (!(Game() && Game()->isDoubleGunGame && roulette && roulette->HappyLevel))
        engine::Log::Error("error happen, there is already no targets");
    return false;
}

bool GameRule::IsBullEmpty() {
    // Running out of bullets does not end a special level by this path; Shoot stops it with its
    // own event. The call only refreshes the number on the HUD.
    if (isSpaiclLevel) {
        if (UI) UI->SetSpecialBullNum(SpecialBullnum);
        return false;
    }
    if (UI) UI->SetBullText(BullNum);
    return BullNum == 0;
}

bool GameRule::CheckIsGameOver() {
    // Bottles are tested before bullets, so the last bullet breaking the last bottle clears the
    // level and does not lose it.
    if (IsBottleEmpty() && isGameing) {
        ToNextLevel();
        return true;
    }
    if (isGameOver || (IsBullEmpty() && isGameing)) {
        // A lost level is lost once: later end checks of the same volley find play stopped.
        if (!isGameing) return true;
        // A bullet still flying may yet break the last bottle; Update looks again.
        if (BulletsInFlight()) return false;
        // Both flags must be set before Report, which writes "gameOver" only when lost is true and
        // play has stopped. Stopping play also keeps a later check from counting the loss again.
        isGameing = false;
        lost = true;
        if (UI) UI->ShowGameOverUI();
        gameOvers += 1;
        GameEvents::DispatchEvent(Events::GameOverEvent());
        Report();
        return true;
    }
    return false;
}

void GameRule::GameOver() {
    if (UI) UI->ShowGameOverUI();
}

void GameRule::initSpaicLevel() {
    doubleGunTargets = 0;
    if (roulette) {
        // For the levels that lead here this is the same row ToNextLevel chose: with Level at 9, 9
        // / 5 is 1 and (9 + 1) / 5 - 1 is 1.
        roulette->initSpactiLevel((Game() ? Game()->Level : 0) / 5);
        BottleNum = roulette->TargetCount();
        SpecialAllButtleNum = roulette->TargetCount();
    }
    SpecialContinuou = SpecialScord = SpecialTagScord = 0;
    lastHitCounted = false;
    if (UI) UI->SetSpecialBullNum(SpecialBullnum);
}

void GameRule::StartHapplyLevel() {
    if (!roulette) return;
    if (Game() && Game()->isDoubleGunGame)
        roulette->SetDoubleGunTag();
    else
        roulette->ThrowBottle();
}

void GameRule::InitDoubleGun() {
    if (UI) UI->ShowDoubleGunButtons();
    if (!control) return;
    // A hand without a marker object is placed at the origin.
    const engine::Vec3 left = leftGunPositon ? leftGunPositon->transform().Position() : engine::Vec3{};
    const engine::Vec3 right = rightGunPositon ? rightGunPositon->transform().Position() : engine::Vec3{};
    control->CreatDoubleGun(left, right);
}

void GameRule::Shoot(const Events::ShotEvent&) {
    Shoot();
}

void GameRule::Shoot() {
    // The shot starts as not having hit. Hits reported later mark it, and without that mark the
    // combo does not grow.
    combo.NewShot();
    GameInstance* game = Game();
    if (isSpaiclLevel) {
        // CountSpecial returning true stops both wheels and announces the stop; the level's result
        // is left to those who hear the event.
        if (shot.CountSpecial()) {
            StopWheels();
            GameEvents::DispatchEvent(Events::GameStopEvent());
        }
    } else if (game && !game->isInfinite) {
        // Prize shots are counted only while the prize gun is held. When they are used up, the gun
        // stays in hand for now and canShowGunExpired leaves the exchange to the next init.
        if (game->isSpecialGun && shot.CountPrizeShot()) {
            canShowGunExpired = true;
            game->isSpecialGun = false;
            if (UI) UI->SetBullText(BullNum);
        }
        // A prize-gun shot also takes a normal bullet, since this runs for both kinds of gun.
        shot.CountBullet();
        game->keepContinueNum = 0;
        if (shot.Low() && UI) UI->BullAnim();
    } else {
        // Reached while infinite bullets run, or when there is no game state to count against.
        shot.CountFree();
    }
    if (UI) {
        UI->SetBullText(BullNum);
        UI->SetSpecialBullNum(SpecialBullnum);
    }
    GameEvents::DispatchEvent(Events::GunShootEvent());
    Report();
}

// ---- scoring and combos ----

void GameRule::isShootOnBottle() {
    // Must come before the hit's score is added, because a combo step is refused for a shot that
    // has not hit.
    combo.Hit();
}

void GameRule::AddSecord(int s) {
    // isBreakOneBottle has already scored the last bottle of this level, so the report that
    // follows is swallowed once and the flag is cleared.
    if (lastHitCounted && s == HitCodes::Break) {
        lastHitCounted = false;
        return;
    }
    GameInstance* game = Game();
    if (s >= HitCodes::Break) hits += 1;
    if (isSpaiclLevel) {
        if (s == HitCodes::Crack) {
            SpecialBowiNum += 1;
            AddSpecialContinuouNum();
        } else if (s == HitCodes::Break) {
            SpecialBottleNum += 1;
        }
        // A report of 2 adds 20. The sum stays in SpecialScord, and the HUD shows it on top of the
        // run's score, which is not changed here.
        SpecialScord += 10 * s;
        if (UI) UI->SetCrazyScord(SpecialScord + (game ? game->Secord : 0));
    } else {
        // The combo grows before it is added to the score, so a hit is worth its place in the row:
        // three shots that each score once from an empty combo add 1 + 2 + 3 = 6.
        if (s >= HitCodes::Break) AddContinuouNum();
        if (game) {
            game->Secord += ContinuouNum;
            if (UI) UI->SetSecord(game->Secord);
        }
    }
    Report();
}

void GameRule::AddContinuouNum() {
    // A refused step ends here, so neither the HUD nor the combo progress hears of a combo that
    // did not grow.
    if (!combo.Step()) return;
    if (UI) UI->SetContinuouNum(ContinuouNum);
    GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::Combo, ContinuouNum));
}

void GameRule::AddSpecialContinuouNum() {
    if (combo.StepSpecial() && UI) UI->SetSpecicalContinuouNum(SpecialContinuou);
}

void GameRule::resetCountinuo(const Events::MissEvent&) {
    GameInstance* game = Game();
    // A combo of at least 20 is put aside so that ReportContinue can give it back, but only if
    // CanContinueNum is at most 2 and a rewarded video is ready. A combo of 19 is simply lost.
    // This has to happen before Break, which sets the combo to zero.
    if (game && ContinuouNum >= 20 && game->CanContinueNum <= 2 && PlexaCallAndroid::instance &&
        PlexaCallAndroid::instance->isRewardVideoAdLoaded())
        game->LastContinueNum = ContinuouNum;
    combo.Break();
    Report();
}

void GameRule::ReportContinue() {
    // Restores the combo that resetCountinuo put aside when the miss came.
    if (Game()) ContinuouNum = Game()->LastContinueNum;
}

void GameRule::isBreakOneBottle(const Events::BottleBreakEvent& e) {
    // Lowered before anything else, as the end checks and the bomb's count of breaks both read it.
    BottleNum -= 1;
    if (!roulette || !roulette->HappyLevel) {
        // The crazy wheel's bonus is worked out as the level ends: the last bottle's hit
        // must be in it, though its own report comes after this break.
        if (isSpaiclLevel && isGameing && BottleNum == 0) {
            AddSecord(HitCodes::Break);
            lastHitCounted = true;
        }
        CheckIsGameOver();
        return;
    }
    if (!e.isHit) {
        MissBottleNum += 1;
        if (UI) UI->HappyLevelMissBottle(MissBottleNum);
    }
    CheckIsGameOver();
    const bool doubleGun = Game() && Game()->isDoubleGunGame;
    // Three pieces gone without a hit end a throwing level: no new bottle is thrown, and the score
    // comes after a short delay. Double-gun levels have no such limit.
    if (MissBottleNum == 3 && !doubleGun) {
        Invoke("MissSpecialLevelGameOver", MissEndDelay);
        return;
    }
    // The check above may just have ended the level, and then no further piece may be put out.
    if (!isGameing) return;
    if (doubleGun) {
        // A new target replaces the broken one at once, which is why BottleNum may run below zero
        // in this kind of level.
        roulette->SetDoubleGunTag();
        SpecialBottleNum += 1;
        SpecialTagScord += e.SpeccialNum;
        GameEvents::DispatchEvent(
            Events::ProgressEvent(Events::ProgressEvent::DoubleGunTargets, ++doubleGunTargets));
    } else {
        roulette->ThrowBottle();
    }
}

void GameRule::MissSpecialLevelGameOver() {
    // The cracks counted so far are dropped before the score is shown, so ending by misses
    // forfeits them.
    SpecialBowiNum = 0;
    if (UI) UI->ShowScoreAnim();
    StopWheels();
}

void GameRule::SetBowiBeforeBullNum() {
    // Called through the wheel's beforeBowi event, to keep the special bullet count as it stood at
    // that moment.
    BeforeBowiNum = SpecialBullnum;
}

void GameRule::BreakBowi() {
    if (roulette) roulette->BowiBreak();
}

void GameRule::HitDoubleGunTag(const Events::LifeEvent& e) {
    // A target without life shows an empty bar rather than a division by zero.
    if (UI) UI->DoubleGunLifeSlider(e.life != 0 ? e.havelife / e.life : 0);
    // Each life report is worth 10, but the HUD's score is refreshed only when hitLife is not
    // zero.
    SpecialScord += 10;
    if (e.hitLife != 0 && UI) UI->SetDoubleGunScord((Game() ? Game()->Secord : 0) + SpecialScord);
    if (UI) UI->SetHitLife(e.hitLife);
}

// ---- props, gifts and guns ----

void GameRule::BoomBottles(const Events::BoomEvent&) {
    if (!roulette) return;
    props.Used();
    // The pieces of both wheels are listed before the first hit, because a hit can remove a piece
    // from the children being walked through.
    std::vector<Target*> pieces;
    auto collect = [&pieces](engine::GameObject* wheel) {
        if (!wheel) return;
        for (auto& child : wheel->Children())
            if (!child->IsDestroying())
                if (auto* t = child->GetComponent<Target>()) pieces.push_back(t);
    };
    collect(&roulette->gameObject());
    collect(roulette->RouletteSmall.Get());
    // Breaks lower BottleNum while the hits run, so the difference is the bomb's share: 9 before
    // and 4 after reports 5. A piece that was hit but did not break is left out.
    const int before = BottleNum;
    for (Target* t : pieces) t->HitOn();
    Report();
    GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::BoomBreaks, before - BottleNum));
}

void GameRule::RunProp(const Events::PropEvent& e) {
    if (!roulette) return;
    if (e.type == Events::PropEvent::FAST) {
        roulette->PropFast();
        if (UI) UI->CreatCrazy();
    } else if (e.type == Events::PropEvent::SLOW) {
        roulette->PropSlow();
        if (UI) UI->CreatFreeze();
    } else {
        // An unknown type leaves before the prop is counted as used and before a reset is planned.
        return;
    }
    props.Used();
    Invoke("ResetProp", PropSeconds);
    Report();
}

void GameRule::ResetProp() {
    if (UI) UI->ResetProp();
    if (roulette) roulette->ResetProp();
}

void GameRule::SetUnuseButtle() {
    GameInstance* game = Game();
    if (!game) return;
    props.Used();
    // Started again while it runs, or on an unlimited level, the real count is already
    // kept (or there is none): -1 must not replace it.
    if (!game->isInfinite && BullNum >= 0) game->BullNum = BullNum;
    // Written only after the real count has been put aside, since StopInfiniteBull reads it from
    // the game state.
    BullNum = -1;
    game->isInfinite = true;
    if (UI) UI->SetBullText(BullNum);
    Report();
}

void GameRule::StopInfiniteBull() {
    GameInstance* game = Game();
    if (!game) return;
    game->isInfinite = false;
    // An unlimited level goes back to -1. Any other gets the count kept in the game state: 12
    // bullets put aside come back as 12, whatever was fired in between.
    BullNum = unlimitedRow ? -1 : game->BullNum;
    if (UI) UI->SetBullText(BullNum);
}

void GameRule::UseLaser() {
    props.Used();
    PlaySound("Sound/UseLaser");
    if (control && control->gunShoot) control->gunShoot->ShowLaserLine();
    Report();
}

int GameRule::ChooseRandom(const std::vector<float>& probs) {
    float sum = 0;
    for (float p : probs) sum += p;
    // The weights need not add up to 1 or 100, because the draw is scaled by their sum. With
    // weights 50, 30 and 20 and a draw of 0.6, t is 60; the first entry leaves 10, which is below
    // 30, so index 1 is returned.
    float t = sum * engine::Random::Value();
    for (size_t i = 0; i < probs.size(); ++i) {
        if (t < probs[i]) return static_cast<int>(i);
        t -= probs[i];
    }
    // Rounding can leave t just past the last weight, and then the last entry is taken. An empty
    // list gives -1.
    return static_cast<int>(probs.size()) - 1;
}

void GameRule::SetGift() {
    PlaySound("Sound/OpenBox");
    GameInstance* game = Game();
    if (!game || !date) return;
    const int level = game->Level;
    if (level < 0 || static_cast<size_t>(level) >= date->stagetables.size()) {
        engine::Log::Error("{}: Stagetable has no row {}; the gift box stays shut", DateManager::ResourcePath,
                           level);
        return;
    }
    BoxCell box;
    // The cell is parsed only when the box is opened, so a bad cell costs the player this gift and
    // not the run.
    try {
        box = ParseBoxCell(date->stagetables[static_cast<size_t>(level)].box);
    } catch (const engine::DataError& e) {
        engine::Log::Error("{}: Stagetable row {}, box: {}; the gift box stays shut",
                           DateManager::ResourcePath, level, e.what());
        return;
    }
    const int r = ChooseRandom({box.weights.begin(), box.weights.end()});
    // The second and third weights both lead to a gun, while the first leads to a prop.
    if (r == 1 || r == 2) {
        GetGun();
    } else if (r == 0 && UI) {
        // A draw of 1 gives the bomb and 2 the laser; any other result falls to the default.
        switch (engine::Random::Range(0, 3)) {
            case 1:
                UI->ShowBombUI();
                break;
            case 2:
                UI->ShowLaserUI();
                break;
            default:
                UI->ShowUnUseButtle();
                break;
        }
    }
}

void GameRule::GetGun() {
    GameInstance* game = Game();
    if (!game || !date) return;
    const int level = game->Level;
    if (level < 0 || static_cast<size_t>(level) >= date->stagetables.size()) {
        engine::Log::Error("{}: Stagetable has no row {}; no gun is offered", DateManager::ResourcePath,
                           level);
        return;
    }
    GunRateCell rates;
    try {
        rates = ParseGunRateCell(date->stagetables[static_cast<size_t>(level)].gunRate);
    } catch (const engine::DataError& e) {
        engine::Log::Error("{}: Stagetable row {}, gunRate: {}; no gun is offered", DateManager::ResourcePath,
                           level, e.what());
        return;
    }
    // The gun state changes only after the rates were read, so a bad cell leaves the present gun
    // and its shot count alone.
    game->isSpecialGun = true;
    game->SpecialGunTimes = 0;
    const int g = ChooseRandom({rates.weights.begin(), rates.weights.end()});
    if (UI) UI->GunType(g);
}

void GameRule::SetGun(GunBase* gun) {
    if (!gun) return;
    PlaySound("Sound/changeGun");
    if (Game()) Game()->useHandGunTimes = 0;
    // Read from the offered gun itself, before the controller puts its copy into the player's
    // hand.
    SpeicaGunlBull = gun->BullNum;
    if (control) control->SetGun(gun);
}

void GameRule::getTestGun() {
    if (UI) UI->GunType(testGuntype);
    // Steps through the kinds 0 to 6 and then starts again at 0, one for each call.
    testGuntype = testGuntype >= 6 ? 0 : testGuntype + 1;
}

void GameRule::AddBull(int num) {
    BullNum += num;
    if (UI) UI->SetBullText(BullNum);
}

void GameRule::AddBullet() {
    if (UI) UI->SetBullText(BullNum);
}

void GameRule::ShowUnuseButtle() {
    if (UI) UI->ShowUnUseButtle();
}
void GameRule::ShowBombUI() {
    if (UI) UI->ShowBombUI();
}
void GameRule::ShowLaserUI() {
    if (UI) UI->ShowLaserUI();
}
void GameRule::GetChallenge() {
    if (UI) UI->ShowChallenge();
}

// ---- figures ----

PlayTally& GameRule::Tally() {
    // Without a game state the figures stay in the rule itself and end with it; otherwise they are
    // shared by all the runs of the session.
    return Game() ? Game()->tally : ownTally;
}

PlayTally::Counts GameRule::Counts() const {
    // Holds this rule's figures alone; totals over earlier runs are formed by adding them to
    // tally.closed.
    PlayTally::Counts c;
    c.shots = shot.shots;
    c.hits = hits;
    c.misses = combo.breaks;
    c.levelsCleared = levelsCleared;
    c.bestCombo = combo.best;
    c.gameOvers = gameOvers;
    c.propsUsed = props.used;
    c.specialLevels = specialLevels;
    return c;
}

void GameRule::Report() {
    GameInstance* game = Game();
    PlayTally& tally = Tally();
    // The run is remembered by its index and not by a pointer, because adding later runs can move
    // the vector's elements.
    if (runIndex < 0) {
        runIndex = static_cast<int>(tally.runs.size());
        tally.runs.emplace_back();
    }
    PlayTally::Run& run = tally.runs[static_cast<size_t>(runIndex)];
    run.level = (game ? game->Level : 0) + 1;
    run.score = game ? game->Secord : 0;
    run.relaxed = game && game->relaxedRun;
    // "menu" is final, but "gameOver" is not: a lost level that is played on goes back to
    // "playing".
    if (run.ended != "menu") run.ended = lost && !isGameing ? "gameOver" : "playing";
    // The sum is made in a local copy. Report runs many times in a level, and adding to
    // tally.closed itself would count the same shots again on each call.
    PlayTally::Counts all = tally.closed;
    all += Counts();
    Publish(tally, all);
}

void GameRule::Publish(const PlayTally& tally, const PlayTally::Counts& all) {
    nlohmann::json runs = nlohmann::json::array();
    for (const PlayTally::Run& r : tally.runs)
        runs.push_back({{"level", r.level}, {"score", r.score}, {"ended", r.ended}, {"relaxed", r.relaxed}});
    // Without a single run the default values are published.
    const PlayTally::Run last = tally.runs.empty() ? PlayTally::Run{} : tally.runs.back();
    engine::RunReport::Set("mode", "classic");
    engine::RunReport::Set("level", last.level);
    engine::RunReport::Set("score", last.score);
    engine::RunReport::Set("relaxed", last.relaxed);
    // The current score can be above the stored best one while the run goes on, so the larger of
    // the two is given.
    engine::RunReport::Set("bestScore", std::max(PlayerSaver::GetInt(PlayerSaver::BESTSCORD), last.score));
    engine::RunReport::Set("shots", all.shots);
    engine::RunReport::Set("hits", all.hits);
    engine::RunReport::Set("misses", all.misses);
    engine::RunReport::Set("levelsCleared", all.levelsCleared);
    engine::RunReport::Set("bestCombo", all.bestCombo);
    engine::RunReport::Set("gameOvers", all.gameOvers);
    engine::RunReport::Set("propsUsed", all.propsUsed);
    engine::RunReport::Set("specialLevels", {{"throw", all.specialLevels[0]},
                                             {"crazy", all.specialLevels[1]},
                                             {"doubleGun", all.specialLevels[2]}});
    engine::RunReport::Set("runs", std::move(runs));
}

// The two counters are registered through the shot member that holds them. The names are plain
// strings, so a method started by name with Invoke, such as ResetProp, has to keep the same
// spelling here and there.
ZAN_REGISTER_COMPONENT(GameRule) {
    type.template Base<ShotRule>();
    type.Field("BullNum", &GameRule::shot, &ShotCounter::BullNum);
    type.Field("roulette", &GameRule::roulette);
    type.Field("control", &GameRule::control);
    type.Field("canvasPath", &GameRule::canvasPath);
    type.Field("SpecialBullnum", &GameRule::shot, &ShotCounter::SpecialBullnum);
    type.Field("leftGunPositon", &GameRule::leftGunPositon);
    type.Field("rightGunPositon", &GameRule::rightGunPositon);
    type.Method("init", &GameRule::init);
    type.Method("NextLevel", &GameRule::NextLevel);
    type.Method("ToNextLevel", &GameRule::ToNextLevel);
    type.Method("GameOver", &GameRule::GameOver);
    type.Method("InitDoubleGun", &GameRule::InitDoubleGun);
    type.Method("StartHapplyLevel", &GameRule::StartHapplyLevel);
    type.Method("MissSpecialLevelGameOver", &GameRule::MissSpecialLevelGameOver);
    type.Method("ResetProp", &GameRule::ResetProp);
    type.Method("BreakBowi", &GameRule::BreakBowi);
    type.Method("SetUnuseButtle", &GameRule::SetUnuseButtle);
    type.Method("StopInfiniteBull", &GameRule::StopInfiniteBull);
    type.Method("UseLaser", &GameRule::UseLaser);
    type.Method("SetGift", &GameRule::SetGift);
    type.Method("GetGun", &GameRule::GetGun);
    type.Method("getTestGun", &GameRule::getTestGun);
    type.Method("ReportContinue", &GameRule::ReportContinue);
    type.Method("AddBull", &GameRule::AddBull);
    type.Method("AddBullet", &GameRule::AddBullet);
}

}  // namespace zantrope
