/*
 * Turns the first touch into trigger pulls for the current gun, and loads, places and removes guns
 * under the holder. A derived controller subscribes with ListenToPlay, places a gun, passes it to
 * Hold and then calls ReadTrigger each frame. Game events only move the status between Idle and
 * Playing; ReadTrigger does not look at it, so the caller must test it first.
 */
#include "game/shooting/GunHand.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerOverControl.h"
#include "game/shooting/GunBase.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/GameSound.h"

namespace zantrope {

// The list is written out by hand: a new setting has to be added here, or copies silently fall
// back to its default. The gun references and the listening flag are left out on purpose, since
// they belong to the original.
GunHand::GunHand(const GunHand& other)
    : Component(other),
      Gun(other.Gun),
      SoundPath(other.SoundPath),
      gunPath(other.gunPath),
      SpeciclGunPath(other.SpeciclGunPath),
      leftgunPath(other.leftgunPath),
      rightgunPath(other.rightgunPath),
      _gameStatus(other._gameStatus),
      targets(other.targets),
      validInclinedAngle(other.validInclinedAngle) {}

void GunHand::Awake() {
    // Without the game state the scene is being tried alone: play at once.
    _gameStatus = GameInstance::instance ? GameStatus::Idle : GameStatus::Playing;
    // The play scenes hold no sound player of their own and the menu's goes with the menu;
    // made here, it is there before the HUD starts the music.
    CheckSoundInstance();
}

const engine::GameObject* GunHand::LoadGunTemplate(const std::string& path) {
    const engine::GameObject* prototype = engine::Resources::Load(path);
    if (!prototype) {
        engine::Log::Error("gun template \"{}\" cannot be loaded; the gun stays as it was", path);
        return nullptr;
    }
    // PlaceGun relies on this check: a template that passes it yields a copy whose gun is not
    // null.
    if (!prototype->GetComponent<GunBase>()) {
        engine::Log::Error("gun template \"{}\" has no gun component; the gun stays as it was", path);
        return nullptr;
    }
    return prototype;
}

engine::GameObject& GunHand::Holder() {
    engine::GameObject* holder = Gun.Get();
    return holder ? *holder : gameObject();
}

GunBase* GunHand::PlaceGun(const engine::GameObject& original, engine::Vec3 local) {
    engine::GameObject* copy = engine::World::Current().Instantiate(original, &Holder());
    copy->transform().localPosition = local;
    return copy->GetComponent<GunBase>();
}

void GunHand::DestroyHeldGuns() {
    // Every child of the holder goes, not just the current gun. When no holder is set, that means
    // all children of the controller's own object.
    for (auto& child : Holder().Children()) engine::Destroy(child.get());
}

// The two references must change together: one is fired, the other is the object that a swap
// destroys. Null clears both.
void GunHand::Hold(GunBase* held) {
    gunShoot.Reset(held);
    gun.Reset(held ? &held->gameObject() : nullptr);
}

void GunHand::ListenToPlay(bool on) {
    // Makes repeated calls harmless: handlers are subscribed or removed only when the state really
    // changes.
    if (on == listeningToPlay) return;
    listeningToPlay = on;
    GameEvents::Subscribe<Events::GameOverEvent>(on, this, &GunHand::Gameover);
    GameEvents::Subscribe<Events::GameStopEvent>(on, this, &GunHand::GameStop);
    GameEvents::Subscribe<Events::GameStartEvent>(on, this, &GunHand::GameStart);
}

void GunHand::ReadTrigger() {
    // With no touch reported nothing is read, mouse buttons included.
    if (engine::Input::TouchCount() == 0) return;
    engine::Touch first = engine::Input::GetTouch(0);
    GunBase* held = gunShoot.Get();
    // Every release ends the press, wherever the finger lifts: over a control too, or a
    // held gun would fire on with no finger down.
    if (engine::Input::GetMouseButtonUp(0) || first.phase == engine::TouchPhase::Ended ||
        first.phase == engine::TouchPhase::Canceled) {
        if (held) held->StopShoot();
        return;
    }
    if (engine::PointerOverControl::IsOver(first.fingerId, first.position)) return;
    if (!held) return;
    if (engine::Input::GetMouseButtonDown(0) || first.phase == engine::TouchPhase::Began) {
        // One press makes one call, and a finger that stays down does nothing more here. A gun
        // that keeps firing has to do so by itself until StopShoot. The shot leaves before the
        // rule hears of it.
        held->Shoot();
        // The Gatling gun reports each of its bullets itself.
        if (held->GunName != GunBase::GATLING_NAME) Counted();
    }
}

void GunHand::CreatDoubleGun(engine::Vec3 left, engine::Vec3 rigth) {
    const engine::GameObject* leftPrototype = LoadGunTemplate(leftgunPath);
    const engine::GameObject* rightPrototype = LoadGunTemplate(rightgunPath);
    // Both templates must be good before the old guns go; if either fails, the player keeps what
    // was held.
    if (!leftPrototype || !rightPrototype) return;
    DestroyHeldGuns();
    // The pair has its own references and never passes through Hold, so ReadTrigger does not fire
    // it.
    LeftgunShoot.Reset(PlaceGun(*leftPrototype, left));
    RightgunShoot.Reset(PlaceGun(*rightPrototype, rigth));
}

// A null `tag` clears the target, and both guns then ease back to their rest angle.
void GunHand::SetDoubleGunTag(engine::GameObject* tag) {
    if (GunBase* left = LeftgunShoot.Get()) left->Target.Reset(tag);
    if (GunBase* right = RightgunShoot.Get()) right->Target.Reset(tag);
}

// Unlike ReadTrigger, this neither looks for controls under the finger nor calls Counted; the
// caller has to see to both.
void GunHand::LeftGunShot() {
    if (GunBase* left = LeftgunShoot.Get()) left->Shoot();
}

void GunHand::RightGunShot() {
    if (GunBase* right = RightgunShoot.Get()) right->Shoot();
}

// Reaches the current single gun only, not the pair. The line stays visible while the relaxed
// assist is on.
void GunHand::MissLaser() {
    if (GunBase* held = gunShoot.Get()) held->DissMissLaser();
}

void GunHand::CheckSoundInstance() {
    // The menu's player may still be registered while its scene is being torn down.
    if (GameSound::Instance && !GameSound::Instance->IsDestroying()) return;
    // If the template cannot be loaded, play goes on without a sound player, and
    // GunBase::PlaySound then does nothing.
    if (const engine::GameObject* prototype = engine::Resources::Load(SoundPath))
        engine::Instantiate(prototype);
}

void GunHand::StopPlaying() {
    // Must happen here: once the status is Idle the classic controller stops reading touches, so
    // the finger's release would never reach a gun that is still firing.
    if (GunBase* held = gunShoot.Get()) held->StopShoot();
    _gameStatus = GameStatus::Idle;
}

void GunHand::Gameover(const Events::GameOverEvent&) {
    StopPlaying();
}

void GunHand::GameStop(const Events::GameStopEvent&) {
    StopPlaying();
}

void GunHand::GameStart(const Events::GameStartEvent&) {
    // Firing does not resume by itself: a finger held down since before the stop has to press
    // again.
    _gameStatus = GameStatus::Playing;
}

ZAN_REGISTER_COMPONENT(GunHand) {
    type.Field("Gun", &GunHand::Gun);
    type.Field("SoundPath", &GunHand::SoundPath);
    type.Field("gunPath", &GunHand::gunPath);
    type.Field("SpeciclGunPath", &GunHand::SpeciclGunPath);
    type.Field("leftgunPath", &GunHand::leftgunPath);
    type.Field("rightgunPath", &GunHand::rightgunPath);
    type.Field("_gameStatus", &GunHand::_gameStatus);
    type.Field("targets", &GunHand::targets);
    type.Field("validInclinedAngle", &GunHand::validInclinedAngle);
    type.Method("SetDoubleGunTag", &GunHand::SetDoubleGunTag);
    type.Method("LeftGunShot", &GunHand::LeftGunShot);
    type.Method("RightGunShot", &GunHand::RightGunShot);
    type.Method("MissLaser", &GunHand::MissLaser);
    type.Method("CheckSoundInstance", &GunHand::CheckSoundInstance);
}

}  // namespace zantrope
