/*
 * Runs a level in which a shuffled list of green and death bottles is thrown one after another
 * from the screen's edge. The base class's Start calls the init methods in order: the level row
 * first, then the wheel, the throw list and the HUD. GameStart throws the first bottle; after
 * that, hit and break events lead to CheckIsGameOver, which ends the level or throws the next one.
 * breakBottleNum is both the count of bottles thrown and the index of the next, and isGameing lets
 * only one ending be recorded.
 */
#include "game/challenge/AccurateRule.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/BigRouttle.h"
#include "game/arena/EdgeThrow.h"
#include "game/arena/Target.h"
#include "game/challenge/ChallengeRun.h"
#include "game/challenge/ModeParts.h"
#include "game/state/Event.h"
#include "game/state/GameSound.h"
#include "game/state/Names.h"
#include "game/ui/challenge/AccurateUI.h"

#include <utility>

namespace zantrope {

AccurateRule::AccurateRule(const AccurateRule& other) : BaseRule(other) {}

AccurateRule::~AccurateRule() {
    // Does nothing if OnDestroy has already unsubscribed, since the listening flag is down by
    // then.
    DestoryLisetner();
}

void AccurateRule::initDate() {
    const Specalmode2* row = date ? date->FindSpecalmode2(ruleid) : nullptr;
    // The errors thrown here and in initBottle are caught by BaseRule::Start, which logs them and
    // skips the remaining init steps.
    if (!row) throw engine::DataError(fmt::format("Specalmode2 has no row with ID {}", ruleid));
    specalmode = *row;
    try {
        power = ParsePowerCell(specalmode.power);
    } catch (const engine::DataError& e) {
        throw engine::DataError(fmt::format("Specalmode2 row {}, power: {}", ruleid, e.what()));
    }
}

void AccurateRule::initRouttle() {
    if (!roulette) return;
    // The wheel stays, invisible and passed through: the thrown bottles are its children.
    if (roulette->sprite) roulette->sprite->SetEnabled(false);
    roulette->SetColliderTrigger(true);
    roulette->CanRote = false;
}

void AccurateRule::initBottle() {
    // A total of zero has to be refused: CheckIsGameOver would find 0 thrown of 0 and declare a
    // win.
    if (specalmode.tag < 0 || specalmode.misstag < 0 || specalmode.tag + specalmode.misstag == 0)
        throw engine::DataError(fmt::format("Specalmode2 row {}: {} green and {} death bottles leave nothing to throw",
                                            ruleid, specalmode.tag, specalmode.misstag));
    BottleNum = specalmode.tag + specalmode.misstag;
    // Greens first, then deaths: tag 3 and misstag 2 give 1, 1, 1, -1, -1 before the shuffle.
    bottleType.assign(static_cast<size_t>(specalmode.tag), Green);
    bottleType.insert(bottleType.end(), static_cast<size_t>(specalmode.misstag), Death);
    // The design's shuffle: j never lands on the last place, so it is not uniform.
    const int n = static_cast<int>(bottleType.size());
    // With five bottles j runs from 0 to 3. A single bottle would leave the range empty, so it
    // skips the shuffle.
    if (n > 1)
        for (int i = 0; i < n; ++i) {
            const int j = engine::Random::Range(0, n - 1);
            if (j != i) std::swap(bottleType[static_cast<size_t>(i)], bottleType[static_cast<size_t>(j)]);
        }
}

void AccurateRule::initUI() {
    ui = ModeParts::MakeHud<AccurateUI>(HudPath, "AccurateUI", UIParent.Get());
    ui->gameRule = this;
}

void AccurateRule::InitLisenter() {
    // The flag pairs each subscription with one removal, however often either method is called.
    if (listening) return;
    listening = true;
    ModeParts::ListenToPlay(this, true);
}

void AccurateRule::DestoryLisetner() {
    if (!listening) return;
    listening = false;
    ModeParts::ListenToPlay(this, false);
}

void AccurateRule::GameStart() {
    GameEvents::DispatchEvent(Events::GameStartEvent());
    ThrowBottle();
}

void AccurateRule::ThrowBottle() {
    // Also covers a level whose init failed: its list is empty, so GameStart throws nothing.
    if (breakBottleNum < 0 || static_cast<size_t>(breakBottleNum) >= bottleType.size()) return;
    const int type = bottleType[static_cast<size_t>(breakBottleNum)];
    const char* path = type == Green ? GreenPath : DeathPath;
    const engine::GameObject* prototype = engine::Resources::Load(path);
    if (!prototype || !roulette) {
        engine::Log::Error("Accurate: {} did not load; bottle {} is not thrown", path, breakBottleNum + 1);
        return;
    }
    // The upper bound is exclusive, so side is 0 or 1.
    const int side = engine::Random::Range(0, 2);
    engine::GameObject* bottle = engine::Instantiate(prototype, &roulette->gameObject());
    bottle->transform().localPosition = {-ThrowFromX, 0, 0};
    bottle->SetActive(true);
    if (auto* target = bottle->GetComponent<Target>()) target->TargetSoundType = type;
    // The draws keep their order: side, tilt, the push across, the push up.
    const float tilt = static_cast<float>(engine::Random::Range(30, 90));
    const float fx = engine::Random::Range(power.xMin, power.xMax);
    const float fy = engine::Random::Range(power.yMin, power.yMax);
    LaunchFromEdge(*bottle, side, tilt, fx, fy, ThrowFromX, Spin);
    breakBottleNum += 1;
}

void AccurateRule::isShootOnBottle(int type) {
    if (type == Green) return;
    if (GameSound::Instance) GameSound::Instance->PlayOneShot(LossSound);
    // The game-over event waits half a second after the loss sound starts; isGameing is not
    // lowered here but when that event is handled.
    Invoke("waitSound", LossDelay);
}

void AccurateRule::waitSound() {
    GameEvents::DispatchEvent(Events::GameOverEvent());
}

void AccurateRule::CheckIsGameOver() {
    // The count rises at the throw, so with five bottles the check after the third breaks sees 3
    // and throws the fourth, while the check after the fifth sees 5 and wins.
    if (breakBottleNum == BottleNum)
        GameWin();
    else if (missBottle == 2)
        GameEvents::DispatchEvent(Events::GameOverEvent());
    else if (isGameing)
        ThrowBottle();
}

void AccurateRule::targetHit(const Events::HitTargetEvent& e) {
    if (e.score != HitCodes::Wheel)
        isShootOnBottle(e.type);
    else
        CheckIsGameOver();
}

void AccurateRule::BottleBreak(const Events::BottleBreakEvent& e) {
    // Only a green bottle that was not hit costs a miss; a death bottle may escape freely. The
    // check below runs in either case, because it is what brings the next throw.
    if (e.type == Green && !e.isHit && isGameing) {
        missBottle += 1;
        if (ui) ui->SetMissBottle(missBottle);
        if (GameSound::Instance) GameSound::Instance->PlayOneShot(LossSound);
    }
    CheckIsGameOver();
}

void AccurateRule::GameWin() {
    if (!isGameing) return;
    isGameing = false;
    if (roulette) roulette->CanRote = false;
    ChallengeRun::Win();
    if (ui) ui->ShowGameWin(false);
}

void AccurateRule::GameOver(const Events::GameOverEvent&) {
    // The event can come from the misses and from waitSound; the first one to arrive records the
    // loss and later ones stop here.
    if (!isGameing) return;
    GameOver();
    if (roulette) roulette->CanRote = false;
    ChallengeRun::Loss();
    if (ui) ui->ShowGameOver();
}

void AccurateRule::Shoot() {}
void AccurateRule::InitLevel(int) {}

void AccurateRule::GetGift() {
    NotImplemented("GetGift");
}

ZAN_REGISTER_COMPONENT(AccurateRule) {
    type.template Base<BaseRule>();
    // isShootOnBottle schedules this method by its name through Invoke, so the two strings must
    // match.
    type.Method("waitSound", &AccurateRule::waitSound);
}

}  // namespace zantrope
