/*
 * Names of unlocked achievements wait in a queue and come up one at a time as a fading banner
 * while no level is being played. Announce finds or makes the one toast object and hands it a
 * localised name; Update later takes that name from the queue, times it, and either lets it fade
 * out or pulls it when play resumes. The state between frames is shownFor: below zero no banner is
 * up, otherwise it is the current banner's age.
 */
#include "game/ui/AchievementToast.h"

#include "engine/base/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/challenge/BaseRule.h"
#include "game/classic/GameRule.h"
#include "game/state/Achievements.h"
#include "game/state/GameSound.h"
#include "game/state/Localisation.h"
#include "game/ui/MainUI.h"
#include "game/ui/Pause.h"

#include <algorithm>

namespace zantrope {

AchievementToast* AchievementToast::instance = nullptr;

AchievementToast::~AchievementToast() {
    if (instance == this) instance = nullptr;
}

void AchievementToast::Awake() {
    // A second copy leaves here without taking over the pointer or being kept across scenes, so
    // the first one goes on serving Announce.
    if (instance) return;
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    // Read before Place first moves the box: Place overwrites this height and needs the original
    // to go back to once the menu is gone.
    if (engine::GameObject* b = box.Get())
        if (auto* rect = b->GetComponent<engine::RectTransform>()) playTop = rect->anchoredPosition.y;
}

void AchievementToast::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AchievementToast::Announce(const AchievementDef& def) {
    if (!instance) {
        if (const engine::GameObject* prototype = engine::Resources::Load(TemplatePath))
            engine::Instantiate(prototype);
    }
    // Tested again because the new object's own Awake sets the pointer. If the template did not
    // load, this unlock gets no banner.
    if (instance) instance->Queue(Localisation::GetString("Achievement_" + def.id));
}

void AchievementToast::Queue(std::string name) {
    waiting.push_back(std::move(name));
}

bool AchievementToast::PlayIsLive() {
    if (Pause::isPause || engine::Time::timeScale <= 0) return false;
    // A classic rule that is present but not running does not settle it: the challenge rule is
    // still asked, and either one running counts as live.
    if (const GameRule* classic = engine::FindObjectOfType<GameRule>(); classic && classic->isGameing) return true;
    const BaseRule* challenge = engine::FindObjectOfType<BaseRule>();
    return challenge && challenge->isGameing;
}

void AchievementToast::Hide() {
    shownFor = -1;
    if (engine::GameObject* b = box.Get()) b->SetActive(false);
}

void AchievementToast::Place() {
    engine::GameObject* b = box.Get();
    auto* rect = b ? b->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) rect->anchoredPosition.y = engine::FindObjectOfType<MainUI>() ? menuTop : playTop;
}

void AchievementToast::Update() {
    // Only asked while a banner waits or is up: the search is not free.
    const bool live = (shownFor >= 0 || !waiting.empty()) && PlayIsLive();
    if (shownFor < 0) {
        if (waiting.empty() || live) return;
        shown = std::move(waiting.front());
        waiting.pop_front();
        if (engine::Text* t = nameText.Get()) t->SetText(shown);
        shownFor = 0;
        if (engine::GameObject* b = box.Get()) b->SetActive(true);
        if (GameSound* sound = GameSound::Instance) sound->PlayOneShot("Sound/button");
    } else {
        shownFor += engine::Time::unscaledDeltaTime;
    }
    // With the default readSeconds of 0.6, a banner up for 0.4 s returns to the front of the queue
    // and one up for 0.6 s does not.
    if (live) {
        // Play resumed under it: it goes at once. One the player had no time to read comes
        // back first at the next pause.
        if (shownFor < readSeconds) waiting.push_front(shown);
        Hide();
        return;
    }
    Place();  // the scene may have changed under it
    // With the defaults this is 0.25 + 2.2 + 0.25 = 2.7 s; at 2.575 s the banner is halfway
    // through its fade-out, with alpha 0.125 / 0.25 = 0.5.
    const float total = fadeSeconds * 2 + holdSeconds;
    float alpha = 1;
    if (shownFor < fadeSeconds)
        alpha = shownFor / fadeSeconds;
    else if (shownFor > fadeSeconds + holdSeconds)
        alpha = (total - shownFor) / fadeSeconds;
    // A long frame can carry shownFor past the total and turn alpha negative, hence the clamp.
    if (engine::CanvasGroup* group = fade.Get()) group->alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (shownFor >= total) Hide();
}

ZAN_REGISTER_COMPONENT(AchievementToast) {
    type.Field("box", &AchievementToast::box)
        .Field("fade", &AchievementToast::fade)
        .Field("nameText", &AchievementToast::nameText)
        .Field("fadeSeconds", &AchievementToast::fadeSeconds)
        .Field("holdSeconds", &AchievementToast::holdSeconds)
        .Field("readSeconds", &AchievementToast::readSeconds)
        .Field("menuTop", &AchievementToast::menuTop);
}

}  // namespace zantrope
