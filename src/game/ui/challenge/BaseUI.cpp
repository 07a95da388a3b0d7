/*
 * Runs what the challenge HUDs share: the goal banner, the counters, the prop, gun and gift
 * pop-ups and the result panel. Button handlers deal with the visible part here and pass the
 * game's part on to the rule. Start must run before a result arrives, because it finds the panel
 * that ShowResult fills and wires, and only the first result gets through. Delayed callbacks hold
 * a Ref to the HUD and look it up when they run, since the HUD may be gone by then.
 */
#include "game/ui/challenge/BaseUI.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/challenge/BaseRule.h"
#include "game/shooting/GunBase.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/state/GameOption.h"
#include "game/state/GameSound.h"
#include "game/state/Names.h"
#include "game/ui/challenge/WinControl.h"

namespace zantrope {
namespace {

// May be null. Adverts and analytics are then skipped, and VideoLoaded answers false.
PlexaCallAndroid* HudBridge() {
    return PlexaCallAndroid::instance;
}

void HudCloseBanner() {
    if (PlexaCallAndroid* bridge = HudBridge()) bridge->CloseBinner();
}

void HudSound(const std::string& path) {
    if (GameSound::Instance) GameSound::Instance->PlayOneShot(path);
}

bool VideoLoaded() {
    return HudBridge() && HudBridge()->isRewardVideoAdLoaded();
}

}  // namespace

BaseUI::BaseUI() = default;

BaseUI::~BaseUI() {
    Listen(false);
}

// Fills in the class and object names at each call, so that a report of a missing part says which
// HUD it is about. Go through here rather than use the layout field directly.
HudLayout& BaseUI::Layout() {
    layout.hudClass = TypeName();
    layout.objectName = gameObject().name;
    return layout;
}

// An unset rule is reported through the layout and comes back as null, so callers test the result
// and skip the rule's part.
BaseRule* BaseUI::Rule() {
    if (BaseRule* rule = gameRule.Get()) return rule;
    Layout().Missing("gameRule");
    return nullptr;
}

void BaseUI::Awake() {
    // An animator wired in the scene wins over the one on this object.
    if (!animator) animator = GetComponent<engine::Animator>();
}

void BaseUI::Start() {
    HudCloseBanner();
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->Stretch();
    // The settings are out of reach during a challenge, so the hand is read once.
    if (GameOption::LeftHanded())
        for (std::string_view name : HandedBoxes)
            if (engine::Transform* box = transform().Find("Hud/" + std::string(name)))
                if (auto* rect = box->gameObject().GetComponent<engine::RectTransform>()) MirrorAcross(*rect);
    Listen(true);
    // The result panel is looked up by name, not wired as a field. Without it the error below is
    // logged and play goes on; ShowResult still records the outcome.
    if (engine::GameObject* canvas = engine::GameObject::Find(ObjectNames::Canvas))
        if (engine::Transform* panel = canvas->transform().Find("GameWin"))
            winControl = panel->gameObject().GetComponent<WinControl>();
    if (!winControl)
        engine::Log::Error(
            "{}: the scene has no result panel (\"Canvas/GameWin\" with a WinControl); "
            "a win or a loss shows nothing",
            gameObject().name);
    // The resting place is noted before the first slide, because MissBinner puts the banner back
    // there.
    if (engine::GameObject* banner = Binner.Get())
        if (auto* rect = banner->GetComponent<engine::RectTransform>())
            BinnerPosition = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    PulseBinnerButton();
}

void BaseUI::OnDestroy() {
    Listen(false);
}

// Start turns listening on, and both OnDestroy and the destructor turn it off, so a repeated call
// with false has to stay harmless.
void BaseUI::Listen(bool on) {
    ListenForGifts(this, &BaseUI::ShowGiftPop, fresh.listening, on);
}

// ---- goal banner and button ----

void BaseUI::PulseBinnerButton() {
    // A HUD without this button has no pulse, and no repeat is scheduled.
    engine::GameObject* button = ShowBinnerButtonTrans.Get();
    if (!button) return;
    engine::Transform& tf = button->transform();
    engine::Sequence& pulse = engine::Tweens::NewSequence();
    // Half a second up to 1.3 and half a second back. The callback then waits PulsePause seconds
    // and invokes this same method by name, which keeps the pulse going.
    pulse.Append(engine::Tweens::Scale(tf, engine::Vec3{1.3f, 1.3f, 0}, 0.5f));
    pulse.Append(engine::Tweens::Scale(tf, engine::Vec3{1, 1, 1}, 0.5f));
    engine::Ref<BaseUI> self(this);
    pulse.AppendCallback([self] {
        if (BaseUI* hud = self.Get()) hud->Invoke("PulseBinnerButton", PulsePause);
    });
    pulse.SetTarget(button);
}

void BaseUI::ShowDesBinner() {
    engine::GameObject* banner = Layout().Need(Binner, "Binner");
    engine::GameObject* button = Layout().Need(ShowBinnerButtonTrans, "ShowBinnerButtonTrans");
    if (!banner || !button) return;
    // Both rects are needed to work out the target height, so the banner stays where it is if
    // either is missing.
    auto* rect = banner->GetComponent<engine::RectTransform>();
    auto* goal = button->GetComponent<engine::RectTransform>();
    if (!rect || !goal) return;
    // The banner's centre comes level with the button's.
    const float to =
        AnchoredPositionFor(*rect, {rect->CanvasRect().Center().x, goal->CanvasRect().Center().y}).y;
    // A banner sent again, even mid-fade, restarts opaque with a fresh stay.
    CancelInvoke("MissBinner");
    engine::Tweens::Kill(banner);
    if (auto* image = banner->GetComponent<engine::Image>()) {
        engine::Tweens::Kill(image);
        image->color.a = 1;
    }
    if (engine::Text* text = des.Get()) {
        engine::Tweens::Kill(text);
        text->color.a = 1;
    }
    engine::Ref<BaseUI> self(this);
    // The slide has the banner as its target, which is what lets Kill(banner) stop it when the
    // banner is sent again. The stay is scheduled on completion, so it counts from the moment the
    // banner arrives, not from the start of the slide.
    engine::UiTweens::AnchorMoveY(*rect, to, BinnerSlide).SetTarget(banner).OnComplete([self] {
        if (BaseUI* hud = self.Get()) hud->Invoke("MissBinner", BinnerStay);
    });
}

void BaseUI::MissBinner() {
    // A call made before the stay is over replaces the scheduled one, so the banner is not sent
    // away twice.
    CancelInvoke("MissBinner");
    engine::GameObject* banner = Layout().Need(Binner, "Binner");
    if (!banner) return;
    engine::Image* image = banner->GetComponent<engine::Image>();
    engine::Text* text = des.Get();
    engine::Ref<BaseUI> self(this);
    // Runs when the fade is over: the banner goes back to its resting place and turns opaque
    // again, ready for the next ShowDesBinner. HUD, banner and text are looked up afresh, as each
    // may have gone during the fade.
    auto home = [self] {
        BaseUI* hud = self.Get();
        engine::GameObject* b = hud ? hud->Binner.Get() : nullptr;
        if (!b) return;
        // A slide still running would pull the banner away from its resting place again.
        engine::Tweens::Kill(b);
        if (auto* rect = b->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {hud->BinnerPosition.x, hud->BinnerPosition.y};
        if (auto* i = b->GetComponent<engine::Image>()) i->color.a = 1;
        if (engine::Text* t = hud->des.Get()) t->color.a = 1;
    };
    if (image) engine::UiTweens::Fade(*image, 0, BinnerFade);
    // The way home hangs on a single fade, the text's if there is a text; with neither text nor
    // image there is nothing to wait for and it runs at once.
    if (text)
        engine::UiTweens::Fade(*text, 0, BinnerFade).OnComplete(home);
    else if (image)
        engine::UiTweens::Fade(*image, 0, BinnerFade).OnComplete(home);
    else
        home();
}

void BaseUI::SetBinnerText(const std::string& s) {
    if (engine::Text* text = Layout().Need(des, "des")) {
        text->text = s;
        text->bestFit = true;
    }
}

// Takes a text key and looks the words up, whereas SetBinnerText shows its string as given.
void BaseUI::SetGoalText(std::string_view key) {
    SetBinnerText(HudWords(key));
}

// ---- opening presentation ----

void BaseUI::StartGame() {
    if (BaseRule* rule = Rule()) rule->GameStart();
}

void BaseUI::StartAnim() {
    engine::Animator* a = Layout().Need(animator, "animator");
    if (!a) return;
    a->Play("InitAnimation");
    a->SetEnabled(false);
    // The first frame shows at once; the animator runs again from the next tween update.
    a->Advance(0);
    // The animator may be gone before the sequence's callback runs, so it is held by a Ref.
    engine::Ref<engine::Animator> again(a);
    engine::Tweens::NewSequence().AppendCallback([again] {
        if (engine::Animator* on = again.Get()) on->SetEnabled(true);
    });
}

// ---- counters ----

void BaseUI::SetBullNum(int num) {
    // The font size is set with every count, so a size given to this text in the scene does not
    // last.
    if (engine::Text* t = Layout().Need(BullNum, "BullNum")) {
        t->fontSize = 50;
        t->text = std::to_string(num);
    }
}

void BaseUI::SetPropBullNum(int num) {
    if (engine::Text* t = Layout().Need(propCounts.bull, "PropBullNum")) t->text = PropCountText(num);
}

void BaseUI::SetPropBombNum(int num) {
    // The bomb parts are registered under Boom names, and a report of a missing one uses the
    // registered name so that it can be found in the scene.
    if (engine::Text* t = Layout().Need(propCounts.bomb, "PropBoomNum")) t->text = PropCountText(num);
}

void BaseUI::SetPropLaserNum(int num) {
    if (engine::Text* t = Layout().Need(propCounts.laser, "PropLaserNum")) t->text = PropCountText(num);
}

// ---- prop pop-ups and buttons ----

void BaseUI::ShowPropBullUI() {
    Layout().Show(propPops.bull, "BullPop", true);
}

void BaseUI::ShowBombUI() {
    Layout().Show(propPops.bomb, "BoomPop", true);
}

void BaseUI::ShowLaserUI() {
    Layout().Show(propPops.laser, "LaserPop", true);
}

void BaseUI::GetPropBull() {
    // The pop-up closes before the rule is asked, so it goes away even when no rule is set. The
    // other two props follow the same order.
    Layout().Show(propPops.bull, "BullPop", false);
    if (BaseRule* rule = Rule()) rule->AddPropBull();
}

void BaseUI::GetPropBoom() {
    Layout().Show(propPops.bomb, "BoomPop", false);
    if (BaseRule* rule = Rule()) rule->AddPropBoom();
}

void BaseUI::GetPropLaser() {
    Layout().Show(propPops.laser, "LaserPop", false);
    if (BaseRule* rule = Rule()) rule->AddPropLaser();
}

void BaseUI::UsePropBull() {}

void BaseUI::UsePropBoom() {
    HudSound(BoomSoundPath);
    if (BaseRule* rule = Rule()) rule->UsePropBoom();
}

void BaseUI::UsePropLaser() {
    HudSound("Sound/UseLaser");
    if (BaseRule* rule = Rule()) rule->UsePropLaser();
}

// ---- gun gift ----

GunBase* BaseUI::GetGun(int type) {
    // Gun types count from 1 and the list from 0, so type 3 is index 2. Type 0 asks for a random
    // gun and replaces the -1 computed here.
    int index = type - 1;
    if (type == 0) {
        // An empty list has no index to draw from, so it is reported before the random pick.
        if (gunBases.empty()) {
            Layout().Missing("gunBases");
            return nullptr;
        }
        index = engine::Random::Range(0, static_cast<int>(gunBases.size()));
    }
    // The index is not checked here. The pop-up opens only when Template returns a gun; otherwise
    // the caller gets null.
    GunBase* gun = GunOffer::Template(gunBases, index, Layout(), "gunBases");
    if (gun) gunOffer.Offer(*gun, Layout(), "GunPop", "GunImage", "GunTitle", "GunDes");
    return gun;
}

void BaseUI::SetGun() {
    gunOffer.Close(Layout(), "GunPop");
    if (BaseRule* rule = Rule()) rule->SetGun();
}

// ---- gift pop-up ----

void BaseUI::ShowGiftPop(const Events::Event&) {
    // Play stops while the pop-up is up. CloseGift and the video path of GetGift send the matching
    // start event, and a new way out of the pop-up must send it as well.
    GameEvents::DispatchEvent(Events::GameStopEvent());
    gift.Open(VideoLoaded(), Layout(), "giftPop", "OpenGiftButton");
}

void BaseUI::GetGift() {
    // Logged before the video check, so a press counts even when no video is ready.
    if (PlexaCallAndroid* bridge = HudBridge())
        bridge->Analysic(PlexaCallAndroid::ad_event,
                         std::string(PlexaCallAndroid::reward) + "_challenge_openbox", "0");
    // Without a video the pop-up stays open with its open button disabled, and play stays stopped
    // until CloseGift. Past this test the bridge is known to exist, which is why the video call
    // below does not test it again.
    if (!VideoLoaded()) {
        gift.DisableOpen(Layout(), "OpenGiftButton");
        return;
    }
    // Play resumes and the pop-up closes before the video is requested, not in its callback.
    GameEvents::DispatchEvent(Events::GameStartEvent());
    gift.Close(Layout(), "giftPop");
    engine::Ref<BaseUI> self(this);
    // The gift is given once the video ends, whatever the watched flag says.
    HudBridge()->showRewardedVideo([self](bool) {
        if (BaseUI* hud = self.Get())
            if (BaseRule* rule = hud->Rule()) rule->GetGift();
    });
}

void BaseUI::CloseGift() {
    GameEvents::DispatchEvent(Events::GameStartEvent());
    gift.Close(Layout(), "giftPop");
}

// ---- result panel ----

void BaseUI::WirePanel(WinControl& panel, bool win) {
    engine::Ref<BaseUI> self(this);
    // Wraps a handler as a panel action that does nothing once the HUD is gone, as the panel is a
    // separate object and may keep the action longer.
    auto call = [self](void (BaseUI::*handler)()) -> WinControl::Action {
        return [self, handler] {
            if (BaseUI* hud = self.Get()) (hud->*handler)();
        };
    };
    panel.ReturnAction = call(&BaseUI::Back);
    panel.ReplayAction = call(&BaseUI::Restart);
    // A win sets the Continue action and a loss the Skip action; the other one is left as it was.
    if (win)
        panel.ContinueAction = call(&BaseUI::Continue);
    else
        panel.SkipAction = call(&BaseUI::Skip);
    panel.AddButtonListener();
}

bool BaseUI::ShowResult(bool win) {
    // The first outcome the rule reports is the one shown.
    if (resultShown) return false;
    // Set before the panel is looked at, and a missing panel still returns true, so the callers do
    // their own part of the outcome once either way.
    resultShown = true;
    if (WinControl* panel = winControl.Get()) {
        panel->ShowControl(win);
        WirePanel(*panel, win);
    }
    return true;
}

void BaseUI::ShowGameOver() {
    if (!ShowResult(false)) return;
    WinControl* panel = winControl.Get();
    Invoke("showInterstitialAd", InterstitialDelay);
    // The loss counts towards the skip whatever the advert or the panel.
    BaseRule* rule = Rule();
    // Asked on a line of its own: placed after VideoLoaded() in the condition below, it could be
    // short-circuited away and the loss would not count.
    const bool skip = rule && rule->canSkip();
    if (skip && VideoLoaded() && panel)
        if (engine::Button* button = panel->Skip.Get()) button->gameObject().SetActive(true);
}

void BaseUI::ShowGameWin(bool show) {
    if (!ShowResult(true)) return;
    WinControl* panel = winControl.Get();
    // The unlock and the win count do not depend on the panel, and the test above keeps them to
    // once for this HUD.
    if (BaseRule* rule = Rule()) rule->unLockNextLevel();
    GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::ChallengeWins, 1));
    // Comes after ShowResult has set the panel up, so these button states are the last ones
    // applied: the win leads back rather than on.
    if (show && panel) {
        if (engine::Button* back = panel->Return.Get()) back->gameObject().SetActive(true);
        if (engine::Button* next = panel->Continue.Get()) next->gameObject().SetActive(false);
    }
}

// ---- handlers of the panel and the buttons ----

void BaseUI::playButtonSound() {
    HudSound("Sound/button");
}

void BaseUI::Back() {
    engine::SceneManager::LoadScene(Scenes::Main);
}

void BaseUI::Restart() {
    HudCloseBanner();
    if (BaseRule* rule = Rule()) rule->Restart();
}

void BaseUI::Continue() {
    HudCloseBanner();
    if (BaseRule* rule = Rule()) rule->Continue();
}

void BaseUI::Skip() {
    BaseRule* rule = Rule();
    if (!rule) return;
    rule->unLockNextLevel();
    rule->Continue();
    // The rule is used once more after Continue, so Continue must not destroy it on the spot.
    rule->ResetSkip();
}

void BaseUI::ShowAds() {
    PlexaCallAndroid* bridge = HudBridge();
    if (!bridge) return;
    bridge->Analysic(PlexaCallAndroid::ad_event,
                     std::string(PlexaCallAndroid::interstitial) + "_challenge_fail", "0");
    // No callback is passed, so nothing in the HUD waits for the advert to end.
    bridge->showAd(nullptr);
}

void BaseUI::showInterstitialAd() {
    PlexaCallAndroid* bridge = HudBridge();
    if (!bridge) return;
    bridge->Analysic(PlexaCallAndroid::ad_event,
                     std::string(PlexaCallAndroid::interstitial) + "_challenge_success", "0");
    bridge->showInterstitialAd(nullptr);
}

// Parts held inside gift, propPops, gunOffer and propCounts are registered through a second member
// pointer, so they appear as plain fields of the HUD: GiftPopup::pop, for example, is wired as
// giftPop.
ZAN_REGISTER_COMPONENT(BaseUI) {
    type.Field("BullSoundPath", &BaseUI::BullSoundPath)
        .Field("BoomSoundPath", &BaseUI::BoomSoundPath)
        .Field("LaserSoundPath", &BaseUI::LaserSoundPath)
        .Field("roulette", &BaseUI::roulette)
        .Field("gunBases", &BaseUI::gunBases)
        .Field("gameOver", &BaseUI::gameOver)
        .Field("gameWin", &BaseUI::gameWin)
        .Field("BackButton", &BaseUI::BackButton)
        .Field("giftPop", &BaseUI::gift, &GiftPopup::pop)
        .Field("BullPop", &BaseUI::propPops, &PropPopups::bull)
        .Field("BoomPop", &BaseUI::propPops, &PropPopups::bomb)
        .Field("LaserPop", &BaseUI::propPops, &PropPopups::laser)
        .Field("GunPop", &BaseUI::gunOffer, &GunOffer::pop)
        .Field("Binner", &BaseUI::Binner)
        .Field("ShowBinnerButtonTrans", &BaseUI::ShowBinnerButtonTrans)
        .Field("GunImage", &BaseUI::gunOffer, &GunOffer::image)
        .Field("des", &BaseUI::des)
        .Field("PropBullNum", &BaseUI::propCounts, &PropCounters::bull)
        .Field("PropBoomNum", &BaseUI::propCounts, &PropCounters::bomb)
        .Field("PropLaserNum", &BaseUI::propCounts, &PropCounters::laser)
        .Field("BullNum", &BaseUI::BullNum)
        .Field("GunDes", &BaseUI::gunOffer, &GunOffer::des)
        .Field("GunTitle", &BaseUI::gunOffer, &GunOffer::title)
        .Field("OpenGiftButton", &BaseUI::gift, &GiftPopup::openButton)
        .Field("animator", &BaseUI::animator);
    // Invoke picks its method by name. The strings PulseBinnerButton, MissBinner and
    // showInterstitialAd are used that way above, so a rename here must be made there too.
    type.Method("StartGame", &BaseUI::StartGame)
        .Method("ShowDesBinner", &BaseUI::ShowDesBinner)
        .Method("MissBinner", &BaseUI::MissBinner)
        .Method("SetBinnerText", &BaseUI::SetBinnerText)
        .Method("playButtonSound", &BaseUI::playButtonSound)
        .Method("Back", &BaseUI::Back)
        .Method("Restart", &BaseUI::Restart)
        .Method("Continue", &BaseUI::Continue)
        .Method("Skip", &BaseUI::Skip)
        .Method("GetGift", &BaseUI::GetGift)
        .Method("CloseGift", &BaseUI::CloseGift)
        .Method("GetPropBull", &BaseUI::GetPropBull)
        .Method("GetPropBoom", &BaseUI::GetPropBoom)
        .Method("GetPropLaser", &BaseUI::GetPropLaser)
        .Method("UsePropBull", &BaseUI::UsePropBull)
        .Method("UsePropBoom", &BaseUI::UsePropBoom)
        .Method("UsePropLaser", &BaseUI::UsePropLaser)
        .Method("SetGun", &BaseUI::SetGun)
        .Method("ShowAds", &BaseUI::ShowAds)
        .Method("showInterstitialAd", &BaseUI::showInterstitialAd)
        .Method("StartAnim", &BaseUI::StartAnim)
        .Method("PulseBinnerButton", &BaseUI::PulseBinnerButton);
}

}  // namespace zantrope
