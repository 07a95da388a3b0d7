#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "game/arena/TargetCell.h"
#include "game/arena/WheelHits.h"
#include "game/arena/WheelLayout.h"
#include "game/arena/WheelSpin.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class CircleCollider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace zantrope {

class BaseRule;
class BaseUI;
class DateManager;

// The challenge wheels: they lay out the bottle lists the rules hand them, turn in the
// classic wheel's varied way while the rule lets them (`CanRote`) and the game is not
// paused, and react to bullets that hit the wheel itself. They do not bounce when a
// bottle is hit elsewhere. The bottles are the wheel's children.
class BaseRouttle : public engine::Component, public WheelSpin, public WheelHits {
public:
    engine::Ref<BaseUI> UI;          // not read by the wheel
    engine::Ref<BaseRule> gameRule;  // not read by the wheel
    float radius = 2;                // bottles' distance from the centre; the collider's radius
    float angularVelocity = 15;      // not read
    float Slowchang = 0.5f;          // the freeze prop's factor
    bool CanRote = false;
    std::shared_ptr<const DateManager> date;  // not read by the wheel
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::CircleCollider2D> collider;

    ~BaseRouttle() override = default;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& hit) override;

    // Random-slot layout of one group ("kind,count;kind,count"); the number placed.
    // A broken group places nothing; an unknown kind or a thirteenth bottle is skipped.
    // Either throws engine::DataError once the rest is placed: the caller names the row.
    int SetNormalBottles(const std::string& targetJson);
    int SetNormalBottles(const std::string& targetJson, int order);
    // Even layout, one entry a position: "field,kind" (the field is not read), kind 0 empty.
    // Throws engine::DataError as above; a broken entry places nothing.
    void SetChoseHitBottles(const std::vector<std::string>& bottles);
    void SetChoseHitBottles(const std::vector<std::string>& bottles, int order);
    // The same from kinds already read from a cell.
    void SetChoseHitBottles(const std::vector<int>& kinds, std::optional<int> order = std::nullopt);

    // Throws engine::DataError on a broken group or a repeated kind.
    static TargetGroup TargesList(const std::string& targetgroup);
    static std::vector<int> GetIndexRandomNum(int minValue, int maxValue);
    // A new bottle of this family's kind (1 to 8), or null for any other kind.
    static engine::GameObject* SwitchBottle(int type);
    static const char* BottlePath(int type);

    void bounce();
    // Bullets pass through the wheel (still reported) while set.
    void SetColliderTrigger(bool trigger);
    // Bottles still on the wheel (those destroyed this frame no longer count).
    int BottleCount() const;
    // Empties the wheel at once.
    void ClearBottles();

    // The wheel's normal or frozen picture.
    virtual void ShowPicture(bool frozen) = 0;

protected:
    BaseRouttle() = default;
    BaseRouttle(const BaseRouttle&) = default;

private:
    int LaySlots(const std::string& targetJson, std::optional<int> order);
    // Places every spot it can; throws for the kinds that are not bottles.
    int Place(const std::vector<WheelLayout::Spot>& spots, std::optional<int> order);
};

}  // namespace zantrope
