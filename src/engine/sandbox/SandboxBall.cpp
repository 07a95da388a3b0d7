/*
 * Turns a ball's collisions into short effects and removes the ball once it is out of view. The
 * spark and the lamp flash answer a hit on anything; the pop and the camera shake come after the
 * tag test, for bottles alone.
 */
#include "engine/sandbox/private/SandboxBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace engine {

void SandboxBall::OnCollisionEnter2D(const Collision2D& hit) {
    if (!spark.Empty()) {
        if (const GameObject* prototype = Resources::Load(spark.path)) {
            GameObject* fx = Instantiate(prototype, Vec3(hit.Point()), 0);
            auto* ps = fx->GetComponent<ParticleSystem>();
            // The effect outlives its emission by `startLifetime.y`, so late particles can still
            // fade out.
            Destroy(fx, ps ? ps->duration + ps->startLifetime.y : 1.0f);
        }
    }
    if (GameObject* go = GameObject::Find(lamp)) {
        // A flash already running is left alone; otherwise `base` would be read mid-flash and the
        // lamp would settle on a colour too bright.
        if (auto* light = go->GetComponent<Light2D>(); light && !Tweens::IsTweening(light)) {
            Color base = light->color;
            Tweens::ColorTo(*light, Color{1, 1, 1, 1}, 0.08f)
                .SetLoops(2, LoopType::Yoyo)
                .OnComplete([light, base] { light->color = base; });
        }
    }
    GameObject* other = hit.gameObject;
    if (!other || !other->CompareTag("Bottle")) return;
    Transform& t = other->transform();
    if (!Tweens::IsTweening(other))
        Tweens::Scale(t, 1.3f, 0.08f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
    if (Camera* camera = Camera::main()) {
        // A new hit replaces the running shake instead of adding a second one.
        Tweens::Kill(camera);
        Tweens::ShakeCamera(*camera, 0.3f, {0.15f, 0.15f, 0}, 14, 90, true);
    }
}

void SandboxBall::OnBecameInvisible() {
    Destroy(&gameObject());
}

ZAN_REGISTER_COMPONENT(SandboxBall) {
    type.Field("spark", &SandboxBall::spark);
    type.Field("lamp", &SandboxBall::lamp);
}

}  // namespace engine
