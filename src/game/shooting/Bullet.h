#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/state/Names.h"

#include <memory>
#include <vector>

namespace zantrope {

class Bullet;

// A bullet's hit flag, shared with its volley: the volley's last bullet reads it
// even after the bullet itself has been destroyed.
struct BulletHitFlag {
    bool notHit = true;
};

// One bullet of a volley as the volley's last bullet holds it.
struct VolleyBullet {
    engine::Ref<Bullet> bullet;  // null once that bullet is gone
    std::shared_ptr<const BulletHitFlag> flag;

    bool notHit() const { return !flag || flag->notHit; }
};

// A bullet in flight. It breaks nothing itself (the pieces react to its touch);
// it only decides whether its volley missed.
class Bullet : public engine::Component {
public:
    static constexpr std::string_view TAG = Tags::Bullet;
    static constexpr std::string_view DESTROYABLE_TAG = Tags::Destroyable;

    int type = 0;  // 0 normal, 1 heavy (the rifles'); the pieces read it
    bool dissContinus = false;
    bool isLast = false;
    std::vector<VolleyBullet> bullets;  // on the last bullet: the whole volley, itself included

    Bullet() = default;
    // A copy is a new bullet: it has its own flag, with the original's value.
    Bullet(const Bullet& other);

    bool notHit() const { return hit->notHit; }
    void SetNotHit(bool value) { hit->notHit = value; }
    const std::shared_ptr<BulletHitFlag>& HitFlag() const { return hit; }
    // What a volley keeps of this bullet.
    VolleyBullet AsVolleyBullet();

    // Makes `last` its volley's last bullet, holding every bullet of `volley`.
    static void MarkVolley(Bullet& last, std::vector<VolleyBullet> volley);

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnBecameInvisible() override;

private:
    std::shared_ptr<BulletHitFlag> hit = std::make_shared<BulletHitFlag>();
};

}  // namespace zantrope
