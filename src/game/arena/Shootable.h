#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace zantrope {

// What every piece a bullet can hit shares: which touches are a bullet's that counts,
// and "seen, then gone": a piece whose picture leaves the screen after it was on it.
class Shootable : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D& hit) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnBecameVisible() override;
    // Nothing for an object already on its way out.
    void OnBecameInvisible() override;

    static bool IsBullet(const engine::GameObject* other);
    // A bullet that hit something is retagged, so it hits nothing else.
    static void Spend(engine::GameObject& bullet);

protected:
    Shootable() = default;
    Shootable(const Shootable&) = default;

    // Whether a bullet's touch counts now.
    virtual bool TakesBullets() const = 0;
    virtual bool TakesTriggers() const { return true; }
    // A counted bullet touched the piece at `point` (a trigger's: the bullet's position).
    virtual void OnBullet(engine::GameObject& bullet, engine::Vec2 point) = 0;
    // The template's "has been on screen" flag.
    virtual bool& Seen() = 0;
    // The picture left every camera. By default a piece that was seen goes.
    virtual void OnLeftScreen();

private:
    void Touch(engine::GameObject* other, engine::Vec2 point);
};

}  // namespace zantrope
