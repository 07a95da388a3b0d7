/*
 * Shootable passes a bullet on while isNotHitOn holds, and the piece then destroys itself with no
 * crack or effect. OnLeftScreen is not overridden, so the base default removes a piece that leaves
 * the screen once seen.
 */
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "game/arena/Shootable.h"
#include "game/arena/Target.h"

#include <vector>

namespace zantrope {

namespace Events {
class Event;
}

// A thrown piece that is gone at the first hit. It carries a bottle's settings
// so templates read alike; only `isNotHitOn` and `isInCamera` matter to it.
class ThrowTarge : public Shootable {
public:
    // Not counted down by HitOn: a piece set to 3 still goes at the first hit.
    int TargetType = 1;
    bool isGift = false;
    engine::Ref<engine::ParticleSystem> bigPart, mediumPart, smallPart, drop, bubble, poof, splatter;
    bool debug = false;
    TargetData targetData;
    engine::Vec2 validInclinedAngle;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    std::vector<int> secord{0, 1, 2, 3, 4, 5};
    bool firstBreak = true;
    std::vector<engine::SpriteRef> Breakbottles;
    engine::Ref<engine::ParticleSystem> cap_explode;
    // TakesBullets returns this, and ResetTag sets it at each GunShootEvent.
    bool isNotHitOn = true;
    bool isHit = false;
    engine::Ref<Roulette> roulette;
    // Set through Seen; until then, leaving the screen does not remove the piece.
    bool isInCamera = false;
    bool CanAddSecord = false;
    engine::Ref<engine::ParticleSystem> _explode;

    void Awake() override;
    void OnDestroy() override;

    void HitOn();
    void ResetTag(const Events::Event& e);
    void Init(const TargetData&) {}

protected:
    bool TakesBullets() const override { return isNotHitOn; }
    void OnBullet(engine::GameObject& bullet, engine::Vec2 point) override;
    bool& Seen() override { return isInCamera; }

private:
    bool listening = false;
};

}  // namespace zantrope
