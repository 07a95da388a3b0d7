#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "game/arena/Shootable.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace zantrope {

// A double-gun level's big target: rises from below, is juggled by every hit,
// reports its remaining life and explodes when its hits run out.
class DoubleGunTarget : public Shootable {
public:
    static constexpr float RiseToY = 5;
    static constexpr float RiseSeconds = 1;
    static constexpr float PushBelowY = 4.2f;  // hits above this height do not push it up
    static constexpr const char* BoomSound = "Sound/TargetBurst";

    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::SpriteRenderer> sprite;
    float upSpeed = 10;
    int hitTimes = 10;  // hits still to take
    int life = 10;
    int hitLife = 10;  // damage per hit, for the rule
    int SpecialScord = 300;
    engine::TemplateRef sparkPrefab;
    bool isVisable = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void MoveToTop() {}

protected:
    // Hittable once it has been on screen, and only by collisions.
    bool TakesBullets() const override { return isVisable; }
    bool TakesTriggers() const override { return false; }
    void OnBullet(engine::GameObject& bullet, engine::Vec2 point) override;
    bool& Seen() override { return isVisable; }
    void OnLeftScreen() override;

private:
    void Explode();
    bool exploded = false;
};

}  // namespace zantrope
