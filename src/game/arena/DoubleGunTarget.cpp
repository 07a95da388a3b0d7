/*
 * Runs one large target that slides up into view, then falls under gravity while bullets knock it
 * back up until its hit count reaches zero. Awake fills in the links, Start begins the slide and
 * announces the life, and OnBullet counts down, sparks and reports. Explode leaves an unseen
 * object behind until the effect ends, and the break event goes out when that object is destroyed.
 * hitTimes drives all of this, so it must be set before Start runs.
 */
#include "game/arena/DoubleGunTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/state/GameSound.h"

namespace zantrope {

void DoubleGunTarget::Awake() {
    if (!rigidbody2D) rigidbody2D = GetComponent<engine::Rigidbody2D>();
    if (!sprite) sprite = GetComponent<engine::SpriteRenderer>();
}

void DoubleGunTarget::Start() {
    // The callback holds a Ref to the body instead of this, because the target may be gone before
    // the slide's second is over.
    engine::Ref<engine::Rigidbody2D> body = rigidbody2D;
    // After the rise only gravity and the hits move it.
    engine::Tweens::MoveY(transform(), RiseToY, RiseSeconds).OnComplete([body] {
        if (engine::Rigidbody2D* b = body.Get()) {
            b->SetVelocity({0, 0});
        }
    });
    GameEvents::DispatchEvent(
        Events::LifeEvent(static_cast<float>(life), static_cast<float>(hitTimes), 0, 0, {}));
}

void DoubleGunTarget::OnBullet(engine::GameObject& bullet, engine::Vec2 point) {
    // The speed is replaced, not added to, so a fast fall does not weaken the push: with upSpeed
    // 10 the body leaves at (0, 10).
    if (transform().Position().y <= PushBelowY)
        if (engine::Rigidbody2D* body = rigidbody2D.Get()) body->SetVelocity(engine::Vec2{0, 1} * upSpeed);
    hitTimes -= 1;
    // A target with one hit left goes from 1 to 0, explodes, and still reports below with 0 left.
    // The next bullet makes it -1 and takes the early return, so Explode runs once.
    if (hitTimes == 0) Explode();
    if (hitTimes < 0) {
        // Already finished and waiting to go: the bullet is spent and nothing is told.
        engine::Destroy(&bullet);
        return;
    }
    if (!sparkPrefab.Empty())
        if (const engine::GameObject* prototype = engine::Resources::Load(sparkPrefab.path)) {
            engine::GameObject* spark = engine::Instantiate(prototype, engine::Vec3(point), 0);
            auto* effect = spark->GetComponent<engine::ParticleSystem>();
            if (effect) effect->Play();
            engine::Destroy(spark, effect ? effect->duration : 1.0f);
        }
    GameEvents::DispatchEvent(Events::LifeEvent(static_cast<float>(life), static_cast<float>(hitTimes),
                                                static_cast<float>(hitLife), SpecialScord,
                                                engine::Vec3(point)));
    engine::Destroy(&bullet);
}

void DoubleGunTarget::Explode() {
    exploded = true;
    if (GameSound::Instance) GameSound::Instance->PlayOneShot(BoomSound);
    float lifetime = 0;
    if (engine::ParticleSystem* effect = particle.Get()) {
        engine::GameObject& go = effect->gameObject();
        // The effect leaves the target first, so the zero rotation set next is not added to the
        // target's spin.
        go.transform().SetParent(nullptr, true);
        go.transform().SetRotation(0);
        go.SetActive(true);
        effect->Play();
        lifetime = effect->duration;
        engine::Destroy(&go, lifetime);
    }
    if (engine::SpriteRenderer* picture = sprite.Get()) picture->sprite = {};
    // Without an effect the lifetime is 0 and the target does not linger.
    engine::Destroy(&gameObject(), lifetime);
}

void DoubleGunTarget::OnLeftScreen() {
    // Clearing the picture for the explosion hides it too; that is not leaving the screen.
    if (!exploded) Shootable::OnLeftScreen();
}

void DoubleGunTarget::OnDestroy() {
    GameEvents::DispatchEvent(Events::BottleBreakEvent(true, SpecialScord));
}

ZAN_REGISTER_COMPONENT(DoubleGunTarget) {
    type.Field("rigidbody2D", &DoubleGunTarget::rigidbody2D)
        .Field("particle", &DoubleGunTarget::particle)
        .Field("sprite", &DoubleGunTarget::sprite)
        .Field("upSpeed", &DoubleGunTarget::upSpeed)
        .Field("hitTimes", &DoubleGunTarget::hitTimes)
        .Field("life", &DoubleGunTarget::life)
        .Field("hitLife", &DoubleGunTarget::hitLife)
        .Field("SpecialScord", &DoubleGunTarget::SpecialScord)
        .Field("sparkPrefab", &DoubleGunTarget::sparkPrefab)
        .Field("isVisable", &DoubleGunTarget::isVisable)
        .Method("MoveToTop", &DoubleGunTarget::MoveToTop);
}

}  // namespace zantrope
