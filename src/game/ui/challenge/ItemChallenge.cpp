/*
 * Shows one challenge level as a button and carries a press through to loading the challenge
 * scene. The first digit of the row's stageID chooses the mode, and with it the picture and the
 * goal text. Initialized dresses the item from ChallengeProgress; Press then goes by the lock
 * object, either to a toast or to a pop-up whose callback runs unLock. The config and number must
 * be filled in before Start.
 */
#include "game/ui/challenge/ItemChallenge.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/challenge/ChallengeCells.h"
#include "game/challenge/ChallengeProgress.h"
#include "game/state/GameInstance.h"
#include "game/ui/challenge/ChallengeUI.h"

#include <string>

namespace zantrope {
namespace {

// Gives null for an index outside the list, so callers test one pointer instead of checking
// ranges. The pointer leads into the vector and holds only while that is unchanged.
template <typename T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// Takes the first character of the decimal text, so 3012 gives 3. A negative ID begins with a
// minus sign and gives 0, which has neither a goal text nor a picture.
int ItemChallenge::ModeDigit(int stageID) {
    const std::string digits = std::to_string(stageID);
    return digits.empty() || digits[0] < '0' || digits[0] > '9' ? 0 : digits[0] - '0';
}

std::string ItemChallenge::SwitchDes(int type) {
    switch (type) {
        case 1:
            return "Hit_the_goal";
        case 2:
            return "Hit_all_the_green_glass";
        case 3:
            return "Finish_with_all_combos";
        case 4:
            return "Hit_all_the_glass_with_limited_ammo";
        case 5:
            return "Find_a_way_to_finish_it_in_limited_time";
        default:
            return {};
    }
}

void ItemChallenge::Start() {
    Initialized();
}

void ItemChallenge::Initialized() {
    const int d = ModeDigit(config.stageID);
    const bool passed = ChallengeProgress::IsPassed(config.ID);
    const bool unlocked = ChallengeProgress::IsUnlocked(config.ID);
    if (!challengeUI)
        if (engine::GameObject* ui = engine::GameObject::Find("ChallengeUI"))
            challengeUI.Reset(ui->GetComponent<ChallengeUI>());
    date = DateManager::Load();

    // Pictures are stored from mode 1 on, so digit 3 takes entry 2. Digit 0 asks for entry -1,
    // gets null and leaves the button's picture as it was.
    const engine::SpriteRef* face = At(passed ? imagePassType : imageType, d - 1);
    if (!face)
        engine::Log::Error("ItemChallenge: level {} has stageID {}, whose mode digit {} has no picture", config.ID,
                           config.stageID, d);
    if (engine::Image* button = imageButton.Get(); button && face) button->sprite = *face;
    // The mark is only turned on here and the lock only turned off, so the template has to start
    // with the mark hidden and the lock showing.
    if (engine::Image* mark = pass.Get(); mark && passed) mark->gameObject().SetActive(true);
    if (engine::GameObject* lock = imageLock.Get(); lock && unlocked) lock->SetActive(false);
    if (engine::Text* text = label.Get()) text->SetText(number > 0 ? std::to_string(number) : std::string());
}

void ItemChallenge::Press() {
    // The lock object's own active flag decides, not a new look at the progress; an item without a
    // lock object counts as open.
    if (imageLock && imageLock->activeSelf())
        UnLockChallenge();
    else
        StartChallenge();
}

void ItemChallenge::StartChallenge() {
    const int d = ModeDigit(config.stageID);
    std::string tagText;
    // Kind 1 and an empty tag remain for the other modes, and for mode 1 when its row is missing
    // or its condition cannot be parsed. The pop-up still opens in those cases.
    int kind = 1;
    if (d == 1) {
        const Specalmode1* row = date ? date->FindSpecalmode1(config.stageID) : nullptr;
        if (!row) {
            engine::Log::Error("ItemChallenge: level {} has no ChoseHit row {}", config.ID, config.stageID);
        } else {
            try {
                // Each goal overwrites the one before, so the last decides: kind 2 with count 3,
                // then kind 4 with count 5, leaves kind 4 and "0/5".
                for (const auto& [goalKind, count] : ParseConditionCell(row->condition).goals) {
                    kind = goalKind;
                    tagText = "0/" + std::to_string(count);
                }
            } catch (const std::exception& e) {
                engine::Log::Error("ItemChallenge: ChoseHit row {} condition \"{}\": {}", config.stageID, row->condition,
                                   e.what());
            }
        }
    }
    if (!challengeUI) return;
    const engine::SpriteRef* bottle = At(sprites, kind - 1);
    // The pop-up may call back after this item is gone. The token is held by the callback itself,
    // so it can be asked before this is used.
    challengeUI->ShowUnLockpop(
        [life = Token(), this] {
            if (life->alive) unLock();
        },
        d, SwitchDes(d), tagText, bottle ? *bottle : engine::SpriteRef{});
}

void ItemChallenge::UnLockChallenge() {
    if (challengeUI) challengeUI->ShowToast(LockedToast);
}

void ItemChallenge::unLock() {
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance)
        bridge->Analysic(PlexaCallAndroid::fun_event,
                         std::string(PlexaCallAndroid::view) + "_challenge_level" + std::to_string(config.stageID), "0");
    // The unlock and the chosen row are stored before the load is requested, so the next scene can
    // find them whatever becomes of this item.
    ChallengeProgress::MarkUnlocked(config.ID);
    if (GameInstance* game = GameInstance::instance) game->ChallengeType = config;
    engine::SceneManager::LoadScene(ChallengeScene);
}

ZAN_REGISTER_COMPONENT(ItemChallenge) {
    type.Field("imageButton", &ItemChallenge::imageButton)
        .Field("pass", &ItemChallenge::pass)
        .Field("imageLock", &ItemChallenge::imageLock)
        .Field("label", &ItemChallenge::label)
        .Field("imageType", &ItemChallenge::imageType)
        .Field("imagePassType", &ItemChallenge::imagePassType)
        .Field("sprites", &ItemChallenge::sprites)
        .Method("Press", &ItemChallenge::Press)
        .Method("StartChallenge", &ItemChallenge::StartChallenge)
        .Method("UnLockChallenge", &ItemChallenge::UnLockChallenge);
}

}  // namespace zantrope
