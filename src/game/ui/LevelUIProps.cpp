// The HUD's prop side: prop buttons and counts, the infinite-bullet countdown, the gift
// box, the prop and gun offers, the toasts and the crazy and freeze effects.
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/classic/GameRule.h"
#include "game/shooting/GunBase.h"
#include "game/state/DateManager.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/LevelUI.h"

#include <string>

namespace zantrope {
namespace {

// Can be null, so each use tests it; without a bridge there are no banners and no reward videos.
PlexaCallAndroid* Bridge() {
    return PlexaCallAndroid::instance;
}

void BigBanner() {
    if (PlexaCallAndroid* bridge = Bridge()) bridge->ShowBinner(true);
}

void CloseBanner() {
    if (PlexaCallAndroid* bridge = Bridge()) bridge->CloseBinner();
}

// Two C strings cannot be joined with +, so the first is made a std::string.
std::string PropKey(const char* first, const char* suffix) {
    return std::string(first) + suffix;
}

// A count below 0 is shown and stored as 0.
void ShowCount(LevelUI& hud, const LevelUI::TextRef& text, std::string_view field, const std::string& key) {
    // The correction is stored before the text is looked up, so a stored -1 becomes 0 even when
    // the layout lacks the text. The colour is set on each call, which undoes any tint given to
    // the number elsewhere.
    int count = PlayerSaver::GetInt(key);
    if (count <= 0) {
        PlayerSaver::SaveInt(key, 0);
        count = 0;
    }
    if (engine::Text* t = hud.Need(text, field)) {
        t->color = {0x32 / 255.0f, 0x32 / 255.0f, 0x32 / 255.0f, 1};
        t->text = PropCountText(count);
    }
}

}  // namespace

// ---- counts ----

void LevelUI::SetBoomNum() {
    // Repaints from the saved number, not from an argument, so a change must be saved before this
    // is called. The laser and bullet versions work the same way.
    ShowCount(*this, propCounts.bomb, "BoomNum", PlayerSaver::BOOMNUM);
}

void LevelUI::SetLaserNum() {
    ShowCount(*this, propCounts.laser, "LaserNum", PlayerSaver::LASERNUM);
}

void LevelUI::SetInfiniteBullNum() {
    ShowCount(*this, propCounts.bull, "BullInfiniteNum", PlayerSaver::INFINTEBULLNUM);
}

void LevelUI::ShowBullSlider(bool shown) {
    Show(bullSlider, "bullSlider", shown);
}

// Writes a given number straight to the text without saving it; the next SetInfiniteBullNum()
// replaces it with the stored count.
void LevelUI::SetBullInfiniteText(int bull) {
    if (engine::Text* t = Need(propCounts.bull, "BullInfiniteNum")) t->text = "+ " + std::to_string(bull);
}

void LevelUI::SetBoomText(int boom) {
    if (engine::Text* t = Need(propCounts.bomb, "BoomNum")) t->text = std::to_string(boom);
}

// ---- prop buttons ----

void LevelUI::InfinityBombs() {
    // Spends one bomb without checking that there is one; UseBoom() does that first. With 3 saved,
    // 2 is stored and then shown by SetBoomNum().
    Analytics(PlexaCallAndroid::ad_event, PropKey(PlexaCallAndroid::interstitial, "_classic_prop"));
    PlaySound(BoomSoundPath);
    PlayerSaver::SaveInt(PlayerSaver::BOOMNUM, PlayerSaver::GetInt(PlayerSaver::BOOMNUM) - 1);
    if (const engine::GameObject* bomb = engine::Resources::Load("Prefab/Boom")) engine::Instantiate(bomb);
    SetBoomNum();
}

// With bombs in stock one is used. With none left, the tap becomes a request for a reward instead,
// ending in SetBomb().
void LevelUI::UseBoom() {
    const int count = PlayerSaver::GetInt(PlayerSaver::BOOMNUM);
    if (count > 0) {
        InfinityBombs();
        return;
    }
    GameInstance* game = GameInstance::instance;
    // The count cannot be above 0 here, so this last test lets only an exact 0 through; a negative
    // stored count gets no reward.
    if (!game || game->CanGetBoomNum > 1 || count != 0) return;
    // Tested before CanGetBoomNum is raised, so a tap while no video is ready changes nothing.
    if (!Bridge() || !Bridge()->isRewardVideoAdLoaded()) return;
    Analytics(PlexaCallAndroid::ad_event, PropKey(PlexaCallAndroid::reward, "_classic_getboom"));
    game->CanGetBoomNum += 1;
    SetBomb();
}

void LevelUI::UseLaser() {
    const int count = PlayerSaver::GetInt(PlayerSaver::LASERNUM);
    if (count > 0) {
        Analytics(PlexaCallAndroid::ad_event, PropKey(PlexaCallAndroid::interstitial, "_classic_prop"));
        PlaySound(LaserSoundPath);
        // Saved before SetLaserNum(), which reads the count back from PlayerSaver.
        PlayerSaver::SaveInt(PlayerSaver::LASERNUM, count - 1);
        if (GameRule* rule = Rule()) rule->UseLaser();
        SetLaserNum();
        return;
    }
    GameInstance* game = GameInstance::instance;
    if (!game || game->CanGetLaserNum > 1 || count != 0) return;
    // As with the bomb, a video that is not ready leaves CanGetLaserNum as it was.
    if (!Bridge() || !Bridge()->isRewardVideoAdLoaded()) return;
    Analytics(PlexaCallAndroid::ad_event, PropKey(PlexaCallAndroid::reward, "_classic_laser"));
    game->CanGetLaserNum += 1;
    SetLaser();
}

// Spends one use, turns the bullets unlimited through the rule and starts the countdown that turns
// them back. It makes no checks of its own: UseInFiniteBull() has tested the stock and the
// bullets.
void LevelUI::InfinityBullet() {
    Analytics(PlexaCallAndroid::ad_event, PropKey(PlexaCallAndroid::interstitial, "_classic_prop"));
    PlaySound(BullSoundPath);
    PlayerSaver::SaveInt(PlayerSaver::INFINTEBULLNUM, PlayerSaver::GetInt(PlayerSaver::INFINTEBULLNUM) - 1);
    if (GameRule* rule = Rule()) rule->SetUnuseButtle();
    Show(bullSlider, "bullSlider", true);
    StartCoroutine("InfiniteBullTimer");
    SetInfiniteBullNum();
}

void LevelUI::UseInFiniteBull() {
    const int count = PlayerSaver::GetInt(PlayerSaver::INFINTEBULLNUM);
    GameRule* rule = Rule();
    // Bullets that are used up or already unlimited cannot be made unlimited.
    if (count > 0 && rule && rule->BullNum > 0) {
        InfinityBullet();
        return;
    }
    GameInstance* game = GameInstance::instance;
    // A tap that has stock but failed the bullet test above also arrives here, and count != 0
    // sends it away with nothing spent.
    if (!game || game->CanGetInfiniteBullNum > 1 || count != 0) return;
    Analytics(PlexaCallAndroid::ad_event, PropKey(PlexaCallAndroid::reward, "_classic_bullet_infinite"));
    game->CanGetInfiniteBullNum += 1;
    // Adds one use to the stock but does not start it; the player taps again to spend it.
    SetUnuseButtle();
}

// Counts InfiniteTicks down one per TickSeconds, drawing the number and the bar on each tick. The
// unlimited bullets end only when the loop has run out, so stopping this routine early would leave
// the rule without its StopInfiniteBull().
engine::Routine LevelUI::InfiniteBullTimer() {
    float t = InfiniteTicks;
    while (t > 0) {
        // Shows blocks of 100 ticks, rounded down plus one: 250 left reads 3, 99 left reads 1. The
        // number therefore never shows 0 while time remains.
        if (engine::Text* number = Need(BullStopTime, "BullStopTime"))
            number->text = std::to_string(static_cast<int>(t / 100) + 1);
        if (engine::Image* bar = Need(BullSlider, "BullSlider")) bar->SetFillAmount(t / InfiniteTicks);
        co_await engine::WaitForSeconds(TickSeconds);
        t -= 1;
    }
    if (GameRule* rule = Rule()) rule->StopInfiniteBull();
    Show(bullSlider, "bullSlider", false);
}

// ---- gift box ----

void LevelUI::ShowGiftPop(const Events::Event&) {
    // Stops the game and opens the gift box. isOpen arms OpenGift(); the stop event is answered by
    // a start event in OpenGift() or CloseGift().
    BigBanner();
    isOpen = true;
    GameEvents::DispatchEvent(Events::GameStopEvent());
    giftPop.Open(Bridge() && Bridge()->isRewardVideoAdLoaded(), Layout(), "gift", "OpenGiftButton");
}

void LevelUI::OpenGift() {
    CloseBanner();
    // A second tap, after the gift has been taken, only switches the button off, so one box cannot
    // give two gifts.
    if (!isOpen) {
        giftPop.DisableOpen(Layout(), "OpenGiftButton");
        return;
    }
    // The start event has to go out before SetGift(). A gift that offers a gun goes through
    // GunType(), which sends a stop event of its own, and a start event after it would set the
    // game running behind the offer.
    GameEvents::DispatchEvent(Events::GameStartEvent());
    giftPop.Close(Layout(), "gift");
    isOpen = false;
    if (GameRule* rule = Rule()) rule->SetGift();
    // A gift that opened no offer (a broken table cell, a gun not in the list) would
    // leave a cleared level waiting for a pop-up that never closes.
    auto open = [](const ObjectRef& pop) { return pop && pop->activeSelf(); };
    // If an offer did open, its own closing method calls PopClosed(), so calling it here as well
    // would bring up the level card too early.
    if (!open(propPops.bomb) && !open(propPops.laser) && !open(propPops.bull) && !gunOffer.IsOpen())
        PopClosed();
}

// Turning the gift down opens no offer, so the wait for pop-ups ends here.
void LevelUI::CloseGift() {
    CloseBanner();
    GameEvents::DispatchEvent(Events::GameStartEvent());
    giftPop.Close(Layout(), "gift");
    PopClosed();
}

bool LevelUI::IsGiftOpen() const {
    return giftPop.IsOpen();
}

// ---- prop offers ----

void LevelUI::ShowBombUI() {
    // Opens the bomb offer, which SetBomb() closes together with its banner. The laser and bullet
    // offers are paired with SetLaser() and SetUnuseButtle() in the same way.
    BigBanner();
    Show(propPops.bomb, "BombPop", true);
}

void LevelUI::ShowLaserUI() {
    BigBanner();
    Show(propPops.laser, "LaserPop", true);
}

void LevelUI::ShowUnUseButtle() {
    BigBanner();
    Show(propPops.bull, "infinitePop", true);
}

// Serves both the offer and UseBoom(), so the pop-up may already be hidden when it runs.
// PopClosed() comes last because it may start the next level's card, which should find the game
// restarted and the count repainted.
void LevelUI::SetBomb() {
    CloseBanner();
    Show(propPops.bomb, "BombPop", false);
    PlayerSaver::SaveInt(PlayerSaver::BOOMNUM, PlayerSaver::GetInt(PlayerSaver::BOOMNUM));
    GameEvents::DispatchEvent(Events::GameStartEvent());
    SetBoomNum();
    PopClosed();
}

void LevelUI::SetLaser() {
    CloseBanner();
    Show(propPops.laser, "LaserPop", false);
    PlayerSaver::SaveInt(PlayerSaver::LASERNUM, PlayerSaver::GetInt(PlayerSaver::LASERNUM));
    GameEvents::DispatchEvent(Events::GameStartEvent());
    SetLaserNum();
    PopClosed();
}

void LevelUI::SetUnuseButtle() {
    CloseBanner();
    Show(propPops.bull, "infinitePop", false);
    // The new use is stored before SetInfiniteBullNum() reads it: from 0 it becomes 1.
    PlayerSaver::SaveInt(PlayerSaver::INFINTEBULLNUM, PlayerSaver::GetInt(PlayerSaver::INFINTEBULLNUM) + 1);
    GameEvents::DispatchEvent(Events::GameStartEvent());
    SetInfiniteBullNum();
    PopClosed();
}

// ---- gun offer ----

void LevelUI::GunType(int type) {
    // An unknown type yields null and ends here, before the banner and the stop event; otherwise
    // the game would stand still with no pop-up to restart it.
    GunBase* offered = GunOffer::Template(guns, type, Layout(), "guns");
    if (!offered) return;
    BigBanner();
    GameEvents::DispatchEvent(Events::GameStopEvent());
    gunOffer.Offer(*offered, Layout(), "GunPop", "GunImage", "GunTitle", "GunDes");
}

void LevelUI::SetGun() {
    CloseBanner();
    gunOffer.Close(Layout(), "GunPop");
    // The offered gun is read after Close(), so Close() must leave it set. If it has gone, the
    // rest still runs and the game goes on.
    if (gunOffer.offered)
        if (GameRule* rule = Rule()) rule->SetGun(gunOffer.offered.Get());
    GameEvents::DispatchEvent(Events::GameStartEvent());
    PopClosed();
}

void LevelUI::GetAdGun() {
    GameInstance* game = GameInstance::instance;
    // With canGetGunTime at 3, calls pass while getGunTimes is 0, 1 or 2 and stop at 3.
    if (!game || game->getGunTimes >= game->canGetGunTime) return;
    game->getGunTimes += 1;
    if (GameRule* rule = Rule()) rule->GetGun();
}

// ---- toasts ----

void LevelUI::Toast(const ImageRef& toast, std::string_view field) {
    if (engine::Image* image = Need(toast, field)) FadeToast(*image, 1);
}

void LevelUI::GunExpiredPop() {
    Toast(GunExpired, "GunExpired");
}

void LevelUI::UnlockChallenge() {
    Toast(UnLockChallenge, "UnLockChallenge");
}

// ---- challenge offer ----

void LevelUI::ShowChallengePop() {
    Show(ChallengePop, "ChallengePop", true);
}

void LevelUI::ShowChallenge() {
    ShowChallengePop();
}

// Closing this offer also counts for a level that waits on pop-ups.
void LevelUI::SetChallenge() {
    Show(ChallengePop, "ChallengePop", false);
    PopClosed();
}

// ---- crazy and freeze ----

namespace {
// Puts an effect in the world from a layout path. An unset path is reported, while a path that
// loads nothing makes nothing.
void CreateProp(LevelUI& hud, const engine::TemplateRef& effect, std::string_view field) {
    if (effect.Empty()) {
        engine::Log::Error("{}: LevelUI.{} is not set in the layout; no effect is shown",
                           hud.gameObject().name, field);
        return;
    }
    const engine::GameObject* prototype = engine::Resources::Load(effect.path);
    // The name is the only link to the effect: ResetProp() finds it by "Prop", so the two strings
    // must match and nothing else in the scene should use it.
    if (engine::GameObject* made = prototype ? engine::Instantiate(prototype) : nullptr) made->name = "Prop";
}
}  // namespace

void LevelUI::CreatCrazy() {
    CreateProp(*this, CrazySystem, "CrazySystem");
}

void LevelUI::CreatFreeze() {
    CreateProp(*this, FrezzSystem, "FrezzSystem");
}

void LevelUI::ResetProp() {
    if (engine::GameObject* effect = engine::GameObject::Find("Prop")) engine::Destroy(effect);
}

// ---- allowances ----

void LevelUI::SetBooster() {
    // Both calls end in PopClosed(). The first clears WaitPopClose, so the second returns at once
    // and the level card is started at most once.
    SetLaser();
    SetBomb();
    AddBullNum();
}

// Counts one more use up to canGetBullTime and then stays there. KeepLife() calls it as well.
void LevelUI::AddBullNum() {
    GameInstance* game = GameInstance::instance;
    if (game && game->getBullTimes < game->canGetBullTime) game->getBullTimes += 1;
}

void LevelUI::GetContinueKeep() {
    if (GameInstance* game = GameInstance::instance) game->CanContinueNum += 1;
    if (GameRule* rule = Rule()) rule->ReportContinue();
}

void LevelUI::ShowGetContinueButton() {}

void LevelUI::MissContinueButton() {}

// ---- the pop-up rule ----

void LevelUI::PopClosed() {
    // Called by each pop-up as it closes. It acts only while a cleared level is waiting, and drops
    // the flag before starting the card, so further closings cannot start it again.
    GameRule* rule = Rule();
    if (!rule || !rule->WaitPopClose) return;
    rule->WaitPopClose = false;
    if (std::optional<int> bullets = NextLevelBullets()) NextLevelAnim(*bullets);
}

// Bullets that the coming level adds, taken from the stage table; empty, with an error logged,
// when the table is missing or too short.
std::optional<int> LevelUI::NextLevelBullets() const {
    GameInstance* game = GameInstance::instance;
    // Rows count from 0: Level 4 reads row 5, the level the card calls 6. A continued run may
    // start with Level at -1, which gives row 0.
    const int row = (game ? game->Level : 0) + 1;
    // Uses the tables the game already holds and loads them only when there are none.
    std::shared_ptr<const DateManager> tables = game && game->date ? game->date : DateManager::Load();
    if (!tables || row < 0 || static_cast<size_t>(row) >= tables->stagetables.size()) {
        engine::Log::Error("{}: Stagetable has no row {} for the next level", DateManager::ResourcePath, row);
        return std::nullopt;
    }
    return tables->stagetables[static_cast<size_t>(row)].getBullet;
}

}  // namespace zantrope
