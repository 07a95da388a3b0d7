// The HUD's special-level screens: intros, the clock, counters and pop-ups, the score
// screen and the way back to the normal levels.
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/arena/Roulette.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/classic/GameRule.h"
#include "game/shooting/PlayController.h"
#include "game/state/GameInstance.h"
#include "game/ui/LevelUI.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace zantrope {
namespace {

// ShowSpecialAnim puts the open picture on the three miss marks and HappyLevelMissBottle swaps in
// the taken one, so marks used up in one special level are fresh again in the next.
constexpr const char* MissOpenSprite = "Sprites/Happy/fun_icon_miss01";
constexpr const char* MissTakenSprite = "Sprites/Happy/fun_icon_miss02";
// These names are the keys under which the routines are started and stopped. StartCoroutine and
// StopCoroutine must be given the same one, or a restart leaves the old routine running beside the
// new.
constexpr const char* TimerRoutine = "StartBowiTime";
constexpr const char* CountRoutine = "AddSecordAnim";
// Steps of the score count-up. At TickSeconds (0.01 s) each, the count takes about 0.8 s whatever
// the total is.
constexpr int CountSteps = 80;

// Ticks on the clock of each kind: throw, crazy, double-gun (and anything else).
float TimerTicks(int kind) {
    switch (kind) {
        case 0:
            return 300;
        case 1:
            return 2000;
        default:
            return 1500;
    }
}

void Write(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// Ticks left / 1000 rounded to two decimals (ties to the even digit), times 1000: the
// ticks rounded to tens. Done on tenths, which divide exactly, so a tick count such as
// 1245 rounds to 1240 as the rule says, not by how 1.245 happens to be stored.
int TimeBonus(float ticks) {
    // nearbyint follows the current rounding mode, which by default sends ties to the even number:
    // 1255 gives 125.5, then 126, so 1260. A clock that ran out leaves 1 tick in lassTime, which
    // rounds to a bonus of 0.
    return static_cast<int>(std::nearbyint(static_cast<double>(ticks) / 10.0)) * 10;
}

}  // namespace

// ---- intro ----

void LevelUI::ShowSpecialAnim(int type) {
    // SpeciclType, set below, steers the rest of the special level: which intro SpecialAnimEnd
    // picks, the clock's length, the bar that drains and the bonus formula. It has to be set
    // before any of those run.
    HideComboBanner();
    SetAnimatorBool("IsSpecial", true);
    time = 3;
    SpeciclType = type;
    // The bar's parent is what gets switched off, so the whole group around it goes. StartTime
    // switches the same group on again when the clock starts.
    if (engine::Image* bar = Need(HappySlider, "HappySlider"))
        if (engine::Transform* group = bar->transform().Parent()) group->gameObject().SetActive(false);
    for (const ImageRef* mark : {&MissOne, &MissTwo, &MissThree})
        if (engine::Image* image = mark->Get()) image->sprite.path = MissOpenSprite;
    engine::Sprite::Get(MissOpenSprite);  // a missing picture is reported now, once
}

void LevelUI::SpecialAnimEnd() {
    // The normal counters go even when the kind is unknown; in that case no intro follows and only
    // IsSpecial stays set in the animator.
    HideMainLeveUi();
    switch (SpeciclType) {
        case 0:
            ShowHappleyAnim();
            break;
        case 1:
            ShowCrazyAnim();
            break;
        case 2:
            ShowDoubleGunAnim();
            break;
        default:
            break;
    }
}

void LevelUI::ShowHappleyAnim() {
    BeginKindIntro("IsHapply", HappyBgmpath);
}

void LevelUI::ShowCrazyAnim() {
    BeginKindIntro("isCrazy", CrazyBgmpath);
}

void LevelUI::ShowDoubleGunAnim() {
    BeginKindIntro("isDoubleGun", CrazyBgmpath);
}

// The parameter set here stays true through the special level and is cleared in Continue. The
// normal counters are hidden again because the three callers are also registered by name and can
// be reached without SpecialAnimEnd.
void LevelUI::BeginKindIntro(std::string_view parameter, const std::string& music) {
    SetAnimatorBool(parameter, true);
    HideMainLeveUi();
    notNormalSound = true;
    PlayMusic(music, true);
    // Play is marked as on from the intro onwards; ShowScoreAnim turns it off again once the bonus
    // is reckoned.
    if (GameRule* rule = NeedRule()) rule->isGameing = true;
}

void LevelUI::ChangeTime() {
    // The number is written before it is lowered, so from 3 the calls show 3, 2, 1 and 0. The
    // fourth call also brings time to -1 and moves the rule on. Any further call would do so
    // again, until ShowSpecialAnim resets time to 3. Unlike CrazyAnimEnd, this method does not
    // start the clock itself.
    Write(Need(HapplyTime, "HapplyTime"), std::to_string(time));
    time -= 1;
    if (time < 0)
        if (GameRule* rule = NeedRule()) rule->NextLevel();
}

void LevelUI::CrazyAnimEnd() {
    // The rule moves on before the clock starts. Without a rule the error is reported and the
    // clock starts all the same.
    if (GameRule* rule = NeedRule()) rule->NextLevel();
    StartTime();
}

void LevelUI::DoubleGunAnimEnd() {
    if (GameRule* rule = NeedRule()) rule->NextLevel();
    StartTime();
}

// ---- the clock ----

void LevelUI::StartTime() {
    // HappySlider's parent is switched on for every kind, not just the throw level, because
    // ShowSpecialAnim hid it for every kind.
    if (engine::Image* bar = Need(HappySlider, "HappySlider"))
        if (engine::Transform* group = bar->transform().Parent()) group->gameObject().SetActive(true);
    // One clock at a time: a second start would make it run twice as fast.
    StopCoroutine(TimerRoutine);
    // The routine takes its length from SpeciclType, so the kind must already be set when this is
    // called.
    StartCoroutine(TimerRoutine, StartBowiTime());
}

engine::Routine LevelUI::StartBowiTime() {
    // The starting count is kept apart from the running one, so that the bar can be given the
    // share that is left.
    const float s = TimerTicks(SpeciclType);
    float t = s;
    while (t > 0) {
        // Whole hundreds left plus one, so the last stretch reads 1 and not 0: 250 ticks show 3,
        // and 99 ticks show 1.
        const std::string shown = std::to_string(static_cast<int>(t / 100) + 1);
        // All three labels get the number whatever the kind, and one the layout lacks is skipped
        // quietly. Only the bar is chosen by kind, in ChangeValue.
        Write(HapplyStopTime.Get(), shown);
        Write(CrazyStopTime.Get(), shown);
        Write(DoubleGunStopTime.Get(), shown);
        ChangeValue(t / s);
        // Kept for the crazy level's time bonus. If the wheel is cleared early, ShowScoreAnim
        // stops this routine and lassTime still holds the ticks that were left.
        lassTime = t;
        co_await engine::WaitForSeconds(TickSeconds);
        t -= 1;
    }
    // Reached only when the time has run out. The rule ends the throw first, and the score screen
    // follows ScoreDelay (0.5 s) later, unless another call has already brought it up.
    if (GameRule* rule = NeedRule()) rule->BreakBowi();
    co_await engine::WaitForSeconds(ScoreDelay);
    ShowScoreAnim();
}

// Takes the share of time left: 750 of 1500 ticks gives 0.5. An unknown kind has no bar and
// changes nothing.
void LevelUI::ChangeValue(float value) {
    const ImageRef* bar = nullptr;
    switch (SpeciclType) {
        case 0:
            bar = &HappySlider;
            break;
        case 1:
            bar = &CrazySlider;
            break;
        case 2:
            bar = &DoubleGunSlider;
            break;
        default:
            return;
    }
    if (engine::Image* image = bar->Get()) image->SetFillAmount(value);
}

// ---- counters and pop-ups ----

void LevelUI::SetSpecialBullNum(int num) {
    if (SpeciclType != 0) return;
    Write(HapplyGunNum.Get(), "x " + std::to_string(num));
}

// The item number is the mark to take, counted from 1. Numbers outside 1 to 3 and marks missing
// from the layout are ignored.
void LevelUI::HappyLevelMissBottle(int item) {
    const ImageRef* mark = nullptr;
    switch (item) {
        case 1:
            mark = &MissOne;
            break;
        case 2:
            mark = &MissTwo;
            break;
        case 3:
            mark = &MissThree;
            break;
        default:
            return;
    }
    engine::Image* image = mark->Get();
    if (!image) return;
    image->sprite.path = MissTakenSprite;
    MissAnim(image);
}

// Six fades of 0.1 s, out and back in turn, make three blinks in about 0.6 s.
void LevelUI::MissAnim(engine::Image* image) {
    if (!image) return;
    // An even count of yoyo loops ends where it began: the mark stays visible.
    engine::UiTweens::Fade(*image, 0, 0.1f).SetLoops(6, engine::LoopType::Yoyo);
}

void LevelUI::SetCrazyScord(int num) {
    FloatScore(CrazyScord, num);
}

void LevelUI::SetDoubleGunScord(int num) {
    FloatScore(DoubleGunScord, num);
}

void LevelUI::FloatScore(const TextRef& label, int num) {
    engine::Text* text = label.Get();
    if (!text) return;
    text->text = std::to_string(num);
    engine::Transform* parent = text->transform().Parent();
    // The copy is made under the label's own parent, so that the anchored position worked out from
    // the label below means the same place for both.
    engine::GameObject* copy =
        engine::Instantiate(&text->gameObject(), parent ? &parent->gameObject() : nullptr);
    if (!copy) return;
    copy->SetActive(true);
    copy->transform().localScale = {1, 1, 1};
    auto* floating = copy->GetComponent<engine::Text>();
    auto* rect = copy->GetComponent<engine::RectTransform>();
    auto* source = text->gameObject().GetComponent<engine::RectTransform>();
    // A copy lacking a text or a rectangle cannot be animated. It is destroyed here, since the
    // tween that would otherwise remove it never starts.
    if (!floating || !rect || !source) {
        engine::Destroy(copy);
        return;
    }
    floating->fontSize = 40;
    floating->bestFit = false;
    // The lanes give offsets of (-70, 40), (0, 56) and (70, 72) from the label, and the fourth hit
    // is back in the first lane.
    const int lane = floatLane++ % 3;
    rect->anchoredPosition = source->anchoredPosition + engine::Vec2{(lane - 1) * 70.0f, 40.0f + lane * 16.0f};
    // The label always reads plus ten, whatever was added.
    floating->text = "+" + std::to_string(10);
    engine::UiTweens::ColorTo(*floating, {1, 1, 1, 0}, 1);
    // Our outline keeps its own colour; it fades with the label so no dark ghost stays.
    if (floating->outlineColor.a > 0)
        engine::Tweens::To(
            floating, [floating] { return floating->outlineColor.a; },
            [floating](float a) { floating->outlineColor.a = a; }, 0, 1);
    // The fade and the rise both last 1 s, so the copy is already invisible when it is destroyed.
    // The reference lets the callback find out whether the copy was removed earlier by something
    // else.
    engine::Ref<engine::GameObject> made(copy);
    engine::UiTweens::AnchorMoveY(*rect, rect->anchoredPosition.y + 80, 1).OnComplete([made] {
        if (made) engine::Destroy(made.Get());
    });
}

// Only the crazy and throw levels have this pop-up; in the double-gun level the call does nothing.
// The crazy one is moved to the wheel before each showing, while the throw level's stays where the
// layout puts it.
void LevelUI::SetSpecicalContinuouNum(int num) {
    if (SpeciclType == 1) {
        if (engine::GameObject* group = CrazyContinuouGroupForm.Get()) PlaceOverWheel(*group);
        Write(CrazyContinuousNum.Get(), "+" + std::to_string(num));
        DoSpecialContinuouAnim(CrazyContinuousNum.Get(), CrazyContinuousImage.Get(),
                               CrazyContinuouGroupForm.Get());
    } else if (SpeciclType == 0) {
        Write(HappyContinuousNum.Get(), "+" + std::to_string(num));
        DoSpecialContinuouAnim(HappyContinuousNum.Get(), HappyContinuousImage.Get(),
                               HappyContinuouGroupForm.Get());
    }
}

void LevelUI::DoSpecialContinuouAnim(engine::Text* text, engine::Image* image, engine::GameObject* group) {
    if (!text || !image || !group) return;
    // The grow first: its end starts the fades, which then end at once too, so the
    // new pop-up starts from full opacity.
    engine::Tweens::Complete(group->transform());
    engine::Tweens::Complete(text);
    engine::Tweens::Complete(image);
    // The group shrinks from 1.2 to normal size in 0.2 s, and then text and picture fade over 0.5
    // s. The group is left active but transparent, which is why both colours are set back to full
    // opacity on each showing.
    group->SetActive(true);
    image->color = {1, 1, 1, 1};
    text->color = {0, 0, 0, 1};
    group->transform().localScale = {1.2f, 1.2f, 1.2f};
    engine::Ref<engine::Text> t(text);
    engine::Ref<engine::Image> i(image);
    engine::Tweens::Scale(group->transform(), 1, 0.2f).OnComplete([t, i] {
        if (i) engine::UiTweens::Fade(*i, 0, 0.5f);
        if (t) engine::UiTweens::Fade(*t, 0, 0.5f);
    });
}

// Expects a share from 0 to 1, which ChangeLifeSilder works out: 30 of 120 life gives 0.25.
void LevelUI::DoubleGunLifeSlider(float fill) {
    if (engine::Image* bar = Need(DoubleGunLifeSliderImage, "DoubleGunLifeSlider")) bar->SetFillAmount(fill);
}

void LevelUI::ChangeLifeSilder(float havelife, float life) {
    // A target without life shows an empty bar rather than a division by zero.
    DoubleGunLifeSlider(life != 0 ? havelife / life : 0);
}

void LevelUI::SetHitLife(float hitLife) {
    if (hitLife == 0) Write(lifeText.Get(), "");
}

// ---- the score screen ----

void LevelUI::ShowScoreAnim() {
    // The bonus is reckoned once per special level: a second end (the wheel cleared in the
    // clock's last half second) would count the double-gun total into itself.
    if (scoreOnScreen) return;
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->ShowBinner(false);
    GameRule* r = NeedRule();
    if (r) {
        // Each case stores the final bonus in the rule's SpecialScord, which Continue later adds
        // to the run, and hands the card its parts.
        switch (SpeciclType) {
            case 0: {
                // Each miss costs 40, but never below 0. With BeforeBowiNum 100, one miss,
                // SpecialBowiNum 5 and SpecialBottleNum 8, s3 is 60 and the bonus (60 + 5) * 10 +
                // 8 * 20 = 810. With three misses s3 is 0.
                const int s3 = std::max(0, r->BeforeBowiNum - 40 * r->MissBottleNum);
                r->SpecialScord = std::max(0, (s3 + r->SpecialBowiNum) * 10 + r->SpecialBottleNum * 20);
                SetSpecialSecord(r->SpecialScord, r->SpecialBottleNum, s3, r->SpecialBowiNum);
                break;
            }
            case 1: {
                const int s2 = TimeBonus(lassTime);
                // Exact quotients, truncated: 29 of 100 is 29 %, whatever floats would round to.
                const int all = r->SpecialAllButtleNum;
                // With 40 in all, SpecialBottleNum 30, BottleNum 10 and 512 ticks left, s4 is 750,
                // s3 is 75 and s2 is 510. The bonus is 510 + 750 = 1260; the percentage is only
                // shown. An empty wheel skips both divisions.
                const int s4 = all > 0 ? r->SpecialBottleNum * 1000 / all : 0;
                const int s3 = all > 0 ? (all - r->BottleNum) * 100 / all : 0;
                if (all <= 0)
                    engine::Log::Error(
                        "LevelUI: the crazy level's wheel held no targets; its hit bonus is 0");
                r->SpecialScord = s2 + s4;
                SetSpecialSecord(r->SpecialScord, s2, s3, s4);
                break;
            }
            case 2: {
                const int s4 = r->SpecialBottleNum * 30;
                const int s1 = s4 + r->SpecialScord + r->SpecialTagScord;
                // The card needs SpecialScord as it stood during play, so the total replaces it
                // only afterwards. With SpecialBottleNum 4, SpecialScord 200 and SpecialTagScord
                // 50, the card shows 50, 200 and 120, and 370 is stored.
                SetSpecialSecord(s1, r->SpecialTagScord, r->SpecialScord, s4);
                r->SpecialScord = s1;
                break;
            }
            default:
                break;
        }
        r->isGameing = false;
    }
    // Set even when no rule was found, so that Continue still works and the player can leave the
    // screen.
    scoreOnScreen = true;
    // When the wheel is cleared early the clock is still running; left alone, it would call
    // BreakBowi behind the score screen. When the clock itself got here, this call was its last
    // step.
    StopCoroutine(TimerRoutine);
    if (engine::Animator* anim = Need(animator, "animator")) anim->Play("SpecialScoreAnimation");
    if (Roulette* wheel = roulette.Get()) wheel->CleanAllChild();
    PlaySound(ScordSoundPath);
    // Comes after Play, because FixAnim records the animator's current state and returns to it.
    FixAnim();
}

// s1 is the total; the meaning of the rest depends on the kind. The throw level passes counts,
// multiplied here by 20, 10 and 10, and these weights must match ShowScoreAnim's or the rows no
// longer add up to the total. The other kinds pass values ready to show. An unknown kind changes
// only the total.
void LevelUI::SetSpecialSecord(int s1, int s2, int s3, int s4) {
    Write(Need(SpecialSecord, "SpecialSecord"), std::to_string(s1));
    const char* title = nullptr;
    std::string bottle, bull, bowi;
    switch (SpeciclType) {
        case 0:
            title = "Score:";
            bottle = std::to_string(s2 * 20);
            bull = std::to_string(s3 * 10);
            bowi = std::to_string(s4 * 10);
            break;
        case 1:
            title = "Time_bonus:";
            bottle = std::to_string(s2);
            bull = std::to_string(s3) + "%";
            bowi = std::to_string(s4);
            break;
        case 2:
            title = "Premiums:";
            bottle = std::to_string(s2);
            bull = std::to_string(s3);
            bowi = std::to_string(s4);
            break;
        default:
            break;
    }
    if (title) {
        Write(SpecialTimeScord.Get(), Words(title));
        Write(SpecialBottleSecord.Get(), bottle);
        Write(SpecialBullSecord.Get(), bull);
        Write(SpecialBowiSecord.Get(), bowi);
    }
    CountUpTo(s1);
}

void LevelUI::DoAddScordAnim(int i) {
    CountUpTo(i * 10);
}

void LevelUI::CountUpTo(int total) {
    // A new count replaces one still running, so the two never write over each other.
    StopCoroutine(CountRoutine);
    StartCoroutine(CountRoutine, AddSecordAnim(total));
}

engine::Routine LevelUI::AddSecordAnim(int total) {
    // Multiplied before dividing, so a small total climbs too, and the count ends on the
    // total itself: what the card shows is what the run's score gains.
    for (int k = 0; k < CountSteps; ++k) {
        // For a total of 810 the steps read 0, 10, 20 and so on up to 799, and the line after the
        // loop writes 810. The wider type keeps the product from overflowing: in a 32-bit int, a
        // total above about 27 million would.
        Write(SpecialSecord.Get(), std::to_string(static_cast<long long>(total) * k / CountSteps));
        co_await engine::WaitForSeconds(TickSeconds);
    }
    Write(SpecialSecord.Get(), std::to_string(total));
}

void LevelUI::FixAnim() {
    engine::Animator* anim = animator.Get();
    if (!anim) return;
    // Our animator starts over when it is switched on again; keep its state and
    // parameters across the off-and-on, so only the re-pose remains.
    struct Kept {
        std::string state;
        std::vector<std::pair<std::string, float>> values;
    };
    // State and values are read while the animator is still on, before switching it off can lose
    // them. Bools are stored as 1 or 0 so that one list holds both types; parameters of other
    // types are not carried over.
    Kept kept;
    kept.state = anim->CurrentState();
    if (const engine::AnimatorController* c = anim->Controller())
        for (const engine::AnimParameter& p : c->parameters) {
            if (p.type == engine::AnimParamType::Bool)
                kept.values.emplace_back(p.name, anim->GetBool(p.name) ? 1.0f : 0.0f);
            else if (p.type == engine::AnimParamType::Float)
                kept.values.emplace_back(p.name, anim->GetFloat(p.name));
        }
    anim->SetEnabled(false);
    anim->Advance(0);
    engine::Ref<engine::Animator> ref(anim);
    // The sequence is empty and serves only for its completion callback, which switches the
    // animator on again. The callback owns a copy of the kept values, since this method has
    // returned by then, and does nothing if the animator is gone.
    engine::Tweens::NewSequence().OnComplete([ref, kept] {
        engine::Animator* a = ref.Get();
        if (!a) return;
        a->SetEnabled(true);
        if (const engine::AnimatorController* c = a->Controller())
            for (const auto& [name, value] : kept.values) {
                const int i = c->FindParameter(name);
                // The controller is looked up afresh, so a parameter it does not have is passed
                // over.
                if (i < 0) continue;
                if (c->parameters[static_cast<size_t>(i)].type == engine::AnimParamType::Bool)
                    a->SetBool(name, value != 0);
                else
                    a->SetFloat(name, value);
            }
        // The parameters are back in place before the state is replayed, and a state already
        // reached is not started a second time.
        if (!kept.state.empty() && !a->IsInState(kept.state)) a->Play(kept.state);
    });
}

void LevelUI::ScoreAnimEnd() {
    // Without the bridge there is neither an advertisement nor an analytics event.
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) {
        bridge->showInterstitialAd(nullptr);
        bridge->Analysic(PlexaCallAndroid::ad_event,
                         std::string(PlexaCallAndroid::interstitial) + "_classic_level", "0");
    }
}

void LevelUI::Continue() {
    // One bonus per score screen: a second tap during the closing animation adds nothing.
    if (!scoreOnScreen) return;
    // Cleared first, which both blocks a second tap and lets the next special level's
    // ShowScoreAnim through.
    scoreOnScreen = false;
    GameRule* r = Rule();
    if (GameInstance* game = GameInstance::instance) {
        // A run at 1000 with a bonus of 810 goes on at 1810. If the rule is missing nothing is
        // added, but the label is still refreshed and the screen still closes.
        if (r) game->Secord += r->SpecialScord;
        SetSecord(game->Secord);
    }
    // The flags of all three kinds are cleared, whichever was played. This must come before
    // FixAnim, which would otherwise save them as true and set them again.
    for (const char* flag : {"ShowScore", "IsHapply", "isCrazy", "isDoubleGun"}) SetAnimatorBool(flag, false);
    if (engine::Animator* anim = Need(animator, "animator")) anim->Play("SpelicalevelEndAnimation");
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->CloseBinner();
    FixAnim();
}

void LevelUI::SpecialLevelOverAnim() {
    SetAnimatorBool("IsSpecial", false);
    ShowMainLeveUi();
    // Past the end of the level table there is no bullet count, so no transition card is shown,
    // but the special level is still marked as over.
    if (std::optional<int> bullets = NextLevelBullets()) NextLevelAnim(*bullets);
    if (GameRule* r = NeedRule()) r->isSpaiclLevel = false;
}

void LevelUI::HideMainLeveUi() {
    // Found by its exact name under this object on each call, so renaming the child in the layout
    // ends in the error below and leaves the counters visible.
    if (engine::Transform* main = transform().Find("MainLeveUi"))
        main->gameObject().SetActive(false);
    else
        ReportMissing("MainLeveUi (child object)");
}

GameRule* LevelUI::NeedRule() {
    GameRule* rule = Rule();
    if (!rule) ReportMissing("gameRule (the \"GameRule\" object)");
    return rule;
}

// ---- double-gun fire buttons ----

void LevelUI::ShowDoubleGunButtons() {
    Show(LeftButton, "LeftButton", true);
    Show(RightButton, "RightButton", true);
}

void LevelUI::LeftShoot() {
    GameRule* rule = NeedRule();
    // A shot needs both the rule and its control; a tap before the control is set is dropped
    // without an error.
    if (rule && rule->control) rule->control->LeftGunShot();
}

void LevelUI::RightShoot() {
    GameRule* rule = NeedRule();
    if (rule && rule->control) rule->control->RightGunShot();
}

void LevelUI::RegisterSpecial(engine::TypeBuilder<LevelUI>& type) {
    // Buttons and animation events reach these methods through the quoted names, so a name must be
    // changed here and in the layouts or animations together. Renaming only the C++ method, with
    // its string kept, leaves them working.
    type.Method("ShowSpecialAnim", &LevelUI::ShowSpecialAnim);
    type.Method("SpecialAnimEnd", &LevelUI::SpecialAnimEnd);
    type.Method("ShowHappleyAnim", &LevelUI::ShowHappleyAnim);
    type.Method("ShowCrazyAnim", &LevelUI::ShowCrazyAnim);
    type.Method("ShowDoubleGunAnim", &LevelUI::ShowDoubleGunAnim);
    type.Method("ChangeTime", &LevelUI::ChangeTime);
    type.Method("CrazyAnimEnd", &LevelUI::CrazyAnimEnd);
    type.Method("DoubleGunAnimEnd", &LevelUI::DoubleGunAnimEnd);
    type.Method("StartTime", &LevelUI::StartTime);
    type.Method("StartBowiTime", &LevelUI::StartBowiTime);
    type.Method("ChangeValue", &LevelUI::ChangeValue);
    type.Method("SetSpecialBullNum", &LevelUI::SetSpecialBullNum);
    type.Method("HappyLevelMissBottle", &LevelUI::HappyLevelMissBottle);
    type.Method("SetCrazyScord", &LevelUI::SetCrazyScord);
    type.Method("SetDoubleGunScord", &LevelUI::SetDoubleGunScord);
    type.Method("SetSpecicalContinuouNum", &LevelUI::SetSpecicalContinuouNum);
    type.Method("DoubleGunLifeSlider", &LevelUI::DoubleGunLifeSlider);
    type.Method("SetHitLife", &LevelUI::SetHitLife);
    type.Method("ShowScoreAnim", &LevelUI::ShowScoreAnim);
    type.Method("DoAddScordAnim", &LevelUI::DoAddScordAnim);
    type.Method("FixAnim", &LevelUI::FixAnim);
    type.Method("ScoreAnimEnd", &LevelUI::ScoreAnimEnd);
    type.Method("Continue", &LevelUI::Continue);
    type.Method("SpecialLevelOverAnim", &LevelUI::SpecialLevelOverAnim);
    type.Method("ShowDoubleGunButtons", &LevelUI::ShowDoubleGunButtons);
    type.Method("LeftShoot", &LevelUI::LeftShoot);
    type.Method("RightShoot", &LevelUI::RightShoot);
}

}  // namespace zantrope
