#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "game/classic/ILevelUI.h"
#include "game/ui/HudGroups.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace zantrope {

class GameRule;
class GunBase;
class Roulette;
namespace Events {
class Event;
class HitTargetEvent;
}

// The classic level's heads-up display: score, best score, level, bullets and the
// combo banner; the settings pop-up and the exit panel; the prop buttons, gift box
// and offers; the level-transition card, game over and relive; and the special
// levels' screens. The rule drives it through ILevelUI; its buttons and animation
// events call the registered methods by name.
class LevelUI : public engine::Component, public ILevelUI {
public:
    template <typename T>
    using Ref = engine::Ref<T>;
    using ObjectRef = Ref<engine::GameObject>;
    using TextRef = Ref<engine::Text>;
    using ImageRef = Ref<engine::Image>;
    using SpriteRef = engine::SpriteRef;

    // ---- layout: counters, combo banner, settings ----
    TextRef LevelText, SecordText, BestScordText, BullNum;
    ObjectRef leftBull;
    TextRef ContinuouNum;
    ObjectRef ContinuouGroupForm;
    ObjectRef ContinuousForm;
    TextRef ContinuousNum, ContinuousText, BatterText;
    ImageRef ContinuousImage, ContinuousImageBg;
    SpriteRef oneSprite, twoSprite, threeSprite, fourSprite, fiveSprite, sixSprite;
    ObjectRef SettingPop;
    ImageRef soundImage, BGMImage;
    SpriteRef soundOpen, soundClose, BGMOpen, BGMClose;
    ObjectRef exitPanel;
    TextRef input;
    Ref<engine::Animator> animator;

    // ---- layout: props, gift box, offers, toasts ----
    PropCounters propCounts;  // "BullInfiniteNum", "BoomNum", "LaserNum"
    ObjectRef bullSlider;
    ImageRef BullSlider;
    TextRef BullStopTime;
    GiftPopup giftPop;    // "gift", "OpenGiftButton"
    PropPopups propPops;  // "infinitePop", "BombPop", "LaserPop"
    GunOffer gunOffer;    // "GunPop", "GunImage", "GunTitle", "GunDes"; the offered gun "SetGuns"
    // The gun offer's templates, in the order of the level table's gun weights.
    std::vector<engine::TemplateRef> guns;
    ObjectRef ChallengePop;
    ImageRef GunExpired, UnLockChallenge;
    engine::TemplateRef CrazySystem, FrezzSystem;
    // The two fire buttons of a double-gun level; the completion panel after the last level.
    ObjectRef LeftButton, RightButton;
    ObjectRef GameCompletePanel;  // "GameComplete" in layouts

    // ---- layout: level end, game over ----
    TextRef NextLevelText, AddButtleText;
    ObjectRef GameOver;
    TextRef GameoverText, gameoverScordText, gameoverHightText;
    ObjectRef GameOverButton, KeepLifeButton;
    ObjectRef PlayAgainButton, NewBest;
    // How long the fresh game-over panel lets no tap through: a player still firing must see it.
    float GameOverTapGuard = 0.7f;
    float gameOverShownFor = 0;  // unscaled seconds, up to the guard
    bool bestPassed = false;     // this run's score has gone past the saved best

    // What a left-handed player finds on the other side, under "MainLeveUi".
    static constexpr std::string_view HandedBoxes[] = {"BoomButton", "LaserButton", "InfiniteBullButton",
                                                       "BullBar", "bullSlider"};
    HandedLayout handed;

    // ---- layout: special levels ----
    ImageRef HappySlider, CrazySlider, DoubleGunSlider;
    TextRef HapplyStopTime, CrazyStopTime, DoubleGunStopTime;
    TextRef HapplyTime, HapplyGunNum;
    ImageRef MissOne, MissTwo, MissThree;
    TextRef CrazyScord, DoubleGunScord;
    ImageRef DoubleGunLifeSliderImage;  // "DoubleGunLifeSlider" in layouts
    TextRef lifeText;
    TextRef HappyContinuousNum;
    ImageRef HappyContinuousImage;
    ObjectRef HappyContinuouGroupForm;
    TextRef CrazyContinuousNum;
    ImageRef CrazyContinuousImage;
    ObjectRef CrazyContinuouGroupForm;
    TextRef SpecialSecord, SpecialTimeScord, SpecialBottleSecord, SpecialBullSecord, SpecialBowiSecord;

    // ---- settings with their starting values ----
    std::string BullSoundPath = "Sound/usBull";
    std::string BoomSoundPath = "Sound/useBoom";
    std::string LaserSoundPath = "Sound/UseLaser";
    std::string ScordSoundPath = "Sound/ScoreTally";
    std::string NormalBgmpath = "Sound/Bgm";
    std::string HappyBgmpath = "Sound/Bgm";
    std::string CrazyBgmpath = "Sound/Bgm";
    bool notNormalSound = true;
    int time = 3;  // the throw level's start countdown
    bool canPlayGood = true, canPlayCool = true, canPlayGreat = true, canPlayUnbelievable = true,
         canPlayGod = true;

    // ---- run-time state ----
    Ref<GameRule> gameRule;
    Ref<Roulette> roulette;
    ObjectRef RouletteTransForm;
    bool isOpen = false;  // a gift box waits to be opened
    int SpeciclType = 0;
    float lassTime = 0;

    // Ticks of the infinite-bullet countdown.
    static constexpr float InfiniteTicks = 500;
    static constexpr float TickSeconds = 0.01f;
    // Name of the group of developer controls, shown only with the developer setting on.
    static constexpr const char* DevControlsName = "DevControls";

    LevelUI() = default;
    LevelUI(const LevelUI&) = default;
    ~LevelUI() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- counters and the combo banner ----
    void SetSecord(int Secord) override;
    void SetBullText(int bull) override;
    void BullAnim() override;
    void SetContinuouNum(int num) override;
    void CountinuousAnim();
    void SetContinuouText();
    void MoveUp();
    void ShowMainLeveUi() override;
    void SetAnimatorBool(std::string_view name, bool value) override;
    void init();

    // ---- settings pop-up, exit panel, buttons ----
    void ShowSetting();
    void MissSetting();
    void ChangeSound();
    void ChangeBGMSound();
    void ReturnMain();
    void OpenExit();
    void CloseExit();
    void playButtonSound();
    void ChangeLevel();
    void Cheat();
    void GetTestGun();
    void RoteAnim(engine::GameObject* target);

    // ---- props ----
    void SetBoomNum() override;
    void SetLaserNum() override;
    void SetInfiniteBullNum() override;
    void ShowBullSlider(bool shown) override;
    void UseBoom();
    void UseLaser();
    void UseInFiniteBull();
    void InfinityBullet();
    void InfinityBombs();
    engine::Routine InfiniteBullTimer();
    void ShowGiftPop(const Events::Event& e);
    // A piece was hit: the first-hit marker shows where.
    void OnHitTarget(const Events::HitTargetEvent& hit);
    void OpenGift();
    void CloseGift();
    bool IsGiftOpen() const override;
    void ShowBombUI() override;
    void ShowLaserUI() override;
    void ShowUnUseButtle() override;
    void SetBomb();
    void SetLaser();
    void SetUnuseButtle();
    void GunType(int type) override;
    void SetGun();
    void GetAdGun();
    void GunExpiredPop() override;
    void UnlockChallenge() override;
    void ShowChallengePop();
    void ShowChallenge() override;
    void SetChallenge();
    void CreatCrazy() override;
    void CreatFreeze() override;
    void ResetProp() override;
    void SetBooster();
    void AddBullNum();
    void GetContinueKeep();
    void ShowGetContinueButton();
    void MissContinueButton();
    void SetBullInfiniteText(int bull);
    void SetBoomText(int boom);

    // ---- level end, game over, relive ----
    void GameStart();
    void NextLevelAnim(int AddBull) override;
    void NextLevel();
    void ShowGameOverUI() override;
    void BackToMain();
    void PlayAgain();
    // The game-over panel's entrance, with its buttons held for GameOverTapGuard.
    void EnterGameOverPanel();
    void KeepLife();
    void GameComplete() override;

    // ---- special levels (LevelUIBonus.cpp) ----
    void ShowSpecialAnim(int type) override;
    void SpecialAnimEnd();
    void ShowHappleyAnim();
    void ShowCrazyAnim();
    void ShowDoubleGunAnim();
    void ChangeTime();
    void CrazyAnimEnd();
    void DoubleGunAnimEnd();
    void StartTime() override;
    engine::Routine StartBowiTime();
    void ChangeValue(float value);
    void SetSpecialBullNum(int num) override;
    void HappyLevelMissBottle(int item) override;
    void MissAnim(engine::Image* image);
    void SetCrazyScord(int num) override;
    void SetDoubleGunScord(int num) override;
    void SetSpecicalContinuouNum(int num) override;
    void DoSpecialContinuouAnim(engine::Text* text, engine::Image* image, engine::GameObject* group);
    void ChangeLifeSilder(float havelife, float life);
    void DoubleGunLifeSlider(float fill) override;
    void SetHitLife(float hitLife) override;
    void ShowScoreAnim() override;
    void SetSpecialSecord(int s1, int s2, int s3, int s4);
    // Counts the card's total up from 0 (`i` in tens).
    void DoAddScordAnim(int i);
    void CountUpTo(int total);
    engine::Routine AddSecordAnim(int total);
    void FixAnim();
    void ScoreAnimEnd();
    void Continue();
    void SpecialLevelOverAnim();
    void ShowDoubleGunButtons() override;
    void LeftShoot();
    void RightShoot();
    // Registers the special levels' methods by name (kept beside their bodies).
    static void RegisterSpecial(engine::TypeBuilder<LevelUI>& type);

    // ---- shared helpers ----
    // A localised word as the HUD shows it: doubled braces read as one.
    static std::string Words(std::string_view key);
    // The field's target, or null with one error naming the field and the HUD's object.
    template <typename T>
    T* Need(const Ref<T>& ref, std::string_view field) {
        if (T* t = ref.Get()) return t;
        ReportMissing(field);
        return nullptr;
    }
    // Shows or hides a layout object; a missing one is reported.
    void Show(const ObjectRef& panel, std::string_view field, bool shown);
    // Moves a UI element's pivot to the wheel's place on the screen.
    void PlaceOverWheel(engine::GameObject& element);
    // The last scoring hit's place, once there has been one.
    bool hitKnown = false;
    engine::Vec3 lastHit;
    // A card or a special level's intro takes the screen: the last combo banner goes at once.
    void HideComboBanner();
    // The saved best score as the label shows it.
    // The saved best or the running score, whichever is higher.
    static int BestScore();
    std::string BestScoreLine() const;
    std::string LevelLine(int shownLevel) const;
    // The scene's rule, found by name the first time it is needed.
    GameRule* Rule();
    // Sends an analytics event through the bridge, if there is one.
    static void Analytics(const std::string& id, const std::string& key);
    static void PlaySound(const std::string& path);
    // The getBullet of the level after the current one; none (logged) past the table's end.
    std::optional<int> NextLevelBullets() const;
    static void PlayMusic(const std::string& path, bool play);

    // ---- special-level additions (branch specialui appends below) ----
    // Seconds between the clock's last tick and the score screen.
    static constexpr float ScoreDelay = 0.5f;
    // The score screen is up: its bonus is reckoned and not yet added to the run.
    bool scoreOnScreen = false;
    // A kind's intro: its flag, its music, play on.
    void BeginKindIntro(std::string_view parameter, const std::string& music);
    // Writes a running total and floats a "+10" copy of its label upwards.
    void FloatScore(const TextRef& label, int num);
    // Floating "+10"s take three lanes in turn, so quick hits stand apart instead of piling up.
    int floatLane = 0;
    void HideMainLeveUi();
    // The scene's rule, or null with one error.
    GameRule* NeedRule();

private:
    void ReportMissing(std::string_view field);
    // The layout references' checker, naming this HUD's object.
    HudLayout& Layout();
    HudLayout layout{"LevelUI"};
    void Listen(bool on);
    // The pop-ups' common end: a level cleared while the gift box was open goes on now.
    void PopClosed();
    void Toast(const ImageRef& toast, std::string_view field);
    void ApplyDevControls();

    // Not carried by a copy: a copy has not subscribed to anything yet.
    struct Fresh {
        Fresh() = default;
        Fresh(const Fresh&) {}
        Fresh& operator=(const Fresh&) { return *this; }
        bool listening = false;
    };
    Fresh fresh;
};

}  // namespace zantrope
