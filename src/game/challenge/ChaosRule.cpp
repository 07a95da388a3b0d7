/*
 * Plays Chaos as two running counts, bullets and bottles. initDate copies the table row and must
 * run before initBottle and initUI, which read its cells and the bullet count. During play Shoot
 * lowers the bullets and BottleBreak the bottles, while each hit or break event leads to
 * CheckIsGameOver. That check calls GameWin when no bottle is left and dispatches GameOverEvent,
 * which GameOver handles, when the bullets are gone.
 */
#include "game/challenge/ChaosRule.h"

#include "engine/base/Log.h"
#include "game/arena/BigRouttle.h"
#include "game/arena/SmallRouttle.h"
#include "game/challenge/ChallengeCells.h"
#include "game/challenge/ModeParts.h"
#include "game/state/Event.h"
#include "game/state/Names.h"
#include "game/ui/challenge/ChaosUI.h"

namespace zantrope {

ChaosRule::ChaosRule(const ChaosRule& other) : BaseRule(other) {}

// Unregisters the handlers before the object goes, so no event is sent to a destroyed rule. The
// listening flag makes this a no-op if it was already done.
ChaosRule::~ChaosRule() {
    DestoryLisetner();
}

void ChaosRule::initDate() {
    const Specalmode5* row = date ? date->FindSpecalmode5(ruleid) : nullptr;
    if (!row) throw engine::DataError(fmt::format("Specalmode5 has no row with ID {}", ruleid));
    specalmode = *row;
    BullNum = specalmode.bulls;
}

void ChaosRule::initRouttle() {
    if (!roulette) return;
    // Hidden while it is being filled; GameStart shows it again.
    roulette->gameObject().SetActive(false);
    // Bullets pass the big wheel itself and hit only its bottles (and the small wheel).
    roulette->SetColliderTrigger(true);
}

void ChaosRule::initBottle() {
    SpeedCell speed;
    try {
        // The result is dropped: the call is there to throw on a malformed cell before either
        // wheel has been changed. The wheels take the raw text of their group further down.
        ParseChaosTagsCell(specalmode.tags);  // both groups, each a well-formed list
        speed = ParseSpeedCell(specalmode.speed, true);
    } catch (const engine::DataError& e) {
        throw engine::DataError(fmt::format("Specalmode5 row {}: {}", ruleid, e.what()));
    }
    const std::string& tags = specalmode.tags;
    const size_t bar = tags.find('|');
    const std::string bigGroup = tags.substr(0, bar), smallGroup = tags.substr(bar + 1);
    try {
        if (roulette) {
            roulette->SetNormalBottles(bigGroup);
            ModeParts::SetTurning(*roulette, speed.big);
        }
        if (smallRouttle) {
            smallRouttle->SetNormalBottles(smallGroup, 2);
            ModeParts::SetTurning(*smallRouttle, speed.small);
        }
    } catch (const engine::DataError& e) {
        throw engine::DataError(fmt::format("Specalmode5 row {}, tags: {}", ruleid, e.what()));
    }
    // Has to follow the filling above, since it counts what the wheels hold and not what the tags
    // list.
    BottleNum = ModeParts::Children(roulette.Get()) + ModeParts::Children(smallRouttle.Get());
}

void ChaosRule::initUI() {
    ui = ModeParts::MakeHud<ChaosUI>(HudPath, "ChaosUI", UIParent.Get());
    ui->gameRule = this;
    ui->SetBullNum(BullNum);
}

void ChaosRule::InitLisenter() {
    // Repeated calls register once, so a single break cannot be counted twice.
    if (listening) return;
    listening = true;
    ModeParts::ListenToPlay(this, true);
}

void ChaosRule::DestoryLisetner() {
    if (!listening) return;
    listening = false;
    ModeParts::ListenToPlay(this, false);
}

void ChaosRule::GameStart() {
    // The casts give both pointers the common type that the braced list needs.
    for (BaseRouttle* wheel :
         {static_cast<BaseRouttle*>(roulette.Get()), static_cast<BaseRouttle*>(smallRouttle.Get())}) {
        if (!wheel) continue;
        wheel->gameObject().SetActive(true);
        wheel->CanRote = true;
    }
    GameEvents::DispatchEvent(Events::GameStartEvent());
}

void ChaosRule::Shoot() {
    // Only counts. Firing the last bullet takes 1 to 0 without ending the attempt, so that bullet
    // can still break the last bottle and win.
    BullNum -= 1;
    if (ui) ui->SetBullNum(BullNum);
}

void ChaosRule::CheckIsGameOver() {
    // The win comes first: when the last bullet breaks the last bottle, both tests hold and
    // GameWin runs before GameOverEvent is dispatched.
    if (IsBottleEmpty()) GameWin();
    if (IsBulletEmpty()) GameEvents::DispatchEvent(Events::GameOverEvent());
}

bool ChaosRule::IsBottleEmpty() const {
    if (BottleNum < 0) {
        engine::Log::Error("error happen, there is already no targets");
        return false;
    }
    return BottleNum == 0;
}

bool ChaosRule::IsBulletEmpty() const {
    // Two shots fired with one bullet left give -1, which still counts as empty, so the next hit
    // or break ends the attempt.
    if (BullNum < 0) {
        // Firing is never blocked, so shots past the last one are a player's choice, not a fault.
        engine::Log::Info("error happen, there is already no targets");
        return true;
    }
    return BullNum == 0;
}

void ChaosRule::targetHit(const Events::HitTargetEvent& e) {
    // Hitting the bare wheel skips this call but is still judged below, so a miss with the last
    // bullet loses.
    if (e.score != HitCodes::Wheel) isShootOnBottle(e.type);
    CheckIsGameOver();
}

void ChaosRule::BottleBreak(const Events::BottleBreakEvent&) {
    // Lowered before the check, so the break that takes 1 to 0 wins at once.
    BottleNum -= 1;
    CheckIsGameOver();
}

void ChaosRule::GameWin() {
    WinAttempt(ui.Get());
}

void ChaosRule::GameOver(const Events::GameOverEvent&) {
    LoseAttempt(ui.Get());
}

// Chaos has no wrong bottle, so the kind that was hit does not matter.
void ChaosRule::isShootOnBottle(int) {}
void ChaosRule::InitLevel(int) {}

void ChaosRule::ThrowBottle() {
    NotImplemented("ThrowBottle");
}

void ChaosRule::GetGift() {
    NotImplemented("GetGift");
}

ZAN_REGISTER_COMPONENT(ChaosRule) {
    type.template Base<BaseRule>();
}

}  // namespace zantrope
