/*
 * Answers a bullet striking the wheel itself. OnBullet spends the bullet, then starts the hop, the
 * spark and the flash, and sends HitTargetEvent last. The spark and the lamp are optional, and
 * isDoAnim holds back only the hop, so hits in a quick burst still spark and flash.
 */
#include "game/arena/WheelHits.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/arena/Shootable.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/state/Names.h"

namespace zantrope {

bool WheelHits::OnBullet(engine::Transform& wheel, const engine::Collision2D& hit) {
    engine::GameObject* other = hit.gameObject;
    if (!Shootable::IsBullet(other)) return false;
    Shootable::Spend(*other);
    Bounce(wheel);
    if (!sparkPrefab.Empty()) {
        if (const engine::GameObject* prototype = engine::Resources::Load(sparkPrefab.path)) {
            engine::GameObject* spark = engine::Instantiate(prototype, engine::Vec3(hit.Point()), 0);
            auto* effect = spark->GetComponent<engine::ParticleSystem>();
            if (effect) effect->Play();
            engine::Destroy(spark, effect ? effect->duration : 1.0f);
        }
    }
    if (engine::Light2D* lamp = light.Get()) {
        const float v = 60.0f / 255.0f;
        // Two yoyo loops go up to grey and back in 0.2 s, then 0.1 s more takes the lamp to black,
        // whatever colour the flash began from.
        engine::Tweens::ColorTo(*lamp, engine::Color{v, v, v, 1}, 0.1f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .OnComplete([lamp] {
                engine::Tweens::ColorTo(*lamp, engine::Color{0, 0, 0, 1}, 0.1f);
            });
    }
    GameEvents::DispatchEvent(Events::HitTargetEvent(HitCodes::Wheel, 0));
    return true;
}

void WheelHits::Bounce(engine::Transform& wheel) {
    // A hop started halfway would take the raised height as its base and return to that instead of
    // the wheel's resting place.
    if (isDoAnim) return;
    isDoAnim = true;
    engine::Tweens::MoveY(wheel, wheel.Position().y + 0.2f, 0.1f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([this] { isDoAnim = false; });
}

}  // namespace zantrope
