/*
 * Dresses one panel as a win or a loss and turns its button presses into the actions stored on it.
 * ShowControl sets the pictures, ribbon and sound and activates the panel, while AddButtonListener
 * connects the buttons. Four of the presses share RunOnce, which raises actionTaken once an action
 * has asked for a scene load; the presses test that flag before doing anything. RoteLight sets the
 * rays turning in Update and adds the star burst.
 */
#include "game/ui/challenge/WinControl.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/GameSound.h"
#include "game/state/Names.h"
#include "game/ui/HudGroups.h"

namespace zantrope {
namespace {

void PanelCloseBanner() {
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->CloseBinner();
}

}  // namespace

void WinControl::Start() {
    // Drawn over the HUD, which is created after the scene's panel.
    gameObject().transform().SetAsLastSibling();
}

void WinControl::OnEnable() {
    gameObject().transform().SetAsLastSibling();
}

void WinControl::Update() {
    if (!canRote) return;
    // The angle follows the frame time, so the rays turn equally fast at any frame rate.
    if (engine::GameObject* rays = light.Get()) rays->transform().Rotate(RaySpeed * engine::Time::deltaTime);
}

void WinControl::OnDestroy() {
    ContinueAction = nullptr;
    ReplayAction = nullptr;
}

void WinControl::ShowControl(bool iswin) {
    isWin = iswin;
    const char* sound = iswin ? "Sound/ScoreTally" : "Sound/GameOver";
    if (GameSound* player = GameSound::Instance) {
        player->PlayBacksound(sound, false);
        player->PlayOneShot(sound);
    }
    // A picture missing from the layout is passed over, so the rest of the panel is still dressed.
    auto dress = [](const Ref<engine::Image>& image, const engine::SpriteRef& sprite) {
        if (engine::Image* i = image.Get()) i->sprite = sprite;
    };
    dress(CenterImage, iswin ? winCenter : LoseCenter);
    dress(BinnerImage, iswin ? winBinner : LoseBinner);
    dress(FlyImage, iswin ? winFly : LoseFly);
    if (engine::Text* ribbon = binnertext.Get()) ribbon->text = iswin ? "SUCCESS" : "LOSE";
    // Continue is switched on for a win but not off for a loss, so the layout has to start with it
    // hidden. A loss makes the rays fully transparent and leaves their object active.
    if (iswin) {
        if (engine::Button* next = Continue.Get()) next->gameObject().SetActive(true);
    } else if (engine::Image* rays = LightImage.Get()) {
        rays->color = {0, 0, 0, 0};
    }
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->ShowBinner(false);
    gameObject().SetActive(true);
    // This also brings forward a panel that was already active, for which the activation above
    // changes nothing.
    gameObject().transform().SetAsLastSibling();
}

void WinControl::AddButtonListener() {
    // The HUD wires the panel once per outcome; a second call must not double the presses.
    if (listenersAdded) return;
    listenersAdded = true;
    // The listeners hold a Ref instead of this and resolve it at each press, so one that outlives
    // the panel does nothing.
    Ref<WinControl> self(this);
    auto on = [self](void (WinControl::*press)()) {
        return [self, press] {
            if (WinControl* panel = self.Get()) (panel->*press)();
        };
    };
    if (engine::Button* b = Replay.Get()) b->listeners.push_back(on(&WinControl::PressReplay));
    if (engine::Button* b = Return.Get()) b->listeners.push_back(on(&WinControl::PressReturn));
    if (engine::Button* b = Continue.Get()) b->listeners.push_back(on(&WinControl::PressContinue));
    if (engine::Button* b = Skip.Get()) b->listeners.push_back(on(&WinControl::PressSkip));
}

// The banner closes even when no action is set; in that case the panel stays open to further
// presses.
void WinControl::PressReplay() {
    if (actionTaken) return;
    PanelCloseBanner();
    RunOnce(ReplayAction);
}

void WinControl::PressReturn() {
    if (actionTaken) return;
    PanelCloseBanner();
    RunOnce(ReturnAction);
}

// Here the action runs before the banner closes, the reverse of Replay and Return. The closing
// helper uses nothing of the panel.
void WinControl::PressContinue() {
    if (actionTaken) return;
    RunOnce(ContinueAction);
    PanelCloseBanner();
}

void WinControl::PressSkip() {
    if (actionTaken || skipWaiting) return;
    PlexaCallAndroid* bridge = PlexaCallAndroid::instance;
    // With no video ready the press is dropped before skipWaiting is raised, so the button can be
    // tried again later.
    if (!bridge || !bridge->isRewardVideoAdLoaded()) return;
    // The level is skipped once the video ends, as the gift is given: whatever the flag.
    skipWaiting = true;
    Ref<WinControl> self(this);
    // The video ends some time later, so everything is checked again: the panel may be gone, or
    // another button may have left the scene meanwhile. The waiting flag is cleared before the
    // action, which lets Skip work again if the action stays in this scene.
    bridge->showRewardedVideo([self](bool) {
        WinControl* panel = self.Get();
        if (!panel) return;
        panel->skipWaiting = false;
        if (!panel->actionTaken) panel->RunOnce(panel->SkipAction);
    });
}

// Despite its name, this allows repeats: an action that leaves no scene load pending can run again
// at the next press. Only a pending load closes the panel to further presses, and an empty action
// changes nothing.
void WinControl::RunOnce(const Action& action) {
    if (!action) return;
    action();
    // A press that leaves the scene ends the panel: a second tap in the same frame
    // would run another action on a level that is already gone.
    if (!engine::World::Current().PendingSceneLoad().empty()) actionTaken = true;
}

// The flag is raised first and on its own, so the rays turn even when CloneStar finds no template
// or centre picture. Each call adds another burst.
void WinControl::RoteLight() {
    canRote = true;
    CloneStar();
}

void WinControl::CloneStar() {
    if (star.Empty()) return;
    const engine::GameObject* prototype = engine::Resources::Load(star.path);
    engine::Image* centre = CenterImage.Get();
    if (!prototype || !centre) return;
    engine::GameObject* burst = engine::Instantiate(prototype, &gameObject());
    if (!burst) return;
    // Canvas units are the reference screen's pixels, 100 to the world unit.
    auto* rect = burst->GetComponent<engine::RectTransform>();
    auto* centreRect = centre->gameObject().GetComponent<engine::RectTransform>();
    // The centre of the picture's canvas rectangle is converted to an anchored position for the
    // burst, because the two may have different anchors. The rise is then 1.5 times 100, or 150
    // canvas units. If either rectangle is missing, the burst stays where it was created.
    if (rect && centreRect) {
        rect->anchoredPosition = AnchoredPositionFor(*rect, centreRect->CanvasRect().Center());
        rect->anchoredPosition.y += StarRise * 100;  // anchored positions count y up
    }
    burst->transform().SetAsLastSibling();
}

// Goes straight to the main scene without using ReturnAction. As it bypasses RunOnce, it has to
// raise actionTaken itself.
void WinControl::ReturnBack() {
    if (actionTaken) return;
    PanelCloseBanner();
    engine::SceneManager::LoadScene(Scenes::Main);
    actionTaken = true;
}

void WinControl::ShowToast(const std::string& s) {
    engine::Image* toast = ToastPop.Get();
    if (!toast) {
        engine::Log::Error("{}: WinControl.ToastPop is not set in the layout; the toast \"{}\" is not shown",
                           gameObject().name, s);
        return;
    }
    toast->gameObject().transform().SetAsLastSibling();
    // A toast may still be fading when the next one comes. Its tweens on picture and text are
    // finished first, so they cannot go on changing the new toast.
    engine::Tweens::Complete(toast);
    if (engine::Text* text = toast->gameObject().GetComponentInChildren<engine::Text>(true)) {
        text->text = s;
        engine::Tweens::Complete(text);
    }
    FadeToast(*toast, 0);
}

// The four actions are not among the registered fields, so they have to be assigned from code.
ZAN_REGISTER_COMPONENT(WinControl) {
    type.Field("CenterImage", &WinControl::CenterImage)
        .Field("BinnerImage", &WinControl::BinnerImage)
        .Field("FlyImage", &WinControl::FlyImage)
        .Field("LightImage", &WinControl::LightImage)
        .Field("ToastPop", &WinControl::ToastPop)
        .Field("binnertext", &WinControl::binnertext)
        .Field("Replay", &WinControl::Replay)
        .Field("Continue", &WinControl::Continue)
        .Field("Return", &WinControl::Return)
        .Field("Return1", &WinControl::Return1)
        .Field("getCoin", &WinControl::getCoin)
        .Field("Skip", &WinControl::Skip)
        .Field("winCenter", &WinControl::winCenter)
        .Field("winBinner", &WinControl::winBinner)
        .Field("winFly", &WinControl::winFly)
        .Field("LoseCenter", &WinControl::LoseCenter)
        .Field("LoseBinner", &WinControl::LoseBinner)
        .Field("LoseFly", &WinControl::LoseFly)
        .Field("isWin", &WinControl::isWin)
        .Field("light", &WinControl::light)
        .Field("star", &WinControl::star)
        .Field("CoinPop", &WinControl::CoinPop)
        .Field("animator", &WinControl::animator)
        .Field("canRote", &WinControl::canRote);
    type.Method("RoteLight", &WinControl::RoteLight)
        .Method("CloneStar", &WinControl::CloneStar)
        .Method("ReturnBack", &WinControl::ReturnBack)
        .Method("ShowToast", &WinControl::ShowToast);
}

}  // namespace zantrope
