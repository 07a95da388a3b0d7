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

class ILevelUI;

// The throw level's final piece: flies up, then sinks while every hit lifts it;
// it explodes when the HUD's countdown runs out.
class BowiControl : public Shootable {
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

    void MoveToPosition();
    void StopDown();

protected:
    bool TakesBullets() const override { return startDown; }
    void OnBullet(engine::GameObject& bullet, engine::Vec2 point) override;
    bool& Seen() override { return isVisable; }
    void OnLeftScreen() override;

private:
    ILevelUI* Hud() const;
    bool exploded = false;
};

}  // namespace zantrope
