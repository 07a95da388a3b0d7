/*
 * Runs a challenge level whose single goal is to use up the hits of one fort bottle before time is
 * up. Set-up reads the row first, then fills the wheels, finds the fort bottle and gives it its
 * hit count, and GameStart starts the wheels and the clock. Hit and break events lead to
 * CheckIsGameOver, which looks only at the hits left in HitTag->TargetType; losing comes in
 * through the game-over event. Prop and boom events act on the same wheels, and gifts are handed
 * out in the order of the row's boxRate list.
 */
#include "game/challenge/FortRule.h"

#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/arena/BigRouttle.h"
#include "game/arena/FortTaget.h"
#include "game/arena/SmallRouttle.h"
#include "game/challenge/ChallengeRun.h"
#include "game/challenge/Controller.h"
#include "game/challenge/ModeParts.h"
#include "game/shooting/GunBase.h"
#include "game/state/Event.h"
#include "game/state/GameSound.h"
#include "game/state/Names.h"
#include "game/ui/challenge/FortUI.h"
#include "game/ui/challenge/HeathBarControl.h"

namespace zantrope {
namespace {

// Searches depth first, the object itself before its children, so "first" means first in hierarchy
// order. Returns null when the whole tree has no button.
engine::Button* FirstButton(engine::GameObject& root) {
    if (auto* b = root.GetComponent<engine::Button>()) return b;
    for (auto& child : root.Children())
        if (engine::Button* b = FirstButton(*child)) return b;
    return nullptr;
}

}  // namespace

FortRule::FortRule(const FortRule& other) : BaseRule(other) {}

FortRule::~FortRule() {
    // Ends all five subscriptions, which would otherwise outlive the object they point to; Listen
    // ignores the call when they are already gone.
    DestoryLisetner();
}

void FortRule::initDate() {
    const Specalmode4* row = date ? date->FindSpecalmode4(ruleid) : nullptr;
    if (!row) throw engine::DataError(fmt::format("Specalmode4 has no row with ID {}", ruleid));
    specalmode = *row;
    try {
        // Parsed at set-up, so a malformed gift list stops the level here and not when a gift is
        // opened halfway through play.
        boxRate = ParseBoxRateCell(specalmode.boxRate).gifts;
    } catch (const engine::DataError& e) {
        throw engine::DataError(fmt::format("Specalmode4 row {}, boxRate: {}", ruleid, e.what()));
    }
    routnum = specalmode.position;
}

void FortRule::initRouttle() {
    if (!roulette) return;
    if (routnum == 2) roulette->SetColliderTrigger(true);
    roulette->gameObject().SetActive(false);
}

void FortRule::initBottle() {
    PositionsCell places;
    try {
        places = ParsePositionsCell(specalmode.positionAndItem, true);
    } catch (const engine::DataError& e) {
        throw engine::DataError(fmt::format("Specalmode4 row {}, positionAndItem: {}", ruleid, e.what()));
    }
    // Both lists are laid out whatever the number of wheels.
    if (roulette) roulette->SetChoseHitBottles(places.big, 0);
    if (smallRouttle) smallRouttle->SetChoseHitBottles(places.small, 2);
    // The big wheel is searched before the small one, so a fort bottle on the small wheel wins
    // over one on the big wheel.
    for (BaseRouttle* wheel : {static_cast<BaseRouttle*>(roulette.Get()), static_cast<BaseRouttle*>(smallRouttle.Get())}) {
        if (!wheel) continue;
        for (auto& child : wheel->gameObject().Children())
            if (auto* fort = child->GetComponent<FortTaget>()) HitTag = fort;  // the last one placed
    }
    BottleNum = ModeParts::Children(roulette.Get()) + ModeParts::Children(smallRouttle.Get());
    // Without a fort bottle IsTagetBreak stays false and the level could not be won, so set-up
    // fails instead.
    if (!HitTag)
        throw engine::DataError(fmt::format("Specalmode4 row {}: no fort bottle (kind {}) to bring down", ruleid,
                                            FortKind));
    // TargetType holds the hits still needed, not a kind: the level is won when it reads 0. With
    // hits at 20 both fields start at 20.
    HitTag->TargetType = specalmode.hits;
    HitTag->hitCount = specalmode.hits;
}

void FortRule::initUI() {
    ui = ModeParts::MakeHud<FortUI>(HudPath, "FortUI", UIParent.Get());
    UI = ui.Get();
    ui->gameRule = this;
    // The bar is built for the same number of hits the fort bottle was given in initBottle.
    if (HeathBarControl* bar = ui->heathBar.Get()) bar->CreatHeathBar(specalmode.hits);
    // The infinite-bullet prop has no use in a challenge: its button, the HUD's first, goes.
    if (engine::Button* first = FirstButton(ui->gameObject())) first->gameObject().SetActive(false);
}

void FortRule::Listen(bool on) {
    // Makes repeated calls harmless, so each subscription is made once and ended once.
    if (on == listening) return;
    listening = on;
    ModeParts::ListenToPlay(this, on);
    GameEvents::Subscribe<Events::PropEvent>(on, this, &FortRule::RunProp);
    GameEvents::Subscribe<Events::BoomEvent>(on, this, &FortRule::BoomBottles);
}

void FortRule::InitLisenter() {
    Listen(true);
}

void FortRule::DestoryLisetner() {
    Listen(false);
}

void FortRule::GameStart() {
    if (roulette) {
        roulette->gameObject().SetActive(true);
        roulette->CanRote = true;
    }
    if (routnum == 2 && smallRouttle) {
        smallRouttle->gameObject().SetActive(true);
        smallRouttle->CanRote = true;
    }
    // The clock starts here and not in initUI, so time spent before the start is not taken from
    // the player.
    if (ui) ui->StartOverTime(specalmode.time);
    GameEvents::DispatchEvent(Events::GameStartEvent());
}

void FortRule::isShootOnBottle(int) {
    if (!ui || !ui->heathBar) return;
    // The bar is given the hits that remain, not the size of the blow, or 0 when the fort bottle
    // is gone.
    ui->heathBar->Reduc(HitTag ? HitTag->TargetType : 0);
}

void FortRule::CheckIsGameOver() {
    // This check can only win. A wheel strike also comes here, so unlike in the continue mode it
    // does not lose the level.
    if (IsTagetBreak()) GameWin();
}

bool FortRule::IsTagetBreak() const {
    // A fort bottle that no longer exists gives no win; the reference turning null is not read as
    // zero hits left.
    if (!HitTag) return false;
    if (HitTag->TargetType < 0) {
        engine::Log::Error("error happen, there is already no targets");
        return false;
    }
    return HitTag->TargetType == 0;
}

void FortRule::targetHit(const Events::HitTargetEvent& e) {
    if (e.score != HitCodes::Wheel)
        isShootOnBottle(e.type);
    else
        CheckIsGameOver();
}

void FortRule::BottleBreak(const Events::BottleBreakEvent&) {
    // The count is kept up to date, but winning depends on the fort bottle alone, so other bottles
    // may still be on the wheels.
    BottleNum -= 1;
    CheckIsGameOver();
}

void FortRule::StopGun() {
    if (control && control->gunShoot) control->gunShoot->StopShoot();
}

void FortRule::GameWin() {
    // Play ends once: a further break after the win must not record a second one, and a game-over
    // event that comes after it is turned away by the same test in the handler.
    if (!isGameing) return;
    StopGun();
    isGameing = false;
    if (roulette) roulette->CanRote = false;
    if (ui) ui->StopOverTime();
    ChallengeRun::Win();
    if (ui) ui->ShowGameWin(true);
}

void FortRule::GameOver(const Events::GameOverEvent&) {
    if (!isGameing) return;
    if (GameSound::Instance) GameSound::Instance->PlayOneShot(LossSound);
    // The overload without arguments is BaseRule's, brought into view by the using declaration in
    // the class.
    GameOver();
    StopGun();
    if (roulette) roulette->CanRote = false;
    if (ui) ui->StopOverTime();
    ChallengeRun::Loss();
    if (ui) ui->ShowGameOver();
}

void FortRule::RunProp(const Events::PropEvent& e) {
    // A new prop restarts the wait. With one taken at second 0 and another at second 4, the reset
    // comes at second 14; without this line the first wait would end the second prop at second 10.
    StopCoroutine("WaitResert");
    if (e.type == Events::PropEvent::FAST) {
        if (roulette) roulette->PropFast();
        if (ui) ui->CreatCrazy();
    } else if (e.type == Events::PropEvent::SLOW) {
        if (roulette) roulette->PropSlow();
        if (ui) ui->CreatFreeze();
    }
    StartCoroutine("WaitResert", WaitResert());
}

engine::Routine FortRule::WaitResert() {
    co_await engine::WaitForSeconds(PropSeconds);
    ResetProp();
}

void FortRule::ResetProp() {
    if (roulette) roulette->ResetProp();
    if (ui) ui->ResetProp();
}

void FortRule::BoomBottles(const Events::BoomEvent&) {
    // Every bottle takes one hit, the fort bottle once like the rest; a hit may end a
    // bottle, so the list is taken first.
    std::vector<engine::Ref<Target>> bottles;
    for (BaseRouttle* wheel : {static_cast<BaseRouttle*>(roulette.Get()), static_cast<BaseRouttle*>(smallRouttle.Get())}) {
        if (!wheel) continue;
        for (auto& child : wheel->gameObject().Children())
            if (auto* t = child->GetComponent<Target>(); t && !child->IsDestroying() && t != HitTag.Get())
                bottles.emplace_back(t);
    }
    // Each reference is tested again just before its hit, because an earlier hit may have ended
    // that bottle too. The fort bottle was left out of the list and is hit last.
    for (auto& t : bottles)
        if (t) t->HitOn();
    if (HitTag && !HitTag->IsDestroying()) HitTag->HitOn();
}

void FortRule::GetGift() {
    if (giftNum < 0 || static_cast<size_t>(giftNum) >= boxRate.size()) {
        ++giftNum;  // more gifts than the row lists: the extra one gives nothing
        return;
    }
    // An entry is a pair: type 1 offers the gun given by number, type 0 offers a prop where 3 is
    // bullets, 2 the laser and 1 the bomb. Other values give nothing.
    const FortGift gift = boxRate[static_cast<size_t>(giftNum)];
    if (gift.type == 1) {
        GetGun(gift.number);
    } else if (gift.type == 0 && ui) {
        if (gift.number == 3)
            ui->ShowPropBullUI();
        else if (gift.number == 2)
            ui->ShowLaserUI();
        else if (gift.number == 1)
            ui->ShowBombUI();
    }
    // The entry is used up even when nothing could be shown, so the next gift moves on to the next
    // entry.
    ++giftNum;
}

void FortRule::Shoot() {}

void FortRule::ThrowBottle() {
    NotImplemented("ThrowBottle");
}

void FortRule::InitLevel(int) {
    NotImplemented("InitLevel");
}

ZAN_REGISTER_COMPONENT(FortRule) {
    type.template Base<BaseRule>();
}

}  // namespace zantrope
