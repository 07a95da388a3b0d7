#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "game/state/DateManager.h"
#include "game/ui/HudGroups.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace zantrope {

class BaseRule;
class GameRule;
class GunBase;
class WinControl;
namespace Events {
class Event;
}

// The base of every challenge mode's HUD: the goal banner and its pulsing button, the
// opening presentation that starts play, the bullet and prop counters, the prop, gun
// and gift pop-ups, and the wiring of the scene's result panel for a win or a loss.
// The rule drives it by direct calls; its controls, animation events and delayed
// calls reach the registered handlers by name. A mode HUD registers with
// `type.Base<BaseUI>()` and so takes every field and handler below.
class BaseUI : public engine::Component {
public:
    template <typename T>
    using Ref = engine::Ref<T>;
    using ObjectRef = Ref<engine::GameObject>;
    using TextRef = Ref<engine::Text>;
    using ImageRef = Ref<engine::Image>;

    std::string BullSoundPath = "Sound/usBull";
    std::string BoomSoundPath = "Sound/useBoom";
    std::string LaserSoundPath = "Sound/UseLaser";
    ObjectRef roulette;                         // not read
    Ref<BaseRule> gameRule;                     // set by the rule that creates the HUD
    std::vector<engine::TemplateRef> gunBases;  // guns a gun gift can offer
    ObjectRef gameOver, gameWin, BackButton;    // not read
    GiftPopup gift;                             // "giftPop", "OpenGiftButton"
    PropPopups propPops;                        // "BullPop", "BoomPop", "LaserPop"
    GunOffer gunOffer;                          // "GunPop", "GunImage", "GunTitle", "GunDes"
    ObjectRef Binner;                           // the goal banner: its image and the text des
    ObjectRef ShowBinnerButtonTrans;
    TextRef des;
    PropCounters propCounts;  // "PropBullNum", "PropBoomNum", "PropLaserNum"
    TextRef BullNum;
    Ref<engine::Animator> animator;
    Specailmodeconfig config;  // not read
    engine::Vec3 BinnerPosition{};
    Ref<GameRule> gameRule2;  // not read
    Ref<WinControl> winControl;

    // Seconds: the banner's slide, its stay and its fade; the button's pause between
    // pulses; the wait before the interstitial after a loss.
    static constexpr float BinnerSlide = 1.0f;
    static constexpr float BinnerStay = 2.0f;
    static constexpr float BinnerFade = 1.0f;
    static constexpr float PulsePause = 3.0f;
    static constexpr float InterstitialDelay = 2.5f;

    // The prop buttons a left-handed player finds on the other side, where a mode has them.
    static constexpr std::string_view HandedBoxes[] = {"BoomButton", "LaserButton", "BullButton"};

    BaseUI();
    BaseUI(const BaseUI&) = default;
    ~BaseUI() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- called by the rules ----
    void ShowGameOver();
    void ShowGameWin(bool show);
    void SetBullNum(int num);
    void SetPropBullNum(int num);
    void SetPropBombNum(int num);
    void SetPropLaserNum(int num);
    void ShowPropBullUI();
    void ShowBombUI();
    void ShowLaserUI();
    // The chosen gun's template (a template's gun), or null when the list has none.
    GunBase* GetGun(int type);
    void StartAnim();

    // ---- handlers reached by name ----
    void StartGame();
    void ShowDesBinner();
    void MissBinner();
    void SetBinnerText(const std::string& s);
    void playButtonSound();
    void Back();
    void Restart();
    void Continue();
    void Skip();
    void GetGift();
    void CloseGift();
    void GetPropBull();
    void GetPropBoom();
    void GetPropLaser();
    void UsePropBull();
    void UsePropBoom();
    void UsePropLaser();
    void SetGun();
    void ShowAds();
    void showInterstitialAd();
    void ShowGiftPop(const Events::Event& e);

    // The goal button's pulse, one round; it starts again after a pause.
    void PulseBinnerButton();
    // The mode HUD's goal text, localised, on the banner.
    void SetGoalText(std::string_view key);

protected:
    // The layout references' checker, naming this HUD.
    HudLayout& Layout();
    // The rule, or null with one error.
    BaseRule* Rule();

private:
    // Shows and wires the panel for the outcome; false once an outcome is shown.
    bool ShowResult(bool win);
    // The panel's actions are this HUD's handlers, reached while it lives.
    void WirePanel(WinControl& panel, bool win);
    HudLayout layout;
    void Listen(bool on);
    // The animator is switched back on one tween update after StartAnim.
    void ResumeAnimator();
    // The first outcome the rule reports is the one shown.
    bool resultShown = false;
    struct Fresh {
        Fresh() = default;
        Fresh(const Fresh&) {}
        Fresh& operator=(const Fresh&) { return *this; }
        bool listening = false;
    };
    Fresh fresh;
};

}  // namespace zantrope
