/*
 * Runs an endless coroutine from press to release, so the stream goes on until StopShoot ends it
 * by the same name. Each bullet is a volley of its own and can report its own miss.
 */
#include "game/shooting/GatlingGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shooting/Bullet.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"

namespace zantrope {

void GatlingGun::Shoot() {
    StartCoroutine("Shooting", Stream());
}

void GatlingGun::StopShoot() {
    StopCoroutine("Shooting");
}

engine::Routine GatlingGun::Stream() {
    while (true) {
        PlaySound("Sound/GatlingGun");
        Bullet* bullet = LaunchBullet();
        // A failed launch still flashes and kicks but is not counted as a shot.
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

ZAN_REGISTER_COMPONENT(GatlingGun) {
    RegisterGunFields(type);
}

}  // namespace zantrope
