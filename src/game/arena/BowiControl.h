#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace zantrope {

class ILevelUI;

// The throw level's final piece: flies up, then sinks while every hit lifts it;
// it explodes when the HUD's countdown runs out.
class BowiControl : public engine::Component {
public:
    static constexpr float TopY = 4.2f;

    engine::Vec3 location;
    float downSpeed = 3;
    bool startDown = false;  // sinking, and only then hittable
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Ref<engine::Component> levelUI;  // an ILevelUI, found when created
    engine::Ref<engine::ParticleSystem> system;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::TemplateRef sparkPrefab;
    bool isVisable = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& hit) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    void MoveToPosition();
    void StopDown();

private:
    void OnBullet(engine::GameObject* other, engine::Vec2 point);
    ILevelUI* Hud() const;
    bool exploded = false;
};

}  // namespace zantrope
