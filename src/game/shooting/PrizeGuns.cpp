/*
 * Gives each prize gun its firing pattern, built from the launch, sound, flash, recoil and shell
 * helpers it inherits from GunBase. A press fires several bullets at once, starts a coroutine with
 * a burst of fixed length, or starts a stream that runs until the release. Only the stream needs
 * StopShoot, so the other guns leave it empty and a release does not cut their shot short.
 */
#include "game/shooting/PrizeGuns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shooting/Bullet.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"

#include <utility>
#include <vector>

namespace zantrope {

void Shotgun::Shoot() {
    PlaySound("Sound/ShotGun");
    Flash();
    // The recoil moves the picture only, so the muzzle and shell points stay put.
    engine::GameObject* skin = nullptr;
    if (engine::GameObject* body = gun.Get())
        if (engine::Transform* child = body->transform().Find("gun_skin")) skin = &child->gameObject();
    // Holds only the pellets that did launch; a null from LaunchBullet leaves its pellet out,
    // while its recoil and shell still play.
    std::vector<VolleyBullet> volley;
    Bullet* last = nullptr;
    for (float spread : {7.0f, 0.0f, -7.0f}) {
        if (Bullet* bullet = LaunchBullet(spread)) {
            volley.push_back(bullet->AsVolleyBullet());
            last = bullet;
        }
        Recoil(skin);
        // The shell's sideways push follows the pellet: spreads 7, 0 and -7 give y 0.7, 0 and
        // -0.7.
        EjectShell({-5, spread / 10}, spread);
    }
    // Marked after the loop, when the list is complete; with no pellet launched there is no
    // volley.
    if (last) Bullet::MarkVolley(*last, std::move(volley));
}

void Shotgun::StopShoot() {}

void AwmGun::Shoot() {
    ShootRifle("Sound/Awm", 4);
}

void AwmGun::StopShoot() {}

void Kar98Gun::Shoot() {
    ShootRifle("Sound/Kar98", 3);
}

void Kar98Gun::StopShoot() {}

void Win94Gun::Shoot() {
    ShootRifle("Sound/win94", 2);
}

void Win94Gun::StopShoot() {}

void Mi6Gun::Shoot() {
    StartCoroutine("Shooting", Burst("Sound/M16", 3));
}

void Mi6Gun::StopShoot() {}

void ThomsonSubmachineGun::Shoot() {
    StartCoroutine("Shooting", Burst("Sound/Thomsonsubmachinegun", 2));
}

void ThomsonSubmachineGun::StopShoot() {}

void GatlingGun::Shoot() {
    StartCoroutine("Shooting", Stream());
}

void GatlingGun::StopShoot() {
    // The loop in Stream has no exit of its own, so this must use the name Shoot started it under.
    StopCoroutine("Shooting");
}

engine::Routine GatlingGun::Stream() {
    while (true) {
        PlaySound("Sound/GatlingGun");
        Bullet* bullet = LaunchBullet();
        if (bullet) {
            // Each bullet is counted as a shot by the rule.
            GameEvents::DispatchEvent(Events::ShotEvent());
            Bullet::MarkVolley(*bullet, {bullet->AsVolleyBullet()});
        }
        Flash();
        Recoil(gun.Get());
        EjectShell(RandomPush(-5));
        co_await engine::WaitForSeconds(0.1f);
    }
}

ZAN_REGISTER_COMPONENT(Shotgun) {
    RegisterGunFields(type);
}
ZAN_REGISTER_COMPONENT(AwmGun) {
    RegisterGunFields(type);
}
ZAN_REGISTER_COMPONENT(Kar98Gun) {
    RegisterGunFields(type);
}
ZAN_REGISTER_COMPONENT(Win94Gun) {
    RegisterGunFields(type);
}
ZAN_REGISTER_COMPONENT(Mi6Gun) {
    RegisterGunFields(type);
}
ZAN_REGISTER_COMPONENT(ThomsonSubmachineGun) {
    RegisterGunFields(type);
}
ZAN_REGISTER_COMPONENT(GatlingGun) {
    RegisterGunFields(type);
}

}  // namespace zantrope
