/*
 * Works out the angles at which bottles sit on a wheel and attaches them there. RandomSlots draws
 * on SlotPermutation, while Even and Positions depend on their input alone; all three return kinds
 * with angles and touch no scene object. Put turns such an angle into a place under the wheel.
 */
#include "game/arena/WheelLayout.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace zantrope::WheelLayout {
namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
}

// A drawn entry is overwritten by the one at `last`, and the range shrinks. For the values 0, 1,
// 2, drawing index 0 gives 0 and leaves 2, 1; the next index can only be 0, giving 2, then 1. With
// maxValue not above minValue the result is empty.
std::vector<int> SlotPermutation(int minValue, int maxValue) {
    const int n = std::abs(maxValue - minValue);
    std::vector<int> source;
    source.reserve(static_cast<size_t>(n));
    for (int v = minValue; v < maxValue; ++v) source.push_back(v);
    // The engine's one random source stands in for a clock-seeded generator, so seeded runs repeat.
    std::vector<int> result(source.size());
    int last = n - 1;
    for (int i = 0; i < n && i < static_cast<int>(source.size()); ++i) {
        // [0, last): the entry at `last` is only taken once it is the only one left.
        const int r = engine::Random::Range(0, last);
        result[static_cast<size_t>(i)] = source[static_cast<size_t>(r)];
        source[static_cast<size_t>(r)] = source[static_cast<size_t>(std::max(last, 0))];
        last -= 1;
    }
    return result;
}

SlotPlan RandomSlots(const TargetGroup& group, float step) {
    const std::vector<int> slots = SlotPermutation(0, Slots);
    SlotPlan plan;
    size_t k = 0;
    for (const auto& [kind, count] : group.pairs) {
        for (int i = 0; i < count; ++i, ++k) {
            // k runs on across the pairs, so 14 bottles give 12 spots and an overrun of 2.
            if (k >= slots.size())
                plan.overrun += 1;
            else
                plan.spots.push_back({kind, step * static_cast<float>(slots[k])});
        }
    }
    return plan;
}

// n is a divisor and must not be 0. With n = 4 the angles are 0, 90, 180, 270, and a fifth bottle
// at 360 lands on the first.
std::vector<Spot> Even(const TargetGroup& group, int n) {
    std::vector<Spot> spots;
    int k = 0;
    for (const auto& [kind, count] : group.pairs)
        for (int i = 0; i < count; ++i, ++k)
            spots.push_back({kind, 360.0f / static_cast<float>(n) * static_cast<float>(k)});
    return spots;
}

std::vector<Spot> Positions(const std::vector<int>& kinds) {
    std::vector<Spot> spots;
    // Empty positions count towards the step: {2, 0, 1} gives kind 2 at 0 and kind 1 at 240.
    const float step = kinds.empty() ? 0 : 360.0f / static_cast<float>(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] != 0) spots.push_back({kinds[i], step * static_cast<float>(i)});
    return spots;
}

void Put(engine::GameObject& bottle, engine::GameObject& wheel, float angle, float radius,
         std::optional<int> order) {
    engine::Transform& t = bottle.transform();
    t.SetParent(&wheel.transform(), false);
    const float a = angle * DegToRad;
    // The minus makes angles run counter-clockwise: radius 2 at 90 degrees is (-2, 0), left of the
    // centre.
    t.localPosition = engine::Vec3(-radius * std::sin(a), radius * std::cos(a), 0);
    t.localRotation = angle;
    if (order)
        if (auto* renderer = bottle.GetComponent<engine::SpriteRenderer>()) renderer->sortingOrder = *order;
}

}  // namespace zantrope::WheelLayout
