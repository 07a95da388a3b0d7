/*
 * Runs a bottle from its first hit to its break or miss. A bullet's touch enters HitOn, which uses
 * TargetType as the count of hits left: it chooses between cap and shatter effect, lets Crack
 * lower the count, then sends events that tell a break from a mere hit. Effects are detached from
 * the bottle so they can play on without it, and OnDestroy cleans up what a crack left behind. A
 * bottle that leaves the screen unbroken may be reported as a miss instead.
 */
#include "game/arena/Target.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/arena/Roulette.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/GameSound.h"
#include "game/state/Names.h"

namespace zantrope {
namespace {

engine::ParticleSystem* EffectOfChild(engine::GameObject& go, int index) {
    // A bottle with too few children gets null here, and the callers skip that effect.
    if (index >= go.transform().ChildCount()) return nullptr;
    return go.transform().GetChild(index)->gameObject().GetComponent<engine::ParticleSystem>();
}

bool IsChallenge() {
    return GameInstance::instance && GameInstance::instance->isChallenge;
}

}  // namespace

void Target::Awake() {
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // Child order matters: the first child must carry the shatter, the second the cap.
    _explode = EffectOfChild(gameObject(), 0);
    cap_explode = EffectOfChild(gameObject(), 1);
    GameEvents::Subscribe<Events::GunShootEvent>(this, &Target::ResetTag);
}

void Target::Start() {
    // Walks up to the nearest wheel above the bottle. One that hangs under no wheel keeps a null
    // reference, and OnLeftScreen looks the wheel up by name.
    for (engine::Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (auto* wheel = t->gameObject().GetComponent<Roulette>()) {
            roulette = wheel;
            break;
        }
    }
}

void Target::OnDestroy() {
    GameEvents::Unsubscribe<Events::GunShootEvent>(this, &Target::ResetTag);
    // A shatter shown by a crack has left the bottle; it must not outlive it for good.
    engine::ParticleSystem* shatter = _explode.Get();
    // A shatter still attached goes with the bottle, and one from a real break already has its
    // timer, so only a detached one without a timer is handled.
    if (shatter && !explodeScheduled && !shatter->transform().IsChildOf(&transform()))
        engine::Destroy(&shatter->gameObject(), shatter->duration);
}

void Target::OnBullet(engine::GameObject& bullet, engine::Vec2) {
    HitOn();
    Spend(bullet);
}

// Example with TargetType 3 and the cap on: the first hit throws the cap and leaves 2, the second
// shows the shatter and leaves 1, and the third breaks the bottle. The first two send the
// TWOSECORD code, the last a break event and the ONESECORD code.
void Target::HitOn() {
    Flash();
    if (TargetType == 1) {
        TargetType = 0;
        CanAddSecord = true;
        isHit = true;
        // The rest of the method still reads this object's fields and position, so the removal
        // must not happen on the spot.
        engine::Destroy(&gameObject());
        if (engine::ParticleSystem* shatter = _explode.Get()) {
            engine::Destroy(&shatter->gameObject(), shatter->duration);
            explodeScheduled = true;
        }
        // At most one of these acts, the gift first, and it is sent before the break event.
        if (isGift)
            GameEvents::DispatchEvent(Events::ShowGiftEvent());
        else if (isFastSpeed)
            GameEvents::DispatchEvent(Events::PropEvent(Events::PropEvent::FAST));
        else if (isSlowSpeed)
            GameEvents::DispatchEvent(Events::PropEvent(Events::PropEvent::SLOW));
    }

    // A bottle on its last hit is at 0 by now, so it shatters even if its cap is still on.
    if (firstBreak && TargetType >= 2) {
        if (engine::ParticleSystem* cap = cap_explode.Get()) {
            ShowEffect(*cap, false);
            engine::Destroy(&cap->gameObject(), cap->duration);
        }
        firstBreak = false;
    } else {
        if (GameSound::Instance) GameSound::Instance->PlayOneShot(SmashSound);
        if (engine::ParticleSystem* shatter = _explode.Get()) ShowEffect(*shatter, true);
    }

    Crack();

    // Set only by the breaking hit. Crack has already lowered the count, so a two-hit bottle
    // stands at 1 after its first hit and still reports it; a bottle already at 0 sends nothing.
    if (CanAddSecord) {
        CanAddSecord = false;
        GameEvents::DispatchEvent(Events::BottleBreakEvent(TargetSoundType, isHit));
        GameEvents::DispatchEvent(
            Events::HitTargetEvent(secord[ONESECORD], TargetSoundType, transform().Position()));
    } else if (TargetType >= 1) {
        GameEvents::DispatchEvent(
            Events::HitTargetEvent(secord[TWOSECORD], TargetSoundType, transform().Position()));
    }
}

void Target::Flash() {
    // A white copy of the bottle, added over it, gone in a few frames: the hit answers at once.
    engine::SpriteRenderer* body = _spriteRenderer.Get();
    if (!body || body->sprite.path.empty()) return;
    engine::GameObject* flash = engine::GameObject::Create("HitFlash");
    flash->transform().SetPosition(transform().Position());
    flash->transform().SetRotation(transform().Rotation());
    // The flash has no parent, so it takes the bottle's full world scale.
    flash->transform().localScale = transform().LossyScale();
    auto* glow = flash->AddComponent<engine::SpriteRenderer>();
    glow->sprite = body->sprite;
    glow->sortingLayer = body->sortingLayer;
    glow->sortingOrder = body->sortingOrder + 1;
    glow->GetMaterial().SetFloat("_Additive", 1);
    glow->color = {1, 1, 1, 0.9f};
    engine::Tweens::Fade(*glow, 0, FlashSeconds);
    // The object lives slightly longer than its fade, 0.14 seconds against 0.12, so the tween does
    // not lose its target.
    engine::Destroy(flash, FlashSeconds + 0.02f);
}

void Target::Crack() {
    if (TargetType >= 2) {
        // Pictures are stored last crack first: going from 3 hits to 2 shows index 1, from 2 to 1
        // index 0.
        ShowCracked(static_cast<size_t>(TargetType - 2));
        TargetType -= 1;
    }
}

void Target::ShowCracked(size_t index) {
    // With no picture for this step the bottle keeps its present one, though Crack still counts
    // the hit.
    if (index < Breakbottles.size() && !Breakbottles[index].Empty() && _spriteRenderer)
        _spriteRenderer->sprite = Breakbottles[index];
}

void Target::ShowEffect(engine::ParticleSystem& effect, bool toCameraX) {
    engine::GameObject& go = effect.gameObject();
    go.SetActive(true);
    // Detached so that destroying the bottle does not take the effect with it.
    go.transform().SetParent(nullptr, true);
    if (toCameraX) {
        if (engine::Camera* camera = engine::Camera::main()) {
            engine::Vec3 p = go.transform().Position();
            p.x = camera->transform().Position().x;
            go.transform().SetPosition(p);
        }
    }
    effect.Play();
}

void Target::ResetTag(const Events::Event&) {
    isNotHitOn = true;
}

void Target::Init(const TargetData&) {}

// Replaces the base behaviour, so leaving the screen does not destroy a bottle. Outside a
// challenge a miss needs a bottle that was seen and a wheel with HappyLevel set; in a challenge
// being unhit is enough.
void Target::OnLeftScreen() {
    if (isInCamera && !IsChallenge()) {
        if (!roulette) {
            if (engine::GameObject* go = engine::GameObject::Find(ObjectNames::Roulette))
                roulette = go->GetComponent<Roulette>();
        }
        if (roulette && roulette->HappyLevel && !isHit) {
            SendMissed();
            return;
        }
    }
    if (IsChallenge() && !isHit) SendMissed();
}

void Target::SendMissed() {
    // The false marks a miss, where HitOn passes true for a break.
    GameEvents::DispatchEvent(Events::BottleBreakEvent(TargetSoundType, false));
    gameObject().SetActive(false);
}

ZAN_REGISTER_COMPONENT(Target) {
    type.Field("TargetType", &Target::TargetType)
        .Field("TargetSoundType", &Target::TargetSoundType)
        .Field("isGift", &Target::isGift)
        .Field("isFastSpeed", &Target::isFastSpeed)
        .Field("isSlowSpeed", &Target::isSlowSpeed)
        .Field("debug", &Target::debug)
        .Field("validInclinedAngle", &Target::validInclinedAngle)
        .Field("secord", &Target::secord)
        .Field("firstBreak", &Target::firstBreak)
        .Field("Breakbottles", &Target::Breakbottles)
        .Field("isNotHitOn", &Target::isNotHitOn)
        .Method("HitOn", &Target::HitOn);
}

}  // namespace zantrope
