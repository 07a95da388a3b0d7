/*
 * Plays a bomb blast once, either from Start or when ShowBoom is called. ShowBoom wakes the
 * effect, sends the boom event, shakes the main camera and schedules Remove two seconds later.
 */
#include "game/arena/BoomControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/state/GameSound.h"

namespace zantrope {

void BoomControl::Start() {
    if (showOnStart) ShowBoom();
}

void BoomControl::ShowBoom() {
    engine::GameObject* blast = Particle.Get();
    // Muted before it shows, so a sound that starts when it wakes is never heard.
    const bool silent = GameSound::Instance && !GameSound::Instance->canPlayOnShot;
    if (blast && silent)
        if (auto* source = blast->GetComponent<engine::AudioSource>()) {
            source->mute = true;
            source->Refresh();
        }
    // Without a blast object only the effect is skipped; the event, the shake and the removal
    // still happen.
    if (blast) {
        blast->SetActive(true);
        if (auto* effect = blast->GetComponent<engine::ParticleSystem>()) effect->Play();
    }
    GameEvents::DispatchEvent(Events::BoomEvent());
    if (engine::Camera* camera = engine::Camera::main())
        engine::Tweens::ShakeCamera(*camera, 0.5f, {0.2f, 0.2f, 0}, 10, 90, true);
    // The call is made by name, so this string has to stay in step with the method and its
    // registration below.
    Invoke("Remove", 2);
}

void BoomControl::Remove() {
    // Passes the component itself, not its game object.
    engine::Destroy(this);
}

ZAN_REGISTER_COMPONENT(BoomControl) {
    type.Field("Particle", &BoomControl::Particle)
        .Field("showOnStart", &BoomControl::showOnStart)
        .Method("ShowBoom", &BoomControl::ShowBoom)
        .Method("Remove", &BoomControl::Remove);
}

}  // namespace zantrope
