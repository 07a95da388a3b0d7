#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace zantrope {

namespace Events {
class Event;
}
class PlayController;

// Developer scene driver, until the classic rule drives the scene: lays out one
// level row on the wheels and lets the player controller fire (or fires bullets
// itself when the scene has no controller).
class WheelDemo : public engine::Component {
public:
    int level = 0;        // Stagetable row
    int crazyRow = -1;    // Specialstagetable row laid out as a crazy level instead, when >= 0
    float fireEvery = 0;  // seconds between streamed shots; 0: only taps fire
    float bulletSpeed = 24;
    engine::TemplateRef bullet{"Prefab/Bullet/Bullet"};
    std::string gun;           // a gun template for the controller; empty keeps its own
    bool holdTrigger = false;  // the controller's gun fires from the first frame on (a held Gatling)
    bool showSlots = false;
    std::string wheelCall;  // a wheel method run after the layout ("PropSlow", "MoveToTopAnim"...)
    // Specialstagetable rows played in turn as special levels, `specialSeconds` each; the
    // demo stands in for the rule: it feeds the next piece and fires (both guns in a
    // double-gun level) every `fireEvery` seconds.
    std::vector<int> specialRows;
    float specialSeconds = 8;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    // Fires one bullet from the gun's place towards a world point.
    void FireAt(engine::Vec2 point);

private:
    void OnBreak(const Events::Event& e);
    void StartSpecial(int row);
    void EndSpecial();
    void SpecialUpdate(PlayController* controller);
    // The piece in flight nearest the middle of the screen, for the demo's aim.
    bool PieceToAim(engine::Vec2& at) const;
    size_t specialIndex = 0;
    float specialTime = 0;
    int broken = 0;
    int shots = 0;
    PlayController* Controller() const;
    bool gunSwapped = false;
    bool triggerHeld = false;
    float sinceShot = 0;
    float sweep = 0;
};

}  // namespace zantrope
