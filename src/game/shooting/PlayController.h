#pragma once

#include "engine/core/Ref.h"
#include "game/shooting/GunHand.h"

namespace zantrope {

namespace Events {
class HitTargetEvent;
}

class ShotRule;

// The player's hand in the classic level: owns the gun at the bottom of the
// screen, turns touches into its fire and release, and relays hit reports to
// the rule's scoring.
class PlayController : public GunHand {
public:
    engine::Ref<ShotRule> gameRule;

    PlayController() = default;
    // A copy starts unregistered and owns no gun of its own yet.
    PlayController(const PlayController& other);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CreateGun();
    void ReloadGun();
    void SetGun(GunBase* gunBase);
    void Continue();

    void targetHit(const Events::HitTargetEvent& e);

protected:
    void Counted() override;

private:
    void Listen(bool on);
    bool listening = false;
};

}  // namespace zantrope
