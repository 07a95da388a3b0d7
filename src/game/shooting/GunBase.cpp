/*
 * Fires the shared part of every gun: bullets and shells are copied from templates and pushed off
 * by an impulse, while the kick is a short tween. The two firing patterns, all in one frame or
 * spaced in time, collect a record of each launched bullet and give the whole set to one closing
 * bullet, which can then judge the volley. The aim line follows two independent flags that meet in
 * a single place. During the double-gun level the gun is also turned each frame, towards its
 * target or back to rest.
 */
#include "game/shooting/GunBase.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/shooting/Bullet.h"
#include "game/state/GameInstance.h"
#include "game/state/GameSound.h"

#include <cmath>

namespace zantrope {

void GunBase::Awake() {
    isShowLaser();
}

// Despite its name this answers nothing: it puts the aim line back to the ShowLaser setting,
// cancelling an earlier DissMissLaser or ShowLaserLine.
void GunBase::isShowLaser() {
    laserShown = ShowLaser;
    ApplyLaser();
}

void GunBase::DissMissLaser() {
    laserShown = false;
    ApplyLaser();
}

void GunBase::ShowLaserLine() {
    laserShown = true;
    ApplyLaser();
}

void GunBase::SetAssistLine(bool on) {
    // PlayController calls this every frame, so an unchanged value must cost nothing.
    if (on == assistLine) return;
    assistLine = on;
    ApplyLaser();
}

void GunBase::ApplyLaser() {
    // Either flag is enough to show the line. With the assist on, DissMissLaser only records its
    // wish, and the line disappears when the assist goes off.
    if (engine::GameObject* laser = Laser.Get()) laser->SetActive(laserShown || assistLine);
}

engine::Vec3 GunBase::LookTargetAngle(const engine::Transform& playerTrans, engine::Vec3 targetPos) {
    engine::Vec3 from = playerTrans.Position();
    float z = playerTrans.Rotation();
    // atan2 measures from the x axis but the gun points along its up axis, hence the 90. For an
    // unrotated gun and a target straight to its left, 180 - 90 - 0 gives a turn of 90 degrees.
    float a = std::atan2(targetPos.y - from.y, targetPos.x - from.x) * engine::kRadToDeg - 90 - z;
    if (a > 180) a -= 360;
    return {0, 0, z + a};
}

void GunBase::Update() {
    GameInstance* game = GameInstance::instance;
    if (!game || !game->isDoubleGunGame) return;
    engine::Transform& t = transform();
    if (engine::GameObject* target = Target.Get()) {
        t.SetRotation(LookTargetAngle(t, target->transform().Position()).z);
        return;
    }
    // Rest facing inwards: the right gun down and to the left, the left one to the right.
    float rest = t.localPosition.x > 0 ? 150.0f : 210.0f;
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below. The rest angles lie between 0
    // and 360, and the easing needs both on the same scale.
    float current = std::fmod(t.localRotation, 360.0f);
    if (current < 0) current += 360;
    // Covers a tenth of the remaining gap per frame: a left gun at 330 goes to 318, then to 307.2,
    // slowing as it nears 210.
    t.localRotation = current + (rest - current) * 0.1f;
}

Bullet* GunBase::LaunchBullet(float spread) {
    const engine::GameObject* prototype =
        bulletPrefab.Empty() ? nullptr : engine::Resources::Load(bulletPrefab.path);
    // The body is checked on the template, before anything is created, so the copy can be pushed
    // without another check.
    if (!prototype || !prototype->GetComponent<engine::Rigidbody2D>()) {
        // Logged once per gun; otherwise each further shot would repeat the same error.
        if (!missingBodyLogged)
            engine::Log::Error("{}: bullet template \"{}\" {}", gameObject().name, bulletPrefab.path,
                               prototype ? "has no Rigidbody2D" : "cannot be loaded");
        missingBodyLogged = true;
        return nullptr;
    }
    engine::Transform& self = transform();
    engine::GameObject* muzzle = bulletFireTransform.Get();
    engine::Vec3 at = muzzle ? muzzle->transform().Position() : self.Position();
    engine::Vec2 direction = self.Up();
    float rotation = self.Rotation();
    if (spread != 0) {
        rotation = spread;
        direction = direction.Rotated(spread);
    }
    engine::GameObject* shot = engine::Instantiate(prototype, at, rotation);
    shot->GetComponent<engine::Rigidbody2D>()->AddForce(direction * fireForce, engine::ForceMode2D::Impulse);
    // Null if the template has a body but no Bullet. That shot still flies, and callers just leave
    // it out of the volley.
    return shot->GetComponent<Bullet>();
}

void GunBase::Recoil(engine::GameObject* part) {
    // A kick begun during another would take the displaced height as its start and return there,
    // letting the gun drift. So calls during a kick are dropped, and a rifle volley fired in one
    // frame kicks once.
    if (doAnim || !part) return;
    doAnim = true;
    engine::Transform& t = part->transform();
    // The gun may be swapped and destroyed before the tween ends, so the callback holds a Ref and
    // not a bare pointer.
    engine::Ref<GunBase> self(this);
    engine::Tweens::MoveY(t, t.Position().y - 0.3f, 0.05f)
        .SetEase(engine::Ease::OutBack)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([self] {
            if (GunBase* gun = self.Get()) gun->doAnim = false;
        });
}

void GunBase::EjectShell(engine::Vec2 push, float rotation) {
    if (bulletShellPrefab.Empty()) return;
    const engine::GameObject* prototype = engine::Resources::Load(bulletShellPrefab.path);
    if (!prototype) return;
    engine::GameObject* point = bulletShellTransform.Get();
    engine::Vec3 at = point ? point->transform().Position() : transform().Position();
    engine::GameObject* shell = engine::Instantiate(prototype, at, rotation);
    if (auto* body = shell->GetComponent<engine::Rigidbody2D>()) {
        body->AddForce(push, engine::ForceMode2D::Impulse);
        body->SetAngularVelocity(300);
    }
}

void GunBase::Flash() {
    if (engine::ParticleSystem* flash = GunFire.Get()) flash->Play();
}

void GunBase::PlaySound(const char* path) {
    if (GameSound::Instance) GameSound::Instance->PlayOneShot(path);
}

engine::Vec2 GunBase::RandomPush(float x) {
    return {x, static_cast<float>(engine::Random::Range(1, 5))};
}

void GunBase::ShootRifle(const char* sound, int count) {
    PlaySound(sound);
    std::vector<VolleyBullet> volley;
    Bullet* last = nullptr;
    for (int i = 0; i < count; ++i) {
        Bullet* bullet = LaunchBullet();
        if (bullet) {
            bullet->type = 1;
            volley.push_back(bullet->AsVolleyBullet());
            // Follows the latest bullet that really launched, so the volley gets its closing
            // bullet even if a later launch fails.
            last = bullet;
        }
        Flash();
        Recoil(gun.Get());
        EjectShell({-5, 0});
    }
    if (last) Bullet::MarkVolley(*last, std::move(volley));
}

// Three bullets leave at 0, 0.1 and 0.2 s, each with its own sound, whereas ShootRifle sounds once
// for all. The coroutine keeps only the pointer `sound`, so the text must outlive the burst.
engine::Routine GunBase::Burst(const char* sound, int count) {
    std::vector<VolleyBullet> volley;
    for (int i = 0; i < count; ++i) {
        PlaySound(sound);
        Bullet* bullet = LaunchBullet();
        if (bullet) {
            // Earlier bullets may hit or vanish during the waits; their shared hit flags stay
            // readable through these records.
            volley.push_back(bullet->AsVolleyBullet());
            if (i == count - 1) Bullet::MarkVolley(*bullet, volley);
        }
        Flash();
        Recoil(gun.Get());
        EjectShell(RandomPush(-5));
        co_await engine::WaitForSeconds(0.1f);
    }
}

// These names are matched exactly, and `gunFire` and `GunFire` are two different fields. Target,
// doAnim and the aim-line flags are run-time state and are not listed.
ZAN_REGISTER_COMPONENT(GunBase) {
    type.Field("bulletPrefab", &GunBase::bulletPrefab);
    type.Field("bulletFireTransform", &GunBase::bulletFireTransform);
    type.Field("gunFire", &GunBase::gunFire);
    type.Field("GunFire", &GunBase::GunFire);
    type.Field("gun", &GunBase::gun);
    type.Field("bulletShellPrefab", &GunBase::bulletShellPrefab);
    type.Field("Laser", &GunBase::Laser);
    type.Field("bulletShellTransform", &GunBase::bulletShellTransform);
    type.Field("fireForce", &GunBase::fireForce);
    type.Field("GunSkin", &GunBase::GunSkin);
    type.Field("GunName", &GunBase::GunName);
    type.Field("Gundes", &GunBase::Gundes);
    type.Field("GunPath", &GunBase::GunPath);
    type.Field("ShowLaser", &GunBase::ShowLaser);
    type.Field("BullNum", &GunBase::BullNum);
    type.Field("shotParent", &GunBase::shotParent);
    type.Method("isShowLaser", &GunBase::isShowLaser);
    type.Method("DissMissLaser", &GunBase::DissMissLaser);
    type.Method("ShowLaserLine", &GunBase::ShowLaserLine);
    type.Method("Shoot", &GunBase::Shoot);
    type.Method("StopShoot", &GunBase::StopShoot);
}

}  // namespace zantrope
