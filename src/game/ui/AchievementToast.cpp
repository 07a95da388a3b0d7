#include "game/ui/AchievementToast.h"

#include "engine/base/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/state/Achievements.h"
#include "game/state/GameSound.h"
#include "game/state/Localisation.h"

#include <algorithm>

namespace zantrope {

AchievementToast* AchievementToast::instance = nullptr;

AchievementToast::~AchievementToast() {
    if (instance == this) instance = nullptr;
}

void AchievementToast::Awake() {
    if (instance) return;
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void AchievementToast::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AchievementToast::Announce(const AchievementDef& def) {
    if (!instance) {
        if (const engine::GameObject* prototype = engine::Resources::Load(TemplatePath))
            engine::Instantiate(prototype);
    }
    if (instance) instance->Queue(Localisation::GetString("Achievement_" + def.id));
}

void AchievementToast::Queue(std::string name) {
    waiting.push_back(std::move(name));
}

void AchievementToast::Update() {
    if (shownFor < 0) {
        if (waiting.empty()) return;
        if (engine::Text* t = nameText.Get()) t->SetText(waiting.front());
        waiting.pop_front();
        shownFor = 0;
        if (engine::GameObject* b = box.Get()) b->SetActive(true);
        if (GameSound* sound = GameSound::Instance) sound->PlayOneShot("Sound/button");
    } else {
        shownFor += engine::Time::unscaledDeltaTime;
    }
    const float total = fadeSeconds * 2 + holdSeconds;
    float alpha = 1;
    if (shownFor < fadeSeconds)
        alpha = shownFor / fadeSeconds;
    else if (shownFor > fadeSeconds + holdSeconds)
        alpha = (total - shownFor) / fadeSeconds;
    if (engine::CanvasGroup* group = fade.Get()) group->alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (shownFor >= total) {
        shownFor = -1;
        if (engine::GameObject* b = box.Get()) b->SetActive(false);
    }
}

ZAN_REGISTER_COMPONENT(AchievementToast) {
    type.Field("box", &AchievementToast::box)
        .Field("fade", &AchievementToast::fade)
        .Field("nameText", &AchievementToast::nameText)
        .Field("fadeSeconds", &AchievementToast::fadeSeconds)
        .Field("holdSeconds", &AchievementToast::holdSeconds);
}

}  // namespace zantrope
