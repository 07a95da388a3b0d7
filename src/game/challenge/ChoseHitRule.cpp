/*
 * Plays ChoseHit by keeping, for each goal kind, how many bottles are still to break. initDate
 * must run first, since it fills the row and the goals, and initRouttle must run before
 * initBottle, which reads the wheel count it stores. In play a bottle that breaks is counted by
 * BottleBreak, and the hit report that follows is judged by targetHit. A hit on a kind that is not
 * needed dispatches GameOverEvent; the attempt is won when each goal has reached zero.
 */
#include "game/challenge/ChoseHitRule.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "game/arena/BigRouttle.h"
#include "game/arena/SmallRouttle.h"
#include "game/challenge/ChallengeCells.h"
#include "game/challenge/ModeParts.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/state/Names.h"
#include "game/ui/challenge/ChoseHitUI.h"

#include <fmt/format.h>

namespace zantrope {
namespace {

void SetTurning(BaseRouttle& wheel, const WheelSpeed& speed) {
    wheel.minRotationSpeed = speed.minSpeed;
    wheel.maxRotationSpeed = speed.maxSpeed;
    wheel.minRotationTime = speed.minTime;
    wheel.maxRotationTime = speed.maxTime;
}

}  // namespace

ChoseHitRule::ChoseHitRule(const ChoseHitRule& other) : BaseRule(other) {}

// Takes the handlers off the event system before the rule is gone; does nothing if they are
// already off.
ChoseHitRule::~ChoseHitRule() {
    DestoryLisetner();
}

void ChoseHitRule::initDate() {
    const Specalmode1* row = date ? date->FindSpecalmode1(ruleid) : nullptr;
    if (!row) throw engine::DataError(fmt::format("Specalmode1 has no row with ID {}", ruleid));
    specalmode = *row;
    ConditionCell goals;
    try {
        goals = ParseConditionCell(specalmode.condition);
    } catch (const engine::DataError& e) {
        throw engine::DataError(fmt::format("Specalmode1 row {}, condition: {}", ruleid, e.what()));
    }
    // Emptied first, so reading a row again leaves no goal from the earlier one.
    condition.clear();
    // For "3,2;5,4" the map becomes 3 -> 2 and 5 -> 4, while the two HUD fields are overwritten on
    // each pass and end as kind 5, count 4.
    for (auto [kind, count] : goals.goals) {
        condition[kind] = count;
        AllTageNum = count;
        BottleType = kind;
    }
}

void ChoseHitRule::initRouttle() {
    routnum = specalmode.rotary;
    if (!roulette) return;
    // With two wheels the big one becomes a trigger, so bullets can pass it and reach the small
    // one.
    if (routnum == 2) roulette->SetColliderTrigger(true);
    roulette->gameObject().SetActive(false);
}

void ChoseHitRule::initBottle() {
    // A one-wheel row leaves the small half of both cells unread and the small wheel untouched.
    const bool two = routnum == 2;
    PositionsCell tags;
    SpeedCell speed;
    // Both cells are parsed before a wheel is changed, so a bad row throws with no bottles placed.
    // Separate try blocks let the message name the cell at fault.
    try {
        tags = ParsePositionsCell(specalmode.tags, two);
    } catch (const engine::DataError& e) {
        throw engine::DataError(fmt::format("Specalmode1 row {}, tags: {}", ruleid, e.what()));
    }
    try {
        speed = ParseSpeedCell(specalmode.speed, two);
    } catch (const engine::DataError& e) {
        throw engine::DataError(fmt::format("Specalmode1 row {}, speed: {}", ruleid, e.what()));
    }
    if (roulette) {
        roulette->SetChoseHitBottles(tags.big);
        SetTurning(*roulette, speed.big);
    }
    if (two && smallRouttle) {
        smallRouttle->SetChoseHitBottles(tags.small, 2);
        SetTurning(*smallRouttle, speed.small);
    }
}

void ChoseHitRule::initUI() {
    const engine::GameObject* prototype = engine::Resources::Load(HudPath);
    if (!prototype) throw engine::DataError(fmt::format("the HUD template {} cannot be loaded", HudPath));
    engine::GameObject* made = engine::World::Current().Instantiate(*prototype, UIParent.Get());
    made->transform().localPosition = {0, 0, 0};
    made->transform().localScale = {1, 1, 1};
    // Under the result panel and the other panels the scene put on the canvas.
    made->transform().SetSiblingIndex(0);
    ui = made->GetComponent<ChoseHitUI>();
    if (!ui) throw engine::DataError(fmt::format("the HUD template {} has no ChoseHitUI", HudPath));
    ui->gameRule = this;
    ui->StartAnim();
    // Kind and total come from initDate, so the HUD can only be built after it.
    ui->SetTagImage(BottleType);
    ui->SetTagText(BreakTageNum, AllTageNum);
}

void ChoseHitRule::InitLisenter() {
    // Keeps registration to one per rule; a doubled handler would take two off a goal for one
    // bottle.
    if (listening) return;
    listening = true;
    ModeParts::ListenToPlay(this, true);
}

void ChoseHitRule::DestoryLisetner() {
    if (!listening) return;
    listening = false;
    ModeParts::ListenToPlay(this, false);
}

void ChoseHitRule::GameStart() {
    if (roulette) {
        roulette->CanRote = true;
        roulette->gameObject().SetActive(true);
    }
    if (routnum == 2 && smallRouttle) {
        smallRouttle->CanRote = true;
        smallRouttle->gameObject().SetActive(true);
    }
    // Sent last, so whoever handles it finds the wheels already active and allowed to turn.
    GameEvents::DispatchEvent(Events::GameStartEvent());
}

void ChoseHitRule::CheckIsGameOver() {
    if (CheakIsFinish()) GameWin();
}

void ChoseHitRule::isShootOnBottle(int type) {
    if (!CheckIsHitBottle(type)) GameEvents::DispatchEvent(Events::GameOverEvent());
}

// Each goal must be at exactly zero, which works because BottleBreak never lowers a count below
// it. With no goals at all the result is true.
bool ChoseHitRule::CheakIsFinish() const {
    for (auto& [kind, left] : condition)
        if (left != 0) return false;
    return true;
}

// Breaking the last needed bottle of a kind takes its count from 1 to 0 before its hit is
// reported. Judged by the count alone, that correct hit would lose the attempt, so the remembered
// kind is accepted first.
bool ChoseHitRule::CheckIsHitBottle(int type) const {
    // The goal bottle whose break was just counted reports its hit right after.
    if (type == countedBreak) return true;
    auto it = condition.find(type);
    return it != condition.end() && it->second > 0;
}

void ChoseHitRule::targetHit(const Events::HitTargetEvent& e) {
    // Only a bottle can lose the attempt; a hit on the bare wheel costs nothing and just repeats
    // the win check.
    if (e.score != HitCodes::Wheel)
        isShootOnBottle(e.type);
    else
        CheckIsGameOver();
    // One break excuses one hit. If the kind stayed stored, a later hit on a spare bottle of a
    // completed kind would pass as correct.
    countedBreak = 0;
}

void ChoseHitRule::BottleBreak(const Events::BottleBreakEvent& e) {
    // Cleared before the lookup, so breaking a bottle that is no goal cannot inherit the pass of
    // an earlier one.
    countedBreak = 0;
    auto it = condition.find(e.type);
    // A goal kind already complete is no longer a goal: its extra bottle is a wrong bottle,
    // judged by the hit that follows. Counting it below zero would leave a level that can
    // neither be won nor lost.
    if (it != condition.end() && it->second > 0) {
        it->second -= 1;
        BreakTageNum += 1;
        countedBreak = e.type;
    }
    // Refreshed before the check, so the HUD already shows the final count when the win panel
    // opens.
    if (ui) ui->SetTagText(BreakTageNum, AllTageNum);
    CheckIsGameOver();
}

void ChoseHitRule::GameWin() {
    WinAttempt(ui.Get());
}

void ChoseHitRule::GameOver(const Events::GameOverEvent&) {
    // The rest of the loss is handed to MissAnim as a callback, so the wheels keep turning until
    // the animation calls it.
    LoseAttempt(ui.Get(), [this](std::function<void()> over) { ui->MissAnim(std::move(over)); });
}

// Ammunition plays no part in this mode, so firing changes nothing until something is hit.
void ChoseHitRule::Shoot() {}
void ChoseHitRule::InitLevel(int) {}

void ChoseHitRule::ThrowBottle() {
    NotImplemented("ThrowBottle");
}

void ChoseHitRule::GetGift() {
    NotImplemented("GetGift");
}

ZAN_REGISTER_COMPONENT(ChoseHitRule) {
    type.template Base<BaseRule>();
}

}  // namespace zantrope
