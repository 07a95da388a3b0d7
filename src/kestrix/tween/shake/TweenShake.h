/*
 * Declares a decaying shake as an Item that can be started and broken by hand, or run as a routine
 * that waits for its end. The factories return an item that does nothing until Start is called,
 * and Start may refuse; Play and the Timed forms make that call themselves. A started item is
 * shared between its executor entry and the shakeItems registry, while its links back to the entry
 * and to the game object do not own them. Settings are public fields, and the progress of the
 * swing is private to Item.
 */
#pragma once

#include "kestrix/helpers/Executor.h"
#include "kestrix/tools/TimeMode.h"

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace Kestrix {

// Shakes an object around a centre with a radius that decays until it stops. One
// shake per object; a replacing shake of equal or higher priority takes over.
class TweenShake {
public:
    // Both types shrink the radius; Spring also shrinks the intensity by the same factor.
    enum class Type { Simple = 0, Spring = 1 };
    using Action = std::function<void()>;

    // A shake ends once its radius is below this. From radius 1 with factor 0.5 it takes seven
    // decays: the sixth leaves about 0.016, the seventh about 0.008.
    static constexpr float breakRadius = 0.01f;

    // Must be owned by a shared_ptr, as Make does, because Start calls shared_from_this.
    class Item : public std::enable_shared_from_this<Item> {
    public:
        // Weak: the executor owns its entry, and the entry owns the shake.
        std::weak_ptr<Executor::Item> executorItem;
        // Tests false once the object is gone, which Start, Frame, Play and the registry lookup
        // each check before using it.
        engine::Ref<engine::GameObject> transform;
        // Distance of the target points from the centre, changed by the shake itself as it decays.
        float radius = 0;
        // Multiplier applied at each decay. It has to be below 1 for the shake to fade out; at 1
        // the radius stays the same and the shake runs until it is broken, replaced or loses its
        // object.
        float factor01 = 0;
        // Time that arrivals on consecutive frames must add up to before decay begins, measured
        // with timeMode.
        float delay = 0;
        // Step strength passed to the position tween; it shrinks along with the radius in a Spring
        // shake.
        float intensity = 0;
        // Largest turn, to either side, away from the exact opposite direction at each new point.
        float spreadAngle = 0;
        Space space = Space::World;
        TimeMode timeMode = TimeMode::ScaledTime;
        int dimension = 2;
        // Compared only when another shake is already registered for the object; an equal value is
        // enough to replace it.
        int priority = 0;
        // Called from the finish callback, after completed is set, so a shake that fades out by
        // itself calls it too. It may be empty.
        Action breakAction;
        // The centre of the shake in the chosen space; when empty, Start reads the current
        // position.
        std::optional<engine::Vec3> startPosition;
        Type shakeType = Type::Simple;
        bool replaceItem = false;

        // False when a running shake on the object refused it.
        bool Start();
        // Ends the shake through its executor entry, without putting the object back on the
        // centre.
        void Break();
        bool isCompleted() const { return completed; }

    private:
        // One executor step: move, and on arrival decay and choose the next point.
        void Frame();
        // Point is always centre plus direction times the radius at the time it was picked, and
        // direction has unit length.
        engine::Vec3 centre, point, direction;
        bool completed = false;
        // Starts at -2 so that an arrival on frame 0 does not look like the follower of one on
        // frame -1.
        long long lastArrivalFrame = -2;
        float arrivalTime = 0;
    };
    using ItemPtr = std::shared_ptr<Item>;

    // The plain forms have priority 0 and yield to any shake already running, in which case Start
    // returns false.
    static ItemPtr Simple2D(engine::Transform& t, float radius, float factor01, float delay, float intensity,
                            float spreadAngle, Space space, TimeMode timeMode, Action breakAction = {});
    static ItemPtr Simple3D(engine::Transform& t, float radius, float factor01, float delay, float intensity,
                            float spreadAngle, Space space, TimeMode timeMode, Action breakAction = {});
    static ItemPtr Spring2D(engine::Transform& t, float radius, float factor01, float delay, float intensity,
                            float spreadAngle, Space space, TimeMode timeMode, Action breakAction = {});
    static ItemPtr Spring3D(engine::Transform& t, float radius, float factor01, float delay, float intensity,
                            float spreadAngle, Space space, TimeMode timeMode, Action breakAction = {});
    // The replacing forms take over a running shake of equal or lower priority, and simply start
    // when there is none.
    static ItemPtr SimpleReplace2D(engine::Transform& t, float radius, float factor01, float delay,
                                   float intensity, float spreadAngle, Space space, TimeMode timeMode,
                                   Action breakAction, int priority,
                                   std::optional<engine::Vec3> startPosition = {});
    static ItemPtr SimpleReplace3D(engine::Transform& t, float radius, float factor01, float delay,
                                   float intensity, float spreadAngle, Space space, TimeMode timeMode,
                                   Action breakAction, int priority,
                                   std::optional<engine::Vec3> startPosition = {});
    static ItemPtr SpringReplace2D(engine::Transform& t, float radius, float factor01, float delay,
                                   float intensity, float spreadAngle, Space space, TimeMode timeMode,
                                   Action breakAction, int priority,
                                   std::optional<engine::Vec3> startPosition = {});
    static ItemPtr SpringReplace3D(engine::Transform& t, float radius, float factor01, float delay,
                                   float intensity, float spreadAngle, Space space, TimeMode timeMode,
                                   Action breakAction, int priority,
                                   std::optional<engine::Vec3> startPosition = {});

    // The routine form: starts the item and waits until it ends, or at once when it
    // is refused or taken over by another shake.
    static engine::Routine Play(ItemPtr item);

    // The eight shakes as routines that start the shake and wait for its end.
    struct Timed {
        // Here factorDelay and speedMove are passed on as the item's delay and intensity. The item
        // stays inside the routine, so use the plain factories when Break must be called on it.
        static engine::Routine Simple2D(engine::Transform& t, float radius, float factor01, float factorDelay,
                                        float speedMove, float spreadAngle, Space space, TimeMode timeMode,
                                        Action breakAction = {});
        static engine::Routine Simple3D(engine::Transform& t, float radius, float factor01, float factorDelay,
                                        float speedMove, float spreadAngle, Space space, TimeMode timeMode,
                                        Action breakAction = {});
        static engine::Routine Spring2D(engine::Transform& t, float radius, float factor01, float factorDelay,
                                        float speedMove, float spreadAngle, Space space, TimeMode timeMode,
                                        Action breakAction = {});
        static engine::Routine Spring3D(engine::Transform& t, float radius, float factor01, float factorDelay,
                                        float speedMove, float spreadAngle, Space space, TimeMode timeMode,
                                        Action breakAction = {});
        static engine::Routine SimpleReplace2D(engine::Transform& t, float radius, float factor01,
                                               float factorDelay, float speedMove, float spreadAngle,
                                               Space space, TimeMode timeMode, Action breakAction,
                                               int priority, std::optional<engine::Vec3> startPosition = {});
        static engine::Routine SimpleReplace3D(engine::Transform& t, float radius, float factor01,
                                               float factorDelay, float speedMove, float spreadAngle,
                                               Space space, TimeMode timeMode, Action breakAction,
                                               int priority, std::optional<engine::Vec3> startPosition = {});
        static engine::Routine SpringReplace2D(engine::Transform& t, float radius, float factor01,
                                               float factorDelay, float speedMove, float spreadAngle,
                                               Space space, TimeMode timeMode, Action breakAction,
                                               int priority, std::optional<engine::Vec3> startPosition = {});
        static engine::Routine SpringReplace3D(engine::Transform& t, float radius, float factor01,
                                               float factorDelay, float speedMove, float spreadAngle,
                                               Space space, TimeMode timeMode, Action breakAction,
                                               int priority, std::optional<engine::Vec3> startPosition = {});
    };

    // Returns null when no shake is registered. The lookup can erase a stale entry, so do not hold
    // an iterator to that element across the call.
    static ItemPtr GetShakeItem(const engine::Transform& t);
    // Holds at most one shake per transform address. The pointers are shared, so an entry keeps
    // its item alive until it is erased or overwritten.
    static std::unordered_map<const engine::Transform*, ItemPtr> shakeItems;

    // Shared by all the factories; throws std::invalid_argument unless dimension is 2 or 3.
    static ItemPtr Make(engine::Transform& t, Type type, int dimension, float radius, float factor01,
                        float delay, float intensity, float spreadAngle, Space space, TimeMode timeMode,
                        Action breakAction, bool replace, int priority, std::optional<engine::Vec3> start);
};

}  // namespace Kestrix
