#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace zantrope {

class Bullet;

// Base of every gun the player holds: fires on a press, may react to the release,
// kicks back, flashes, ejects shells, carries the aim line and, in the double-gun
// level, turns towards its target.
class GunBase : public engine::Component {
public:
    static constexpr const char* GATLING_NAME = "Gatlin";

    engine::TemplateRef bulletPrefab;
    engine::Ref<engine::GameObject> bulletFireTransform;  // the muzzle
    engine::Ref<engine::SpriteRenderer> gunFire;
    engine::Ref<engine::ParticleSystem> GunFire;  // the muzzle flash
    engine::Ref<engine::GameObject> gun;          // what the recoil moves
    engine::TemplateRef bulletShellPrefab;
    engine::Ref<engine::GameObject> Laser;  // the aim line, shown or hidden whole
    engine::Ref<engine::GameObject> bulletShellTransform;
    float fireForce = 50;
    engine::SpriteRef GunSkin;
    std::string GunName;
    std::string Gundes;
    std::string GunPath;
    bool ShowLaser = false;
    int BullNum = 20;
    engine::Ref<engine::GameObject> shotParent;
    engine::Ref<engine::GameObject> Target;  // double-gun level: what to turn to
    bool doAnim = false;                     // a recoil is running

    virtual void Shoot() = 0;
    virtual void StopShoot() = 0;

    void isShowLaser();
    void DissMissLaser();
    void ShowLaserLine();
    // The relaxed assist's aim line: shown over whatever the level and the props ask,
    // and what they asked for is back once it is off.
    void SetAssistLine(bool on);
    // The rotation (x, y, z degrees) that turns `playerTrans`'s up towards `targetPos`.
    static engine::Vec3 LookTargetAngle(const engine::Transform& playerTrans, engine::Vec3 targetPos);

    void Awake() override;
    void Update() override;

protected:
    GunBase() = default;
    GunBase(const GunBase&) = default;

    // One bullet out of the muzzle, turned by `spread` degrees; null (with the
    // reason logged) when the template is missing or has no body.
    Bullet* LaunchBullet(float spread = 0);
    void Recoil(engine::GameObject* part);
    void EjectShell(engine::Vec2 push, float rotation = 0);
    void Flash();
    static void PlaySound(const char* path);
    // The shell push of most guns: back, and up by a random 1 to 4.
    static engine::Vec2 RandomPush(float x);

    // Heavy bullets all in this frame, each with its flash, recoil and shell.
    void ShootRifle(const char* sound, int count);
    // One bullet every 0.1 s; the last holds the volley.
    engine::Routine Burst(const char* sound, int count);

private:
    void ApplyLaser();

    bool missingBodyLogged = false;
    bool laserShown = false;  // what the level and the props last asked for
    bool assistLine = false;
};

// Every gun shares its base's fields in data files.
template <typename T>
void RegisterGunFields(engine::TypeBuilder<T>& type) {
    type.template Base<GunBase>();
}

}  // namespace zantrope
