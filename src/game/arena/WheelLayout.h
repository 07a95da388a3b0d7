#pragma once

#include "game/arena/TargetCell.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
}

namespace zantrope {

// Where bottles go around a wheel, and putting one there. Angles are degrees about z,
// 0 at the top, counter-clockwise.
namespace WheelLayout {

// A wheel has twelve slots whatever its size.
constexpr int Slots = 12;

struct Spot {
    int kind = 0;
    float angle = 0;
    bool operator==(const Spot&) const = default;
};

// A random permutation of minValue .. maxValue-1. The draw never takes the last entry
// left while two or more remain; seeded runs and saved layouts repeat through it.
std::vector<int> SlotPermutation(int minValue, int maxValue);

// Every bottle of the group on its own slot of one fresh permutation, `step` degrees a
// slot. Bottles past the twelfth have no slot: they are only counted in `overrun`.
struct SlotPlan {
    std::vector<Spot> spots;
    int overrun = 0;
};
SlotPlan RandomSlots(const TargetGroup& group, float step);

// The group's bottles in written order, 360/n degrees apart.
std::vector<Spot> Even(const TargetGroup& group, int n);

// One kind a position, 360/size degrees apart; kind 0 leaves its position empty.
std::vector<Spot> Positions(const std::vector<int>& kinds);

// Makes the bottle a child of the wheel, `radius` out at `angle`, facing outwards;
// `order` is the drawing order of its picture when given.
void Put(engine::GameObject& bottle, engine::GameObject& wheel, float angle, float radius,
         std::optional<int> order = std::nullopt);

}  // namespace WheelLayout
}  // namespace zantrope
