/*
 * One Shoot call plays one sound and one flash, then launches the pellets in a loop and links
 * those that were created into a single volley.
 */
#include "game/shooting/Shotgun.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shooting/Bullet.h"

namespace zantrope {

void Shotgun::Shoot() {
    PlaySound("Sound/ShotGun");
    Flash();
    // The recoil moves the picture only, so the muzzle and shell points stay put.
    engine::GameObject* skin = nullptr;
    if (engine::GameObject* body = gun.Get())
        if (engine::Transform* child = body->transform().Find("gun_skin")) skin = &child->gameObject();
    std::vector<VolleyBullet> volley;
    Bullet* last = nullptr;
    for (float spread : {7.0f, 0.0f, -7.0f}) {
        if (Bullet* bullet = LaunchBullet(spread)) {
            volley.push_back(bullet->AsVolleyBullet());
            last = bullet;
        }
        Recoil(skin);
        // The shell's sideways push follows the pellet's angle: 7 degrees gives 0.7, -7 gives
        // -0.7.
        EjectShell({-5, spread / 10}, spread);
    }
    // Done after the loop so that the list already holds every launched pellet.
    if (last) Bullet::MarkVolley(*last, std::move(volley));
}

void Shotgun::StopShoot() {}

ZAN_REGISTER_COMPONENT(Shotgun) {
    RegisterGunFields(type);
}

}  // namespace zantrope
