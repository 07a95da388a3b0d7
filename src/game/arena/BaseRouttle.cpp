/*
 * Fills a challenge wheel with bottles from a random-slot or an even layout, turns it while
 * `CanRote` is set, and hands bullet contacts to its inherited hit handling. Both layouts set the
 * wheel's rotation back to 0, turn their input into spots and meet in Place, which makes the
 * bottles through SwitchBottle and hangs them on the wheel at `radius`. Bad input surfaces as
 * engine::DataError. A layout adds to the children already there, so a fresh wheel needs
 * ClearBottles first.
 */
#include "game/arena/BaseRouttle.h"

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/BottleKinds.h"
#include "game/arena/CellText.h"

#include <fmt/format.h>

namespace zantrope {

void BaseRouttle::Awake() {
    // A collider set beforehand is kept. The radius is copied here once: a later change to
    // `radius` moves newly placed bottles but not the collider's edge.
    if (!collider) collider = GetComponent<engine::CircleCollider2D>();
    if (collider) collider->radius = radius;
}

void BaseRouttle::Update() {
    // Step is not called on a stopped wheel either, so the spin is not advanced by the time it
    // stands still.
    if (!CanRote) return;
    transform().localRotation += Step(engine::Time::deltaTime);
}

void BaseRouttle::OnCollisionEnter2D(const engine::Collision2D& hit) {
    OnBullet(transform(), hit);
}

void BaseRouttle::bounce() {
    Bounce(transform());
}

// ---- layouts ----

TargetGroup BaseRouttle::TargesList(const std::string& targetgroup) {
    return ParseTargetGroup(targetgroup);
}

std::vector<int> BaseRouttle::GetIndexRandomNum(int minValue, int maxValue) {
    return WheelLayout::SlotPermutation(minValue, maxValue);
}

const char* BaseRouttle::BottlePath(int type) {
    // This family has its own table: kind 6 gives Bottle6 here, where the classic table gives
    // Bottle5.
    const BottleKind* kind = ChallengeKind(type);
    return kind ? kind->templatePath : nullptr;
}

engine::GameObject* BaseRouttle::SwitchBottle(int type) {
    const char* path = BottlePath(type);
    if (!path) return nullptr;
    const engine::GameObject* prototype = engine::Resources::Load(path);
    return prototype ? engine::Instantiate(prototype) : nullptr;
}

// Collects the kinds that gave no bottle and throws only after the loop, so one bad kind does not
// cost the others their place. For kinds 3, 9, 5 it places two bottles and then throws naming 9;
// the count is returned only when nothing was refused.
int BaseRouttle::Place(const std::vector<WheelLayout::Spot>& spots, std::optional<int> order) {
    int placed = 0;
    std::vector<int> refused;
    for (const WheelLayout::Spot& spot : spots) {
        engine::GameObject* bottle = SwitchBottle(spot.kind);
        if (!bottle) {
            refused.push_back(spot.kind);
            continue;
        }
        WheelLayout::Put(*bottle, gameObject(), spot.angle, radius, order);
        ++placed;
    }
    if (!refused.empty())
        throw engine::DataError(fmt::format("kind {} is not a bottle of this wheel (1 to 8) or did not load",
                                            fmt::join(refused, ", ")));
    return placed;
}

int BaseRouttle::LaySlots(const std::string& targetJson, std::optional<int> order) {
    // Spot angles are relative to the wheel, so it is squared up before the bottles go on. This
    // comes before parsing, so a broken group still leaves the wheel at 0.
    transform().localRotation = 0;
    const TargetGroup group = TargesList(targetJson);
    const WheelLayout::SlotPlan plan = WheelLayout::RandomSlots(group, 360.0f / WheelLayout::Slots);
    // A thirteenth bottle would have no slot: the twelve that fit are placed, the rest reported.
    const int placed = Place(plan.spots, order);
    // Reached only if Place refused no kind, since its throw comes first; one call reports one of
    // the two problems.
    if (plan.overrun > 0)
        throw engine::DataError(fmt::format("{} bottles, and a wheel has {} places; {} left out",
                                            group.Total(), WheelLayout::Slots, plan.overrun));
    return placed;
}

int BaseRouttle::SetNormalBottles(const std::string& targetJson) {
    return LaySlots(targetJson, std::nullopt);
}

int BaseRouttle::SetNormalBottles(const std::string& targetJson, int order) {
    return LaySlots(targetJson, order);
}

void BaseRouttle::SetChoseHitBottles(const std::vector<int>& kinds, std::optional<int> order) {
    transform().localRotation = 0;
    // Place knows no empty position: kind 0 has no table row and would be refused, so Positions
    // has to leave it out of the spots.
    Place(WheelLayout::Positions(kinds), order);
}

namespace {

// "field,kind": only the kind after the first comma is read.
std::vector<int> EntryKinds(const std::vector<std::string>& bottles) {
    // All entries are read before the caller places any, which is why one broken entry leaves the
    // wheel without new bottles. For "3,5" the comma is at index 1 and the text from index 2 gives
    // kind 5. Messages count entries from 1.
    std::vector<int> kinds;
    for (size_t i = 0; i < bottles.size(); ++i) {
        const std::string& entry = bottles[i];
        const size_t comma = entry.find(',');
        if (comma == std::string::npos)
            throw engine::DataError(
                fmt::format("entry {} {} is not \"field,kind\"", i + 1, CellText::Quote(entry)));
        kinds.push_back(CellText::ParseInt(std::string_view(entry).substr(comma + 1), "the kind"));
    }
    return kinds;
}

}  // namespace

void BaseRouttle::SetChoseHitBottles(const std::vector<std::string>& bottles) {
    transform().localRotation = 0;
    SetChoseHitBottles(EntryKinds(bottles), std::nullopt);
}

void BaseRouttle::SetChoseHitBottles(const std::vector<std::string>& bottles, int order) {
    transform().localRotation = 0;
    SetChoseHitBottles(EntryKinds(bottles), std::optional<int>(order));
}

// ---- the scene ----

void BaseRouttle::SetColliderTrigger(bool trigger) {
    // Repeats Awake's lookup so that the call also works before Awake has run.
    if (!collider) collider = GetComponent<engine::CircleCollider2D>();
    if (collider) collider->isTrigger = trigger;
}

int BaseRouttle::BottleCount() const {
    int n = 0;
    // Destroyed children can still be listed for the rest of the frame, so they are skipped by
    // their mark; the count is right straight after ClearBottles.
    for (auto& child : gameObject().Children())
        if (!child->IsDestroying()) ++n;
    return n;
}

void BaseRouttle::ClearBottles() {
    for (auto& child : gameObject().Children()) engine::Destroy(child.get());
}

ZAN_REGISTER_COMPONENT(BaseRouttle) {
    // UI and gameRule are left to the rule: the wheel never reads them.
    type.Field("radius", &BaseRouttle::radius)
        .Field("angularVelocity", &BaseRouttle::angularVelocity)
        .Field("minRotationSpeed", &BaseRouttle::minRotationSpeed)
        .Field("maxRotationSpeed", &BaseRouttle::maxRotationSpeed)
        .Field("minRotationTime", &BaseRouttle::minRotationTime)
        .Field("maxRotationTime", &BaseRouttle::maxRotationTime)
        .Field("maxAcceleration", &BaseRouttle::maxAcceleration)
        .Field("speedchang", &BaseRouttle::speedchang)
        .Field("Slowchang", &BaseRouttle::Slowchang)
        .Field("CanRote", &BaseRouttle::CanRote)
        .Field("sprite", &BaseRouttle::sprite)
        .Field("collider", &BaseRouttle::collider)
        .Field("light", &BaseRouttle::light)
        .Field("sparkPrefab", &BaseRouttle::sparkPrefab)
        .Method("bounce", &BaseRouttle::bounce)
        .Method("SetColliderTrigger", &BaseRouttle::SetColliderTrigger)
        .Method("ClearBottles", &BaseRouttle::ClearBottles);
}

}  // namespace zantrope
