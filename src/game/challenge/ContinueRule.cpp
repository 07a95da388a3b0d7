/*
 * Runs a challenge level that is won when the last bottle breaks and lost on the first wheel
 * strike. Set-up has an order: initDate copies the level's row, initRouttle takes routnum from it,
 * and initBottle and GameStart then read routnum. During play a bottle hit raises the combo and a
 * break lowers BottleNum, which is tested for zero after each break. A wheel strike does not end
 * the level directly: it dispatches the game-over event, and the handler subscribed by
 * InitLisenter closes the attempt.
 */
#include "game/challenge/ContinueRule.h"

#include "engine/base/Log.h"
#include "game/arena/BigRouttle.h"
#include "game/arena/SmallRouttle.h"
#include "game/challenge/ChallengeCells.h"
#include "game/challenge/ModeParts.h"
#include "game/state/Event.h"
#include "game/state/Names.h"
#include "game/ui/challenge/ContinueUI.h"

namespace zantrope {

// Only the base part is copied; the row, HUD, combo and listening flag start at their defaults, so
// a copy hears no events until its own InitLisenter runs.
ContinueRule::ContinueRule(const ContinueRule& other) : BaseRule(other) {}

ContinueRule::~ContinueRule() {
    // The subscriptions hold this object, so they must end before it does. The listening flag
    // makes a repeated call do nothing.
    DestoryLisetner();
}

void ContinueRule::initDate() {
    // A null date and a row that is absent both end in the DataError below.
    const Specalmode3* row = date ? date->FindSpecalmode3(ruleid) : nullptr;
    if (!row) throw engine::DataError(fmt::format("Specalmode3 has no row with ID {}", ruleid));
    specalmode = *row;
}

void ContinueRule::initRouttle() {
    routnum = specalmode.rotary;
    if (!roulette) return;
    roulette->gameObject().SetActive(false);
    if (routnum == 2) roulette->SetColliderTrigger(true);
}

void ContinueRule::initBottle() {
    const bool two = routnum == 2;
    PositionsCell tags;
    SpeedCell speed;
    try {
        // Both groups of both cells must be there, whatever the number of wheels.
        tags = ParsePositionsCell(specalmode.tags, true);
        speed = ParseSpeedCell(specalmode.speed, true);
    } catch (const engine::DataError& e) {
        throw engine::DataError(fmt::format("Specalmode3 row {}: {}", ruleid, e.what()));
    }
    if (roulette) {
        roulette->SetChoseHitBottles(tags.big);
        ModeParts::SetTurning(*roulette, speed.big);
    }
    if (two && smallRouttle) {
        smallRouttle->SetChoseHitBottles(tags.small, 2);
        ModeParts::SetTurning(*smallRouttle, speed.small);
    }
    // Counted after both wheels are filled, because this is the number of breaks needed to win: 5
    // bottles on the big wheel and 3 on the small one make the eighth break the winning one.
    BottleNum = ModeParts::Children(roulette.Get()) + ModeParts::Children(smallRouttle.Get());
}

void ContinueRule::initUI() {
    ui = ModeParts::MakeHud<ContinueUI>(HudPath, "ContinueUI", UIParent.Get());
    ui->gameRule = this;
    ui->rule = this;
}

void ContinueRule::InitLisenter() {
    if (listening) return;
    listening = true;
    ModeParts::ListenToPlay(this, true);
}

void ContinueRule::DestoryLisetner() {
    if (!listening) return;
    listening = false;
    ModeParts::ListenToPlay(this, false);
}

void ContinueRule::GameStart() {
    if (roulette) {
        roulette->gameObject().SetActive(true);
        roulette->CanRote = true;
    }
    if (ui) ui->SetContinueText(0);
    if (routnum == 2 && smallRouttle) {
        smallRouttle->CanRote = true;
        smallRouttle->gameObject().SetActive(true);
    }
    GameEvents::DispatchEvent(Events::GameStartEvent());
}

void ContinueRule::isShootOnBottle(int) {
    CountinueNum += 1;
    if (ui) ui->SetContinueText(CountinueNum);
}

void ContinueRule::CheckIsGameOver(bool isHitOut) {
    if (isHitOut)
        GameEvents::DispatchEvent(Events::GameOverEvent());
    else if (IsBottleEmpty())
        GameWin();
}

void ContinueRule::CheckIsGameOver() {
    GameEvents::DispatchEvent(Events::GameOverEvent());
}

bool ContinueRule::IsBottleEmpty() const {
    // A break reported after the count reached zero makes it negative; this is logged and does not
    // count as another win.
    if (BottleNum < 0) {
        engine::Log::Error("error happen, there is already no targets");
        return false;
    }
    return BottleNum == 0;
}

void ContinueRule::targetHit(const Events::HitTargetEvent& e) {
    if (e.score != HitCodes::Wheel)
        isShootOnBottle(e.type);
    else
        CheckIsGameOver(true);
}

void ContinueRule::BottleBreak(const Events::BottleBreakEvent&) {
    // The count must drop before the check, or the last break would still see one bottle left.
    BottleNum -= 1;
    CheckIsGameOver(false);
}

void ContinueRule::GameWin() {
    WinAttempt(ui.Get());
}

void ContinueRule::GameOver(const Events::GameOverEvent&) {
    LoseAttempt(ui.Get(), [this](std::function<void()> over) { ui->DissContinueAnim(std::move(over)); });
}

void ContinueRule::Shoot() {}
void ContinueRule::InitLevel(int) {}

void ContinueRule::ThrowBottle() {
    NotImplemented("ThrowBottle");
}

void ContinueRule::GetGift() {
    NotImplemented("GetGift");
}

ZAN_REGISTER_COMPONENT(ContinueRule) {
    type.template Base<BaseRule>();
}

}  // namespace zantrope
