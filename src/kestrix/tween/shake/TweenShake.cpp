/*
 * Moves a transform back and forth around a centre by aiming at points on a circle or sphere whose
 * radius shrinks. The public factories all go through Make, which only fills in an Item; Start
 * then picks the centre and first point, settles the contest with a running shake, and hands
 * callbacks to the executor. From there Frame does the work: it steps towards the current point
 * and, on arrival, decays the radius and picks the next point. shakeItems links the parts, since
 * Start uses it to refuse or replace, the finish callback clears it, and Play watches it to notice
 * a takeover.
 */
#include "kestrix/tween/shake/TweenShake.h"

#include "kestrix/tools/Tools.h"
#include "kestrix/tween/Tween.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"

#include <cmath>
#include <stdexcept>

namespace Kestrix {

using engine::Vec3;

std::unordered_map<const engine::Transform*, TweenShake::ItemPtr> TweenShake::shakeItems;

namespace {

// Returns a unit vector. In 2D the z part is 0, so a 2D shake stays in the plane of its centre.
Vec3 RandomDirection(int dimension) {
    if (dimension == 2) {
        float a = engine::Random::Range(0.0f, 360.0f) * engine::kDegToRad;
        return {std::cos(a), std::sin(a), 0};
    }
    if (dimension == 3) {
        // A uniform z with a uniform angle spreads directions evenly over the sphere; two uniform
        // angles would crowd them at the poles. For z = 0.6 the ring radius r is 0.8. The max
        // keeps rounding from passing a negative number to sqrt.
        float z = engine::Random::Range(-1.0f, 1.0f);
        float a = engine::Random::Range(0.0f, 360.0f) * engine::kDegToRad;
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        return {r * std::cos(a), r * std::sin(a), z};
    }
    throw std::invalid_argument("Invalid dimension!");
}

// The registry key of the executor: one shake per transform.
AnyKey ShakeKey(const engine::Transform* t) {
    // Pairing the address with the tween type keeps this key distinct from one made for another
    // tween type on the same transform.
    return std::pair<const void*, int>(t, static_cast<int>(TweenType::Shake));
}

}  // namespace

TweenShake::ItemPtr TweenShake::Make(engine::Transform& t, Type type, int dimension, float radius,
                                     float factor01, float delay, float intensity, float spreadAngle,
                                     Space space, TimeMode timeMode, Action breakAction, bool replace,
                                     int priority, std::optional<Vec3> start) {
    // Checked here so that a bad dimension throws at creation, not later inside Start.
    if (dimension != 2 && dimension != 3) throw std::invalid_argument("Invalid dimension!");
    auto item = std::make_shared<Item>();
    // The item refers to the game object instead of keeping the Transform reference, so later
    // calls can test whether it still exists.
    item->transform.Reset(&t.gameObject());
    item->radius = radius;
    item->factor01 = factor01;
    item->delay = delay;
    item->intensity = intensity;
    item->spreadAngle = spreadAngle;
    item->space = space;
    item->timeMode = timeMode;
    item->dimension = dimension;
    item->priority = priority;
    item->breakAction = std::move(breakAction);
    item->startPosition = start;
    item->shakeType = type;
    item->replaceItem = replace;
    return item;
}

// The plain forms pass replace = false, so Start refuses them while another shake runs on the
// transform, whatever its priority.
#define KESTRIX_SHAKE(Name, type, dim)                                                                       \
    TweenShake::ItemPtr TweenShake::Name(engine::Transform& t, float radius, float factor01, float delay,    \
                                         float intensity, float spreadAngle, Space space, TimeMode timeMode, \
                                         Action breakAction) {                                               \
        return Make(t, type, dim, radius, factor01, delay, intensity, spreadAngle, space, timeMode,          \
                    std::move(breakAction), false, 0, std::nullopt);                                         \
    }
KESTRIX_SHAKE(Simple2D, Type::Simple, 2)
KESTRIX_SHAKE(Simple3D, Type::Simple, 3)
KESTRIX_SHAKE(Spring2D, Type::Spring, 2)
KESTRIX_SHAKE(Spring3D, Type::Spring, 3)
#undef KESTRIX_SHAKE

#define KESTRIX_SHAKE_REPLACE(Name, type, dim)                                                               \
    TweenShake::ItemPtr TweenShake::Name(engine::Transform& t, float radius, float factor01, float delay,    \
                                         float intensity, float spreadAngle, Space space, TimeMode timeMode, \
                                         Action breakAction, int priority, std::optional<Vec3> start) {      \
        return Make(t, type, dim, radius, factor01, delay, intensity, spreadAngle, space, timeMode,          \
                    std::move(breakAction), true, priority, start);                                          \
    }
KESTRIX_SHAKE_REPLACE(SimpleReplace2D, Type::Simple, 2)
KESTRIX_SHAKE_REPLACE(SimpleReplace3D, Type::Simple, 3)
KESTRIX_SHAKE_REPLACE(SpringReplace2D, Type::Spring, 2)
KESTRIX_SHAKE_REPLACE(SpringReplace3D, Type::Spring, 3)
#undef KESTRIX_SHAKE_REPLACE

#define KESTRIX_SHAKE_TIMED(Name, type, dim)                                                         \
    engine::Routine TweenShake::Timed::Name(engine::Transform& t, float radius, float factor01,      \
                                            float factorDelay, float speedMove, float spreadAngle,   \
                                            Space space, TimeMode timeMode, Action breakAction) {    \
        return Play(Make(t, type, dim, radius, factor01, factorDelay, speedMove, spreadAngle, space, \
                         timeMode, std::move(breakAction), false, 0, std::nullopt));                 \
    }
KESTRIX_SHAKE_TIMED(Simple2D, Type::Simple, 2)
KESTRIX_SHAKE_TIMED(Simple3D, Type::Simple, 3)
KESTRIX_SHAKE_TIMED(Spring2D, Type::Spring, 2)
KESTRIX_SHAKE_TIMED(Spring3D, Type::Spring, 3)
#undef KESTRIX_SHAKE_TIMED

#define KESTRIX_SHAKE_TIMED_REPLACE(Name, type, dim)                                                 \
    engine::Routine TweenShake::Timed::Name(engine::Transform& t, float radius, float factor01,      \
                                            float factorDelay, float speedMove, float spreadAngle,   \
                                            Space space, TimeMode timeMode, Action breakAction,      \
                                            int priority, std::optional<Vec3> start) {               \
        return Play(Make(t, type, dim, radius, factor01, factorDelay, speedMove, spreadAngle, space, \
                         timeMode, std::move(breakAction), true, priority, start));                  \
    }
KESTRIX_SHAKE_TIMED_REPLACE(SimpleReplace2D, Type::Simple, 2)
KESTRIX_SHAKE_TIMED_REPLACE(SimpleReplace3D, Type::Simple, 3)
KESTRIX_SHAKE_TIMED_REPLACE(SpringReplace2D, Type::Spring, 2)
KESTRIX_SHAKE_TIMED_REPLACE(SpringReplace3D, Type::Spring, 3)
#undef KESTRIX_SHAKE_TIMED_REPLACE

TweenShake::ItemPtr TweenShake::GetShakeItem(const engine::Transform& t) {
    auto it = shakeItems.find(&t);
    if (it == shakeItems.end()) return nullptr;
    // An entry of an object that is gone (and whose address may be reused) is stale.
    if (!it->second->transform) {
        shakeItems.erase(it);
        return nullptr;
    }
    return it->second;
}

bool TweenShake::Item::Start() {
    if (!transform) return false;
    engine::Transform& t = transform->transform();
    // Without a given start position the centre is wherever the transform stands now. For a shake
    // that takes over another in mid-swing that is an off-centre place, so pass the rest position
    // to keep the object from settling there.
    centre = startPosition ? *startPosition : Tween::GetPosition(t, space);
    point = centre + RandomDirection(dimension) * radius;
    direction = Tools::Normalized(point - centre);

    ItemPtr self = shared_from_this();
    // A newcomer needs both the replace flag and at least equal priority: against a running
    // priority of 2, a replacing 1 is refused and a replacing 2 takes over. Refusal leaves the
    // running shake and the registry alone.
    if (ItemPtr running = GetShakeItem(t); running && (!replaceItem || priority < running->priority))
        return false;

    std::weak_ptr<Item> weak = self;
    const engine::Transform* key = &t;
    auto entry = Executor::NewItem(
        ShakeKey(key),
        [weak] {
            // Turns false once Frame has shrunk the radius below breakRadius, or when the item or
            // its object is gone.
            auto s = weak.lock();
            return s && s->transform && s->radius >= breakRadius;
        },
        // The executor's entry holds the shake alive while it runs.
        [self] { self->Frame(); },
        [weak, key] {
            // The locked pointer keeps the item alive through the rest of the callback, even if
            // the registry held the last other reference.
            auto s = weak.lock();
            if (!s) return;
            s->completed = true;
            auto it = shakeItems.find(key);
            // Erases only its own entry, because a successor may already be registered under the
            // same key. This comes before breakAction, so the action no longer finds the finished
            // shake in the registry.
            if (it != shakeItems.end() && it->second == s) shakeItems.erase(it);
            if (s->breakAction) s->breakAction();
        },
        {}, priority);
    executorItem = entry;
    // Must be asked before the assignment below, or the lookup would find this very item and
    // choose RunReplace every time.
    if (GetShakeItem(t))
        entry->RunReplace();
    else
        entry->Run();
    shakeItems[key] = self;
    return true;
}

void TweenShake::Item::Break() {
    // Does nothing if Start was not called or was refused, or if the entry is already gone.
    if (auto entry = executorItem.lock()) entry->Break();
}

void TweenShake::Item::Frame() {
    if (!transform) return;
    engine::Transform& t = transform->transform();
    // Everything below runs only on frames where the point is reached. The 3D step also serves 2D
    // shakes, whose points share the centre's z.
    if (!Tween::Position3D(t, point, intensity, space, LerpType::Towards, timeMode)) return;

    long long frame = engine::Time::frameCount;
    // Only arrivals on consecutive frames add up; a gap starts again from 0. With delay 0.05 and
    // frames of 0.02 the sums are 0, 0.02, 0.04, 0.06, so the fourth arrival in a row is the first
    // to decay. With delay 0 every arrival decays.
    arrivalTime = lastArrivalFrame == frame - 1 ? arrivalTime + Tools::DeltaTime(timeMode) : 0;
    lastArrivalFrame = frame;
    if (arrivalTime >= delay) {
        radius *= factor01;
        // A spring shrinks both values by the same factor, so their ratio holds: radius 1 and
        // intensity 10 become 0.5 and 5 at factor 0.5. A simple shake keeps its intensity.
        if (shakeType == Type::Spring) intensity *= factor01;
    }
    if (radius < breakRadius) {
        // Puts the object exactly on the centre, since it now stands at the last point, off to one
        // side. A shake ended early does not pass here and is not moved back.
        Tween::SetPosition(t, space, centre);
        return;
    }
    // The next point lies across the centre, turned by up to spreadAngle either way. A spread of 0
    // swings back and forth along one line.
    direction = direction * -1.0f;
    float angle = engine::Random::Range(-spreadAngle, spreadAngle);
    Vec3 turned;
    if (dimension == 2) {
        engine::Vec2 d = direction.XY().Rotated(angle);
        turned = {d.x, d.y, 0};
    } else {
        // The cross product gives an axis perpendicular to the direction, so the whole angle goes
        // into tilting it; the random vector decides which way it tilts.
        Vec3 axis = Tools::Normalized(Tools::Cross(direction, RandomDirection(3)));
        turned = Tools::RotateAbout(direction, axis, angle);
    }
    // Normalizing again stops rounding errors from building up over many turns and keeps the point
    // one radius from the centre.
    direction = Tools::Normalized(turned);
    point = centre + direction * radius;
}

// Takes the pointer by value so that the coroutine holds the item across its suspensions.
engine::Routine TweenShake::Play(ItemPtr item) {
    if (!item->Start()) co_return;
    while (!item->isCompleted()) {
        // Tested on every pass because the object can be destroyed between frames, and the next
        // line dereferences it.
        if (!item->transform) co_return;
        auto it = shakeItems.find(&item->transform->transform());
        // A missing or different registry entry means this shake no longer runs, even if completed
        // was not set.
        if (it == shakeItems.end() || it->second != item) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace Kestrix
