/*
 * Runs a spinning target that moves to `TopY`, then sinks until StopDown blows it up. Each bullet
 * reports a hit and knocks it back up a unit. `startDown` separates the opening move from the
 * fall, and `exploded` keeps the object alive while the explosion plays. Its destruction sends the
 * bottle-break event.
 */
#include "game/arena/BowiControl.h"

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/classic/ILevelUI.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/state/GameSound.h"
#include "game/state/Names.h"

namespace zantrope {

void BowiControl::Awake() {
    transform().SetPosition(location);
    if (engine::GameObject* canvas = engine::GameObject::Find(ObjectNames::LevelCanvas))
        for (auto& c : canvas->Components())
            if (dynamic_cast<ILevelUI*>(c.get())) {
                // The component itself is kept, not the interface; Hud casts it back on each use
                // and gives null if no level UI was found.
                levelUI = c.get();
                break;
            }
}

void BowiControl::Start() {
    rigidbody2D = GetComponent<engine::Rigidbody2D>();
    if (rigidbody2D) rigidbody2D->SetAngularVelocity(300);
    MoveToPosition();
}

ILevelUI* BowiControl::Hud() const {
    return dynamic_cast<ILevelUI*>(levelUI.Get());
}

void BowiControl::MoveToPosition() {
    engine::Tweens::Move(transform(), {0, TopY, 0}, 1).OnComplete([this] {
        // Sinking waits for the tween to finish, as Update and the tween would otherwise both move
        // the object. The level's clock starts at the same moment.
        startDown = true;
        if (ILevelUI* hud = Hud()) hud->StartTime();
    });
}

void BowiControl::Update() {
    if (startDown) transform().Translate({0, -downSpeed * engine::Time::deltaTime, 0});
}

void BowiControl::OnBullet(engine::GameObject&, engine::Vec2 point) {
    GameEvents::DispatchEvent(Events::HitTargetEvent(HitCodes::Crack, 1));
    const engine::Vec3 p = transform().Position();
    // The lift stops at `TopY`, and there x and z return to 0 as well. Were `TopY` 3, a hit at 1.2
    // would lift it to 2.2 and one at 2.5 to 3.
    if (p.y + 1 >= TopY)
        transform().SetPosition({0, TopY, 0});
    else
        transform().SetPosition({p.x, p.y + 1, p.z});
    if (!sparkPrefab.Empty())
        if (const engine::GameObject* prototype = engine::Resources::Load(sparkPrefab.path)) {
            engine::GameObject* spark = engine::Instantiate(prototype, engine::Vec3(point), 0);
            auto* effect = spark->GetComponent<engine::ParticleSystem>();
            if (effect) effect->Play();
            engine::Destroy(spark, effect ? effect->duration : 1.0f);
        }
    if (engine::SpriteRenderer* picture = sprite.Get()) {
        // A quick second hit can stop the earlier fade partway, and the new one would swing back
        // only to that alpha, so completion sets it to 1.
        engine::Tweens::Kill(picture);
        engine::Tweens::Fade(*picture, 0.8f, 0.1f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([picture] {
            picture->color.a = 1;
        });
    }
}

void BowiControl::StopDown() {
    if (GameSound::Instance) GameSound::Instance->PlayOneShot("Sound/BowiExpole");
    if (engine::SpriteRenderer* picture = sprite.Get()) {
        // A running hit flash is ended before the picture is cleared.
        engine::Tweens::Kill(picture);
        picture->sprite = {};
    }
    startDown = false;
    exploded = true;
    if (rigidbody2D) rigidbody2D->SetAngularVelocity(0);
    transform().SetRotation(0);
    float lifetime = 0;
    if (engine::ParticleSystem* effect = system.Get()) {
        effect->gameObject().SetActive(true);
        effect->Play();
        lifetime = effect->duration;
    }
    // The object outlives this call by the effect's duration, or goes with no delay if there is no
    // effect.
    engine::Destroy(&gameObject(), lifetime);
}

void BowiControl::OnLeftScreen() {
    // Clearing the picture for the explosion hides it too; the explosion must play out.
    if (!exploded) Shootable::OnLeftScreen();
}

void BowiControl::OnDestroy() {
    // Tied to destruction, not to StopDown, so after an explosion the event comes once the
    // effect's time is up.
    GameEvents::DispatchEvent(Events::BottleBreakEvent(true));
}

ZAN_REGISTER_COMPONENT(BowiControl) {
    type.Field("location", &BowiControl::location)
        .Field("downSpeed", &BowiControl::downSpeed)
        .Field("system", &BowiControl::system)
        .Field("sprite", &BowiControl::sprite)
        .Field("sparkPrefab", &BowiControl::sparkPrefab)
        .Method("MoveToPosition", &BowiControl::MoveToPosition)
        .Method("StopDown", &BowiControl::StopDown);
}

}  // namespace zantrope
