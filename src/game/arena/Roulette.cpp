// The classic wheel. In this file, in order:
//   life cycle        Awake, Start, the scene links, OnDestroy
//   layouts           bottles from the level table: random slots, even spacing, normal, boss, crazy
//   special levels    throw, double-gun and the level's type and speed; InitGameStart
//   turning, hits     Update, the bounce on every hit
//   counting and clearing, sliding, props (speed up, slow down)
//   design aids       the layout markers drawn in a developer scene
#include "game/arena/Roulette.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/arena/BonusLevelCells.h"
#include "game/arena/BottleKinds.h"
#include "game/arena/BowiControl.h"
#include "game/arena/CellText.h"
#include "game/arena/DoubleGunTarget.h"
#include "game/arena/EdgeThrow.h"
#include "game/arena/WheelLayout.h"
#include "game/shooting/PlayController.h"
#include "game/shooting/ShotRule.h"
#include "game/state/DateManager.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"
#include "game/state/Names.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace zantrope {
namespace {

// Transforms hold degrees, while std::sin and std::cos take radians.
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;

// Kinds 1 to 5 carry a crazy wheel's spacing; 6 and 7 ride along.
int CrazyCount(const TargetGroup& group, size_t index) {
    int n = 0;
    for (int kind = 1; kind <= 5; ++kind) {
        // A kind must be present even when its count is 0. Counts of 3, 2, 0, 0 and 1 give 6, but
        // leaving out kind 3 altogether stops the layout.
        if (!group.Has(kind)) throw engine::DataError(fmt::format("group {} has no kind {}", index, kind));
        n += group.CountOf(kind);
    }
    return n;
}

// A cell with too few groups becomes a DataError that the layout methods catch and log. The result
// refers into the vector, so callers keep the vector in a local for as long as they use the group.
const TargetGroup& GroupAt(const std::vector<TargetGroup>& groups, size_t index) {
    if (index >= groups.size())
        throw engine::DataError(fmt::format("no group {} (the cell has {})", index, groups.size()));
    return groups[index];
}

void ResetRotation(engine::GameObject& go) {
    go.transform().localRotation = 0;
}

}  // namespace

void Roulette::Awake() {
    // The collider takes its size from the same radius at which the big wheel's bottles are
    // placed, so rim and bottles stay together.
    if (auto* circle = GetComponent<engine::CircleCollider2D>()) circle->radius = radius;
    GameEvents::Subscribe<Events::HitTargetEvent>(this, &Roulette::targetHit);
    if (engine::GameObject* markers = engine::GameObject::Find(ObjectNames::ControlPartent)) markers->SetActive(false);
}

void Roulette::Start() {
    Link();
}

// Fills in only what is still empty, so it can be called again at any time. The methods that need
// the tables or the small wheel call it themselves and do not depend on Start having run.
void Roulette::Link() {
    if (!date) {
        if (GameInstance::instance && GameInstance::instance->date)
            date = GameInstance::instance->date;
        else
            date = DateManager::Load();
    }
    if (!smallRou && RouletteSmall) smallRou = RouletteSmall->GetComponent<Roulette>();
}

// Throws instead of returning null, so callers inside a try block need no check of their own. The
// pointer is borrowed from date and must not be deleted.
const DateManager* Roulette::Tables() {
    Link();
    if (!date) throw engine::DataError("the tables are not loaded");
    return date.get();
}

void Roulette::OnDestroy() {
    GameEvents::Unsubscribe<Events::HitTargetEvent>(this, &Roulette::targetHit);
    // The slot drawing is a separate object and not a child, so it would outlive the wheel if it
    // were not destroyed here.
    if (slotDrawing) engine::Destroy(slotDrawing.Get());
}

// ---- layouts ----

std::vector<TargetGroup> Roulette::TargesList(const std::string& targetJson) {
    return ParseTargetCell(targetJson).groups;
}

std::vector<int> Roulette::GetIndexRandomNum(int minValue, int maxValue) {
    return WheelLayout::SlotPermutation(minValue, maxValue);
}

// Null means that the kind is unknown. PlaceBottle relies on this to tell a bad number in the
// table from a template that failed to load.
const char* Roulette::BottlePath(int type) {
    const BottleKind* kind = ClassicKind(type);
    return kind ? kind->templatePath : nullptr;
}

engine::GameObject* Roulette::SwitchBottle(int type) {
    const char* path = BottlePath(type);
    if (!path) return nullptr;
    return engine::Instantiate(engine::Resources::Load(path));
}

engine::GameObject* Roulette::PlaceBottle(Roulette& wheel, int kind, float angle, float r, bool small) {
    engine::GameObject* bottle = SwitchBottle(kind);
    if (!bottle) {
        // SwitchBottle returns null in both cases, so the path is asked for again to choose the
        // message.
        if (!BottlePath(kind)) throw engine::DataError(fmt::format("kind {} is not a bottle (1 to 7)", kind));
        throw engine::DataError(fmt::format("the template of kind {} did not load", kind));
    }
    WheelLayout::Put(*bottle, wheel.gameObject(), angle, r, small ? std::optional<int>(2) : std::nullopt);
    return bottle;
}

void Roulette::RandomSlotLayout(Roulette& wheel, const TargetGroup& group, float r, bool small) {
    ResetRotation(wheel.gameObject());
    // SpaceCount is read from the wheel that runs the layout, even when the bottles go on the
    // small one. A SpaceCount of 12 gives steps of 30 degrees.
    const WheelLayout::SlotPlan plan = WheelLayout::RandomSlots(group, 360.0f / static_cast<float>(SpaceCount));
    for (const WheelLayout::Spot& spot : plan.spots) PlaceBottle(wheel, spot.kind, spot.angle, r, small);
    // The bottles that fit are already on the wheel when this throws, so an overfull group gives a
    // filled wheel and a logged error. If it was the big wheel, the small one is then left without
    // bottles.
    if (plan.overrun > 0)
        throw engine::DataError(fmt::format("more than {} bottles on one wheel", WheelLayout::Slots));
}

// Reads the spacing count from CrazyBottleNum, so the caller must set that for this very group
// just before the call.
void Roulette::EvenLayout(Roulette& wheel, const TargetGroup& group, float r, bool small) {
    for (const WheelLayout::Spot& spot : WheelLayout::Even(group, CrazyBottleNum))
        PlaceBottle(wheel, spot.kind, spot.angle, r, small);
}

// The target cell of a stage row holds the groups for both uses: 0 and 2 are the big and small
// wheel of a normal level, 1 and 3 those of a boss level. Errors are caught here, and whatever was
// placed before one stays on the wheel.
void Roulette::NormalOrBoss(int level, size_t bigGroup, size_t smallGroup, bool moveSmall) {
    const char* kindName = moveSmall ? "normal" : "boss";
    try {
        const DateManager* tables = Tables();
        if (level < 0 || static_cast<size_t>(level) >= tables->stagetables.size())
            throw engine::DataError("no such row");
        const Stagetable& row = tables->stagetables[static_cast<size_t>(level)];
        ResetRotation(gameObject());
        const std::vector<TargetGroup> groups = TargesList(row.target);
        // The small wheel is hidden first and shown again by SmallForLayout, so a level that uses
        // one wheel does not keep the small one from the level before.
        if (RouletteSmall) RouletteSmall->SetActive(false);
        RandomSlotLayout(*this, GroupAt(groups, bigGroup), radius, false);
        if (row.position == 2) {
            Roulette& smallWheel = SmallForLayout();
            ResetRotation(smallWheel.gameObject());
            RandomSlotLayout(smallWheel, GroupAt(groups, smallGroup), smallradius, true);
        }
        // This also runs when the small wheel stays hidden, so it is centred on the big one
        // whenever it is next shown.
        if (moveSmall && RouletteSmall) RouletteSmall->transform().SetPosition(transform().Position());
    } catch (const engine::DataError& e) {
        // Rows count from 0 and the levels in the message from 1, so row 4 is reported as level 5.
        engine::Log::Error("{}: Stagetable row {} (the {} level {}), target: {}; the layout stops here",
                           DateManager::ResourcePath, level, kindName, level + 1, e.what());
    }
}

void Roulette::InitNormolLevel(int level) {
    NormalOrBoss(level, 0, 2, true);
}

void Roulette::InitBossLevel(int level) {
    NormalOrBoss(level, 1, 3, false);
}

void Roulette::InitCrazyLevel(int level) {
    try {
        const DateManager* tables = Tables();
        if (level < 0 || static_cast<size_t>(level) >= tables->specialstables.size())
            throw engine::DataError("no such row");
        const Specialstagetable& row = tables->specialstables[static_cast<size_t>(level)];
        const std::vector<TargetGroup> groups = TargesList(row.target);
        const TargetGroup& big = GroupAt(groups, 0);
        CrazyBottleNum = CrazyCount(big, 0);
        // The spacing comes from the count of kinds 1 to 5. A group with two bottles of kind 6 and
        // zeros for the rest has a total of 2 but nothing to space them by, so it is refused. A
        // group that is empty altogether passes and places nothing.
        if (CrazyBottleNum <= 0 && big.Total() > 0)
            throw engine::DataError("group 0 spaces its bottles by kinds 1 to 5, and they count 0");
        ResetRotation(gameObject());
        EvenLayout(*this, big, radius, false);
        if (row.position == 2) {
            Roulette& smallWheel = SmallForLayout();
            const TargetGroup& small = GroupAt(groups, 1);
            // The one member serves both wheels in turn. The big wheel has to be laid out before
            // its count is overwritten here.
            CrazyBottleNum = CrazyCount(small, 1);
            if (CrazyBottleNum <= 0 && small.Total() > 0)
                throw engine::DataError("group 1 spaces its bottles by kinds 1 to 5, and they count 0");
            ResetRotation(smallWheel.gameObject());
            EvenLayout(smallWheel, small, smallradius, true);
        }
    } catch (const engine::DataError& e) {
        engine::Log::Error(
            "{}: Specialstagetable row {} (the crazy level), target: {}; the layout stops here",
            DateManager::ResourcePath, level, e.what());
    }
}

// ---- special levels ----

void Roulette::initSpactiLevel(int level) {
    CleanAllChild();
    // Both wheels count as started before the table is read, so a missing row gives a running
    // level without bottles, not a stopped one.
    GameIsStart = true;
    if (smallRou) smallRou->GameIsStart = true;
    const DateManager* tables = nullptr;
    try {
        tables = Tables();
    } catch (const engine::DataError& e) {
        engine::Log::Error("{}: {}; special level {} stays empty", DateManager::ResourcePath, e.what(),
                           level);
        return;
    }
    if (level < 0 || static_cast<size_t>(level) >= tables->specialstables.size()) {
        engine::Log::Error("{}: Specialstagetable has no row {}; the special level stays empty",
                           DateManager::ResourcePath, level);
        return;
    }
    const int kind = tables->specialstables[static_cast<size_t>(level)].type;
    initSpeed(level);
    // These numbers differ from those of initLevelType: here 0 is the throw level and 1 the crazy
    // one, there they are 3 and 2. Any other value lays out nothing.
    switch (kind) {
        case 0:
            InitHappyLevel(level);
            break;
        case 1:
            InitCrazyLevel(level);
            break;
        case 2:
            InitDoubleGunLevel(level);
            break;
        default:
            break;
    }
}

// The object itself stays active because it is the parent of the thrown bottles and targets and
// runs the delayed call. InitGameStart turns collider and picture back on.
void Roulette::HideForSpecialLevel() {
    SetCollider(false);
    if (sprite) sprite->SetEnabled(false);
}

void Roulette::InitHappyLevel(int level) {
    // From here on Update no longer turns the wheel, and TargetCount stops counting children.
    HappyLevel = true;
    try {
        const DateManager* tables = Tables();
        if (level < 0 || static_cast<size_t>(level) >= tables->specialstables.size())
            throw engine::DataError("no such row");
        const std::vector<TargetGroup> groups =
            TargesList(tables->specialstables[static_cast<size_t>(level)].target);
        const TargetGroup& group = GroupAt(groups, 0);
        if (!group.Has(1)) throw engine::DataError("group 0 has no kind 1, the bottles to throw");
        // The extra one stands for the final piece. A count of 5 gives 6: ThrowBottle sends
        // bottles while bottleNum is 0 to 4, the final piece at 5, and nothing at 6.
        CrazyBottleNum = group.CountOf(1) + 1;
    } catch (const engine::DataError& e) {
        CrazyBottleNum = 0;
        engine::Log::Error("{}: Specialstagetable row {} (the throw level), target: {}; nothing is thrown",
                           DateManager::ResourcePath, level, e.what());
        return;
    }
    HideForSpecialLevel();
    // The counter must be back at 0 before the first throw. Each ThrowBottle call sends at most
    // one piece, so the rest need further calls.
    bottleNum = 0;
    ThrowBottle();
}

const Specialstagetable* Roulette::CurrentSpecialRow(const char* use, int& index) {
    const int level = GameInstance::instance ? GameInstance::instance->Level : 0;
    // Whole-number division gives five levels in a row the same table row: levels 0 to 4 use row
    // 0, 5 to 9 row 1, and 14 uses row 2. The index is set before anything can fail, because
    // callers put it in their own messages.
    index = level / 5;
    try {
        const DateManager* tables = Tables();
        if (index < 0 || static_cast<size_t>(index) >= tables->specialstables.size())
            throw engine::DataError("no such row");
        return &tables->specialstables[static_cast<size_t>(index)];
    } catch (const engine::DataError& e) {
        engine::Log::Error("{}: Specialstagetable row {} (level {} / 5): {}; {}", DateManager::ResourcePath,
                           index, level, e.what(), use);
        // The error is already logged with the caller's own wording of the consequence, so callers
        // just return on null.
        return nullptr;
    }
}

void Roulette::ThrowBottle() {
    // With CrazyBottleNum 4, the calls at bottleNum 0, 1 and 2 throw bottles and the call at 3
    // sends the final piece. A call that fails returns without raising bottleNum, so the next call
    // tries the same bottle again.
    if (bottleNum < CrazyBottleNum - 1) {
        int index = 0;
        const Specialstagetable* row = CurrentSpecialRow("the bottle is not thrown", index);
        if (!row) return;
        PowerCell power;
        try {
            power = ParsePowerCell(row->power);
        } catch (const engine::DataError& e) {
            engine::Log::Error("{}: Specialstagetable row {}, power {}: {}; the bottle is not thrown",
                               DateManager::ResourcePath, index, CellText::Quote(row->power), e.what());
            return;
        }
        const engine::GameObject* prototype = engine::Resources::Load(ThrownBottlePath);
        if (!prototype) {
            engine::Log::Error("{} did not load; the bottle is not thrown", ThrownBottlePath);
            return;
        }
        // The draws keep their order: side, the push across, the push up, the tilt.
        const int side = engine::Random::Range(0, 2);
        engine::GameObject* bottle = engine::Instantiate(prototype, &gameObject());
        // A waiting place at the left edge while the bottle wakes up; LaunchFromEdge sets the real
        // starting point for either side.
        bottle->transform().localPosition = {-ThrowFromX, 0, 0};
        bottle->SetActive(true);
        // Drawn after the bottle is activated, since waking it may use random numbers too. Moving
        // these lines up would change which numbers each throw gets.
        const float fx = engine::Random::Range(power.xMin, power.xMax);
        const float fy = engine::Random::Range(power.yMin, power.yMax);
        const float tilt = static_cast<float>(engine::Random::Range(30, 90));
        LaunchFromEdge(*bottle, side, tilt, fx, fy, ThrowFromX, ThrownSpin);
        bottleNum += 1;
    } else if (bottleNum == CrazyBottleNum - 1) {
        const engine::GameObject* prototype = engine::Resources::Load(BowiPath);
        if (!prototype) {
            engine::Log::Error("{} did not load; the throw level has no final piece", BowiPath);
            return;
        }
        // The final piece gets no parent, so CleanAllChild does not reach it and it is held
        // through Bowi instead.
        Bowi = engine::Instantiate(prototype);
        // Raised before the listeners are told, so a listener that calls ThrowBottle again finds
        // the level finished and makes no second final piece.
        bottleNum += 1;
        beforeBowi.Invoke();
    }
}

void Roulette::BowiBreak() {
    if (engine::GameObject* piece = Bowi.Get())
        if (!piece->IsDestroying())
            if (auto* control = piece->GetComponent<BowiControl>()) control->StopDown();
}

// Looks the rule up by name on first use and keeps it. While there is none, each call searches
// again and returns null, so callers must check the result.
ShotRule* Roulette::Rule() {
    if (!gameRule)
        if (engine::GameObject* go = engine::GameObject::Find(ObjectNames::GameRule))
            gameRule = go->GetComponent<ShotRule>();
    return gameRule.Get();
}

PlayController* Roulette::Controller() {
    if (!controller)
        if (engine::GameObject* go = engine::GameObject::Find(ObjectNames::PlayController))
            controller = go->GetComponent<PlayController>();
    return controller.Get();
}

void Roulette::InitDoubleGunLevel(int /*level*/) {
    HappyLevel = true;
    // This flag makes TargetCount answer -1, since targets come one after another and there is no
    // number of bottles to report.
    if (GameInstance::instance) GameInstance::instance->isDoubleGunGame = true;
    if (ShotRule* rule = Rule()) rule->InitDoubleGun();
    HideForSpecialLevel();
    bottleNum = -1;
    SetDoubleGunTag();
}

void Roulette::SetDoubleGunTag() {
    Invoke("DoubleGunTag", DoubleGunTagDelay);
}

void Roulette::DoubleGunTag() {
    // Without a rule (a developer scene) nothing ends the level.
    if (ShotRule* rule = Rule(); rule && !rule->IsGameing()) return;
    int index = 0;
    const Specialstagetable* row = CurrentSpecialRow("no target comes", index);
    if (!row) return;
    int kind = 0;
    try {
        // Called for its check alone, with the result left unused. It throws on a bad cell before
        // ItemPostion has moved nextIndex on, so a failed call does not skip a position.
        ParseHittedItemCount(row->hittedItem);
        kind = ItemPostion(row->hittedItem);
    } catch (const engine::DataError& e) {
        engine::Log::Error("{}: Specialstagetable row {}, hittedItem {}: {}; no target comes",
                           DateManager::ResourcePath, index, CellText::Quote(row->hittedItem), e.what());
        return;
    }
    const engine::GameObject* prototype = SwitchDoubleTag(kind);
    if (!prototype) {
        engine::Log::Error("the double-gun target of kind {} ({}) did not load; no target comes", kind,
                           DoubleTagPath(kind) ? DoubleTagPath(kind) : "no template");
        return;
    }
    engine::GameObject* target = engine::Instantiate(prototype, &gameObject());
    target->transform().SetPosition({0, DoubleGunTagStartY, 0});
    // The controller gets the target while its life is still the template's; the row's values
    // follow below.
    if (PlayController* control = Controller()) control->SetDoubleGunTag(target);
    if (auto* piece = target->GetComponent<DoubleGunTarget>()) {
        // A coefficient of 0 gives a target that no hit can finish.
        const int hits = row->weaponCoefficient != 0 ? row->healthy / row->weaponCoefficient : 0;
        // Set before the target is activated, because its Start reports life and hitTimes. A
        // healthy of 100 with a coefficient of 30 gives 3 hits, the remainder being dropped.
        piece->life = hits;
        piece->hitTimes = hits;
        piece->hitLife = row->weaponCoefficient;
    }
    target->SetActive(true);
    target->transform().SetRotation(static_cast<float>(engine::Random::Range(30, 90)));
    if (auto* body = target->GetComponent<engine::Rigidbody2D>())
        body->SetAngularVelocity(static_cast<float>(engine::Random::Range(-300, 300)));
}

// Returns a running position in the comma-separated cell, not the text found there. Starting from
// 0, a cell of four pieces gives 1, 2, 3 and then 1 again. A single piece gives 1 each time. The
// position lives in nextIndex, so every call moves it on.
int Roulette::ItemPostion(const std::string& targetJson) {
    const int n = static_cast<int>(CellText::Split(targetJson, ',').size());
    if (nextIndex >= n - 1) nextIndex = 0;
    nextIndex += 1;
    return nextIndex;
}

const char* Roulette::DoubleTagPath(int item) {
    static constexpr const char* paths[] = {"Prefab/ThrowThing/Target",   "Prefab/ThrowThing/Target 1",
                                            "Prefab/ThrowThing/Target 2", "Prefab/ThrowThing/Target 3",
                                            "Prefab/ThrowThing/Target 4", "Prefab/ThrowThing/Target 5",
                                            "Prefab/ThrowThing/Target 6", "Prefab/ThrowThing/Target 7"};
    // Positions past the eighth path give null, which DoubleGunTag logs as having no template.
    if (item < 0 || item >= static_cast<int>(std::size(paths))) return nullptr;
    return paths[item];
}

const engine::GameObject* Roulette::SwitchDoubleTag(int item) {
    const char* path = DoubleTagPath(item);
    return path ? engine::Resources::Load(path) : nullptr;
}

void Roulette::initLevelType(int leveltype, int level) {
    switch (leveltype) {
        case 0:
            InitNormolLevel(level);
            break;
        case 1:
            InitBossLevel(level);
            break;
        case 2:
            InitCrazyLevel(level);
            break;
        case 3:
            InitHappyLevel(level);
            break;
        // InitGameStart passes -1 when it could not read the row, which ends here and leaves the
        // wheel empty.
        default:
            break;
    }
}

// Bullets then meet only the bottles and the small wheel.
Roulette& Roulette::SmallForLayout() {
    // Switched off before the check below, so the big wheel lets bullets through even when the
    // small one turns out to be missing.
    SetCollider(false);
    if (RouletteSmall) RouletteSmall->SetActive(true);
    Link();
    if (!smallRou) throw engine::DataError("the level uses the small wheel, and the scene has none");
    return *smallRou;
}

void Roulette::SetCollider(bool on) {
    if (auto* circle = GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(on);
}

void Roulette::initSpeed(int /*level*/) {
    // The big wheel gets just this value and keeps its current speed. The small one also starts
    // from rest with newly drawn speed and time, taken from the limits set on this wheel and not
    // from its own.
    thisRotationTime = 100;
    Link();
    if (Roulette* small = smallRou.Get()) {
        small->thisRotationTime = 100;
        small->rotationSpeed = 0;
        small->targetRotationSpeed = engine::Random::Range(minRotationSpeed, maxRotationSpeed);
        small->actualRotationTime = engine::Random::Range(minRotationTime, maxRotationTime);
    }
}

void Roulette::InitGameStart(int level) {
    CleanAllChild();
    // Stays -1 if the row cannot be read. The steps below still run, so the wheel appears and
    // starts, but without bottles.
    int kind = -1;
    try {
        const DateManager* tables = Tables();
        if (level < 0 || static_cast<size_t>(level) >= tables->stagetables.size())
            throw engine::DataError("no such row");
        kind = tables->stagetables[static_cast<size_t>(level)].type;
    } catch (const engine::DataError& e) {
        engine::Log::Error("{}: Stagetable row {}: {}; the wheel stays empty", DateManager::ResourcePath,
                           level, e.what());
    }
    // Must come before initLevelType, which may switch the collider off again for a small wheel or
    // a special level. In the other order those levels would have a solid big wheel.
    SetCollider(true);
    if (sprite) sprite->SetEnabled(true);
    MoveBackAnim();
    initSpeed(level);
    initLevelType(kind, level);
    GameIsStart = true;
    // The small wheel has an Update of its own that waits for its own flag.
    if (smallRou) smallRou->GameIsStart = true;
}

// ---- turning ----

float Roulette::Pace() {
    return GameOption::Relaxed() ? RelaxedPace : 1.0f;
}

void Roulette::Update() {
    // A throw or double-gun level hides the wheel, so there is nothing to turn.
    if (HappyLevel || !GameIsStart) return;
    engine::Transform& t = transform();
    if (!complexRotation) {
        // An angularVelocity of 90 over a frame of 0.02 seconds turns the wheel by 1.8 degrees at
        // normal pace.
        t.localRotation += angularVelocity * engine::Time::deltaTime * Pace();
        return;
    }
    // Step is given the frame time and returns the turn for this frame, so its result must not be
    // multiplied by the time again.
    t.localRotation += Step(engine::Time::deltaTime) * Pace();
}

// ---- hits ----

void Roulette::OnCollisionEnter2D(const engine::Collision2D& hit) {
    OnBullet(transform(), hit);
}

void Roulette::bounce() {
    Bounce(transform());
}

void Roulette::targetHit(const Events::Event&) {
    // Every wheel subscribes in its own Awake, so one hit event bounces the big and the small
    // wheel alike.
    bounce();
}

// ---- counting and clearing ----

int Roulette::TargetCount() const {
    if (HappyLevel) {
        if (GameInstance::instance && GameInstance::instance->isDoubleGunGame) return -1;
        // In a throw level this is the full number planned, final piece included. It does not fall
        // as bottles are thrown or hit.
        return CrazyBottleNum;
    }
    // Bottles already on their way out (destroyed this frame) are not counted.
    auto live = [](const engine::GameObject& wheel) {
        int n = 0;
        for (auto& child : wheel.Children())
            if (!child->IsDestroying()) ++n;
        return n;
    };
    // Each child counts as one bottle, so nothing else may be parented to a wheel; it would be
    // counted here and removed by CleanAllChild.
    int n = live(gameObject());
    if (Roulette* small = smallRou.Get()) n += live(small->gameObject());
    return n;
}

void Roulette::CleanAllChild() {
    Link();
    auto clear = [](engine::GameObject& wheel) {
        // The children are marked and leave later, so new bottles can be placed in the same call
        // while the old ones are still in the list. TargetCount skips the marked ones for that
        // reason.
        for (auto& child : wheel.Children()) engine::Destroy(child.get());
    };
    clear(gameObject());
    if (Roulette* small = smallRou.Get()) clear(small->gameObject());
}

// ---- sliding ----

void Roulette::MoveToTopAnim() {
    Link();
    if (Roulette* small = smallRou.Get()) engine::Tweens::MoveY(small->transform(), ParkedHeight, 1);
    // The flag is set when the slide ends, not when it starts. MoveBackAnim does nothing before
    // that, so a caller has to let the second pass.
    engine::Tweens::MoveY(transform(), ParkedHeight, 1).OnComplete([this] { isMoveToTop = true; });
}

void Roulette::MoveBackAnim() {
    if (!isMoveToTop) return;
    Link();
    Roulette* small = smallRou.Get();
    if (small) {
        // The small wheel is put exactly on the big one first, so the two slide down as one.
        small->transform().SetPosition(transform().Position());
        engine::Tweens::MoveY(small->transform(), RestingHeight, 1);
    }
    // The small wheel may be destroyed during the slide, so the callback holds a Ref and asks it
    // again at the end.
    engine::Ref<Roulette> smallRef = small;
    engine::Tweens::MoveY(transform(), RestingHeight, 1).OnComplete([this, smallRef] {
        isMoveToTop = false;
        if (Roulette* s = smallRef.Get()) s->transform().SetPosition(transform().Position());
    });
}

// ---- props ----

void Roulette::PropFast() {
    Link();
    // The factor is set, not multiplied, so using the prop twice still gives 2.
    speedchang = 2;
    if (smallRou) smallRou->speedchang = 2;
}

void Roulette::PropSlow() {
    Link();
    speedchang = 0.5f;
    // The pictures change together with the speed, and ResetProp has to put both back.
    if (sprite) sprite->sprite = iceBigRou;
    if (smallRou) {
        smallRou->speedchang = 0.5f;
        if (smallRou->sprite) smallRou->sprite->sprite = iceSmallRou;
    }
    if (IceBgsprite) engine::Tweens::Fade(*IceBgsprite, 1, 0.5f);
}

// Ends either prop. After PropFast the pictures are already the normal ones and setting them again
// changes nothing.
void Roulette::ResetProp() {
    Link();
    if (sprite) sprite->sprite = normeBigRou;
    speedchang = 1;
    if (smallRou) {
        smallRou->speedchang = 1;
        if (smallRou->sprite) smallRou->sprite->sprite = normeSmallRou;
    }
    if (IceBgsprite) engine::Tweens::Fade(*IceBgsprite, 0, 0.5f);
}

// ---- design aids ----

void Roulette::MakeCircle(int Length) {
    // The wheel is emptied before the arguments are checked, so a Length of 0 simply clears it.
    // The markers go under the separate parent found below, not under the wheel.
    for (auto& child : gameObject().Children()) engine::Destroy(child.get());
    engine::GameObject* parent = engine::GameObject::Find(ObjectNames::ControlPartent);
    const engine::GameObject* prototype =
        BottleControl.Empty() ? nullptr : engine::Resources::Load(BottleControl.path);
    if (!prototype || Length <= 0) return;
    for (int i = 0; i < Length; ++i) {
        engine::GameObject* marker = engine::Instantiate(prototype, parent);
        const float angle = 360.0f / static_cast<float>(Length) * static_cast<float>(i);
        const float a = angle * DegToRad;
        // Angles run counterclockwise from the top, hence the minus on the sine. With Length 4 and
        // radius 2 the first marker is at (0, 2), and the second, at 90 degrees, is at (-2, 0).
        marker->transform().localPosition = engine::Vec3(-radius * std::sin(a), radius * std::cos(a), 0);
        marker->transform().localRotation = angle;
    }
}

void Roulette::Clean() {
    // Markers hide themselves while the scene runs, so hidden ones count too.
    std::vector<engine::GameObject*> markers;
    // A lambda cannot name itself, so it is handed to itself to walk down the tree. A marker's own
    // children are not searched, since they go with it.
    auto collect = [&markers](auto& self, engine::GameObject* o) -> void {
        if (o->CompareTag(Tags::BottleControl)) {
            markers.push_back(o);
            return;
        }
        for (auto& child : o->Children()) self(self, child.get());
    };
    engine::World::Current().ForEachRoot([&](engine::GameObject* root) { collect(collect, root); });
    // Destroyed after the walk is over, so the tree is not changed while it is being searched.
    for (engine::GameObject* marker : markers) engine::Destroy(marker);
}

void Roulette::AddTarget(int type) {
    if (type != 0) return;
    // The bottle becomes a child of the wheel but is given no slot or angle; it stays where its
    // template puts it.
    engine::Instantiate(engine::Resources::Load(BottlePath(1)), &gameObject());
}

void Roulette::LateUpdate() {
    // Drawn after Update has turned the wheel, so the spokes match this frame's angle. When
    // switched off, the drawing is hidden and kept for the next time.
    if (showSlots)
        DrawSlots();
    else if (slotDrawing)
        slotDrawing->SetActive(false);
}

// The rim and a spoke to each slot, drawn beside the wheel (never as its child: children are bottles).
void Roulette::DrawSlots() {
    if (!slotDrawing) {
        engine::GameObject* go = engine::GameObject::Create(gameObject().name + " slots");
        auto* line = go->AddComponent<engine::LineRenderer>();
        line->SetSortingLayer("Effects");
        line->width = 0.04f;
        line->color = engine::Color{1, 0.91f, 0.66f, 0.8f};
        slotDrawing = go;
    }
    slotDrawing->SetActive(true);
    auto* line = slotDrawing->GetComponent<engine::LineRenderer>();
    // Both wheels run this code, and the object's name decides which radius applies.
    const float r = gameObject().name == ObjectNames::RouletteSmall ? smallradius : radius;
    std::vector<engine::Vec3> points;
    // At least one slot, so a SpaceCount of 0 does not divide by zero below.
    const int slots = std::max(SpaceCount, 1);
    // One step more than there are slots, so the last point meets the first and the rim closes.
    // Twelve slots give 13 steps and 39 points.
    for (int i = 0; i <= slots; ++i) {
        const float a =
            (transform().Rotation() + 360.0f / static_cast<float>(slots) * static_cast<float>(i)) * DegToRad;
        const engine::Vec3 rim = transform().Position() + engine::Vec3(-r * std::sin(a), r * std::cos(a), 0);
        // The points form one unbroken line, so each spoke is drawn in to the centre and back out
        // before the line goes on to the next slot. The rim is therefore made of straight pieces.
        points.push_back(rim);
        points.push_back(transform().Position());
        points.push_back(rim);
    }
    line->positions = std::move(points);
}

// SetDoubleGunTag passes the name DoubleGunTag to Invoke as text, so renaming that method means
// changing the string there as well as here.
ZAN_REGISTER_COMPONENT(Roulette) {
    type.Field("radius", &Roulette::radius)
        .Field("smallradius", &Roulette::smallradius)
        .Field("HappyLevel", &Roulette::HappyLevel)
        .Field("targetPrefab", &Roulette::targetPrefab)
        .Field("BottleControl", &Roulette::BottleControl)
        .Field("RouletteSmall", &Roulette::RouletteSmall)
        .Field("complexRotation", &Roulette::complexRotation)
        .Field("angularVelocity", &Roulette::angularVelocity)
        .Field("minRotationSpeed", &Roulette::minRotationSpeed)
        .Field("maxRotationSpeed", &Roulette::maxRotationSpeed)
        .Field("minRotationTime", &Roulette::minRotationTime)
        .Field("maxRotationTime", &Roulette::maxRotationTime)
        .Field("maxAcceleration", &Roulette::maxAcceleration)
        .Field("SpaceCount", &Roulette::SpaceCount)
        .Field("sprite", &Roulette::sprite)
        .Field("IceBgsprite", &Roulette::IceBgsprite)
        .Field("speedchang", &Roulette::speedchang)
        .Field("light", &Roulette::light)
        .Field("normeBigRou", &Roulette::normeBigRou)
        .Field("normeSmallRou", &Roulette::normeSmallRou)
        .Field("iceBigRou", &Roulette::iceBigRou)
        .Field("iceSmallRou", &Roulette::iceSmallRou)
        .Field("sparkPrefab", &Roulette::sparkPrefab)
        .Field("m_type", &Roulette::m_type)
        .Field("Circleradius", &Roulette::Circleradius)
        .Field("showSlots", &Roulette::showSlots)
        .Field("controller", &Roulette::controller)
        .Field("gameRule", &Roulette::gameRule)
        .Method("InitGameStart", &Roulette::InitGameStart)
        .Method("CleanAllChild", &Roulette::CleanAllChild)
        .Method("MoveToTopAnim", &Roulette::MoveToTopAnim)
        .Method("MoveBackAnim", &Roulette::MoveBackAnim)
        .Method("PropFast", &Roulette::PropFast)
        .Method("PropSlow", &Roulette::PropSlow)
        .Method("ResetProp", &Roulette::ResetProp)
        .Method("bounce", &Roulette::bounce)
        .Method("MakeCircle", &Roulette::MakeCircle)
        .Method("Clean", &Roulette::Clean)
        .Method("AddTarget", &Roulette::AddTarget)
        .Method("initSpactiLevel", &Roulette::initSpactiLevel)
        .Method("InitHappyLevel", &Roulette::InitHappyLevel)
        .Method("InitDoubleGunLevel", &Roulette::InitDoubleGunLevel)
        .Method("ThrowBottle", &Roulette::ThrowBottle)
        .Method("SetDoubleGunTag", &Roulette::SetDoubleGunTag)
        .Method("DoubleGunTag", &Roulette::DoubleGunTag)
        .Method("BowiBreak", &Roulette::BowiBreak);
}

}  // namespace zantrope
