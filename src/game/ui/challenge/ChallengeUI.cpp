/*
 * Runs the level pop-up, the way back from the challenge list, and the chapter badge.
 * ShowUnLockpop fills the pop-up, claims the back input and stores the action that UnLockLevel
 * later runs; closing it goes through HidePopup, which gives the claim back. CheckIsShowPassed is
 * called with a chapter's position and chooses between no badge, the still badge and its first
 * entrance, using the saved progress that CreateChallenge reads. Layout references are tested
 * before use, so a missing widget only loses its own part.
 */
#include "game/ui/challenge/ChallengeUI.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/GameInstance.h"
#include "game/state/GameSound.h"
#include "game/state/Localisation.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/PageView.h"
#include "game/ui/Toast.h"
#include "game/ui/challenge/CreateChallenge.h"
#include "game/ui/challenge/PassedControl.h"

#include <utility>

namespace zantrope {
namespace {

// A null object is accepted, and SetActive is called only when the state really changes.
void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void CloseBanner() {
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->CloseBinner();
}

engine::InputSystem* Input() {
    return engine::InputSystem::Current();
}

}  // namespace

// OnDestroy releases the claim too; whichever comes second finds backClaim at 0 and does nothing.
ChallengeUI::~ChallengeUI() {
    ReleaseBack();
}

void ChallengeUI::OnDestroy() {
    ReleaseBack();
}

void ChallengeUI::Start() {
    CloseBanner();
    // These two references are looked up only when they are still empty, so values already set are
    // kept.
    if (!challenge && Challenge) challenge.Reset(Challenge->GetComponentInChildren<CreateChallenge>(true));
    if (!passedControl && passed) passedControl.Reset(passed->GetComponent<PassedControl>());
    engine::Button* button = ChallengeButton.Get();
    if (!button) return;
    auto* image = button->GetComponent<engine::Image>();
    // Until CAN_CHALLENGE is saved as true the button looks faded, at 0.3 alpha. Only the look
    // changes here: the press itself is not blocked.
    if (!PlayerSaver::GetBool(PlayerSaver::CAN_CHALLENGE, false)) {
        if (auto* label = button->gameObject().GetComponentInChildren<engine::Text>(true)) label->color.a = 0.3f;
        if (image) image->color.a = 0.3f;
    } else if (image) {
        image->color.a = 1;
    }
}

void ChallengeUI::ShowUnLockpop(std::function<void()> action, int type, const std::string& des,
                                const std::string& tagtext, const engine::SpriteRef& sprite) {
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->ShowBinner(true);
    SetShown(UnLocKpop.Get(), true);
    // One claim at a time: opening the pop-up again while it is shown keeps the claim it has. The
    // callback holds the life token and tests it before it touches this component, which may be
    // gone by then.
    if (!backClaim)
        if (engine::InputSystem* input = Input())
            backClaim = input->ClaimBack([life = Token(), this] {
                if (life->alive) Later();
            });

    if (engine::Text* title = unlocktitle.Get()) {
        std::string chapter;
        // lastIndex is checked against both ends of TitleString before it is used. A chapter
        // titled "Glass" with type 3 gives "Glass-3"; without a valid page the chapter part stays
        // empty.
        if (PageView* page = challenge ? challenge->page.Get() : nullptr)
            if (page->lastIndex >= 0 && static_cast<size_t>(page->lastIndex) < page->TitleString.size())
                chapter = Localisation::GetString(page->TitleString[static_cast<size_t>(page->lastIndex)]);
        title->SetText(chapter + "-" + std::to_string(type));
    }
    // Type 1 shows its goal as a picture with a counter, so the text line is emptied; the other
    // types hide that row and spell the goal out. Both branches set both parts, since the same
    // pop-up is used again for the next level.
    if (type == 1) {
        SetShown(TagObject.Get(), true);
        if (engine::Image* picture = tagImage.Get()) picture->sprite = sprite;
        if (engine::Text* counter = tagText.Get()) counter->SetText(tagtext);
        if (engine::Text* goal = Des.Get()) goal->SetText("");
    } else {
        SetShown(TagObject.Get(), false);
        if (engine::Text* goal = Des.Get())
            goal->SetText(Localisation::GetString("Goals:") + " " + Localisation::GetString(des));
    }
    // Replaces the action of an earlier pop-up that was closed without being used, as HidePopup
    // leaves it stored.
    unLockAction = std::move(action);
}

void ChallengeUI::UnLockLevel() {
    CloseBanner();
    // Once: a second press while the scene loads starts nothing more.
    if (auto action = std::exchange(unLockAction, nullptr)) action();
}

void ChallengeUI::HidePopup() {
    CloseBanner();
    SetShown(UnLocKpop.Get(), false);
    ReleaseBack();
}

void ChallengeUI::ChallengeLevel() {
    HidePopup();
}

void ChallengeUI::Later() {
    HidePopup();
}

void ChallengeUI::BackToMain() {
    CloseBanner();
    // Without a GameInstance there is no path to read, so a fixed one is used for the music.
    if (GameSound* sound = GameSound::Instance)
        sound->PlayBacksound(GameInstance::instance ? GameInstance::instance->Bgmpath : "Sound/Bgm", true);
    if (GameInstance* game = GameInstance::instance) game->isShowChallenge = false;
    SetShown(Challenge.Get(), false);
}

void ChallengeUI::ShowToast(std::string s) {
    if (engine::Image* box = ToastPop.Get()) PlayToast(*box, Localisation::GetString(s), ToastHold, ToastFade);
}

// The index counts from 1, as in CreateChallenge::isPassed, and an index outside the chapters
// counts as not passed.
void ChallengeUI::CheckIsShowPassed(int index) {
    engine::Image* badge = PassedImage.Get();
    if (!challenge || !challenge->isPassed(index)) {
        if (badge) badge->gameObject().SetActive(false);
        // An entrance cut short by a page turn plays again on the next visit.
        if (passed) {
            engine::Tweens::Kill(passed->transform());
            SetShown(passed.Get(), false);
        }
        if (passedControl) passedControl->PassAction = nullptr;
        return;
    }
    // Each chapter has its own flag: for index 2 the key is the DOPASSANIM prefix followed by "2".
    const std::string key = PlayerSaver::DOPASSANIM + std::to_string(index);
    if (PlayerSaver::GetBool(key, false)) {
        if (badge) badge->gameObject().SetActive(true);
        return;
    }
    if (badge) badge->gameObject().SetActive(false);
    // The flag is saved when PassAction runs, not when the entrance starts, so an entrance that
    // never gets that far leaves the chapter unmarked. The key is captured by value because this
    // call has returned by then.
    if (passedControl) passedControl->PassAction = [key] { PlayerSaver::SaveBool(key, true); };
    PlayBadgeAnimation();
}

void ChallengeUI::PlayBadgeAnimation() {
    engine::GameObject* anim = passed.Get();
    if (!anim) return;
    engine::Transform& t = anim->transform();
    engine::Tweens::Kill(t);
    anim->SetActive(true);
    // The badge grows from a fifth of its size to full size in 0.4 s. CanRote then runs at 0.4 s
    // and AnimEnd at 0.4 + 1.4 = 1.8 s.
    t.localScale = {0.2f, 0.2f, 1};
    engine::Sequence& entrance = engine::Tweens::NewSequence();
    entrance.SetTarget(anim);
    // Real time keeps the entrance going while game time is slowed or stopped.
    entrance.SetUnscaledTime();
    entrance.Append(engine::Tweens::Scale(t, 1, BadgePop).SetEase(engine::Ease::OutBack));
    // The callbacks capture a copy of the reference rather than this component, and test it when
    // they run.
    entrance.AppendCallback([control = passedControl] {
        if (control) control->CanRote();
    });
    entrance.AppendInterval(BadgeHold);
    entrance.AppendCallback([control = passedControl] {
        if (control) control->AnimEnd();
    });
}

void ChallengeUI::ReleaseBack() {
    if (backClaim)
        if (engine::InputSystem* input = Input()) input->ReleaseBack(backClaim);
    // Zero means no claim. It is set even when no input system is left to release it to, which
    // makes repeated calls harmless.
    backClaim = 0;
}

// ShowUnLockpop is not in the list: it takes a callback, so it is called from code and not by
// name.
ZAN_REGISTER_COMPONENT(ChallengeUI) {
    type.Field("Challenge", &ChallengeUI::Challenge)
        .Field("UnLocKpop", &ChallengeUI::UnLocKpop)
        .Field("passed", &ChallengeUI::passed)
        .Field("TagObject", &ChallengeUI::TagObject)
        .Field("ToastPop", &ChallengeUI::ToastPop)
        .Field("PassedImage", &ChallengeUI::PassedImage)
        .Field("tagImage", &ChallengeUI::tagImage)
        .Field("tagText", &ChallengeUI::tagText)
        .Field("ChallengeButton", &ChallengeUI::ChallengeButton)
        .Field("Des", &ChallengeUI::Des)
        .Field("unlocktitle", &ChallengeUI::unlocktitle)
        .Field("challenge", &ChallengeUI::challenge)
        .Field("passedControl", &ChallengeUI::passedControl)
        .Method("UnLockLevel", &ChallengeUI::UnLockLevel)
        .Method("ChallengeLevel", &ChallengeUI::ChallengeLevel)
        .Method("Later", &ChallengeUI::Later)
        .Method("BackToMain", &ChallengeUI::BackToMain)
        .Method("ShowToast", &ChallengeUI::ShowToast);
}

}  // namespace zantrope
