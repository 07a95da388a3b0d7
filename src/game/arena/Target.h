#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "game/arena/Shootable.h"

#include <string>
#include <vector>

namespace engine {
class Material;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace zantrope {

namespace Events {
class Event;
}
class Roulette;

// How a bottle's debris looked in the first art; kept for templates that carry it.
struct TargetData {
    engine::Color poofColor, bubbleColor, dropColor, splatterColor;
    std::string bigPartMaterial, mediumPartMaterial, smallPartMaterial;
    engine::SpriteRef sp;
};

// A bottle: takes hits, cracks, loses its cap, shatters and announces each step on the bus.
class Target : public Shootable {
public:
    static constexpr int ZEROSECORD = 0;
    static constexpr int ONESECORD = 1;
    static constexpr int TWOSECORD = 2;
    static constexpr int THREESECORD = 3;
    static constexpr int FOURSECORD = 4;
    static constexpr int FIVESECORD = 5;

    int TargetType = 1;       // hits still needed; 0 once broken
    int TargetSoundType = 1;  // category code sent as the events' type
    bool isGift = false;
    bool isFastSpeed = false;
    bool isSlowSpeed = false;
    engine::Ref<engine::ParticleSystem> bigPart, mediumPart, smallPart, drop, bubble, poof, splatter;
    bool debug = false;
    TargetData targetData;
    engine::Vec2 validInclinedAngle;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    std::vector<int> secord{0, 1, 2, 3, 4, 5};  // hit codes
    bool firstBreak = true;                     // the cap is still on
    std::vector<engine::SpriteRef> Breakbottles;
    engine::Ref<engine::ParticleSystem> cap_explode;
    bool isNotHitOn = true;
    bool isHit = false;
    engine::Ref<Roulette> roulette;
    bool isInCamera = false;
    bool CanAddSecord = false;
    engine::Ref<engine::ParticleSystem> _explode;

    static constexpr const char* SmashSound = "Sound/endSmash_new";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One hit: a crack, the cap, or the break.
    void HitOn();
    void ResetTag(const Events::Event& e);
    void Init(const TargetData& data);

protected:
    bool TakesBullets() const override { return isNotHitOn; }
    void OnBullet(engine::GameObject& bullet, engine::Vec2 point) override;
    bool& Seen() override { return isInCamera; }
    // Unbroken off the screen: a miss in a throw level (once seen) and in a challenge.
    void OnLeftScreen() override;

    // The crack step of a hit that did not break the bottle: a picture, one hit fewer.
    virtual void Crack();
    void ShowCracked(size_t index);
    // Every hit flashes the bottle for this long.
    static constexpr float FlashSeconds = 0.12f;
    void Flash();

private:
    void ShowEffect(engine::ParticleSystem& effect, bool toCameraX);
    void SendMissed();
    bool explodeScheduled = false;
};

}  // namespace zantrope
