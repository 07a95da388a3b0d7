#pragma once

#include "engine/base/Math.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTarget.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class Component;
class GameObject;
class Transform;

enum class RotateMode {
    Fast,          // the shortest way round
    FastBeyond360  // exactly the degrees between, full turns included
};

// Making tweens in the current world. Transform tweens target the transform's
// object, colour tweens their component; Kill and Complete find them by it.
class Tweens {
public:
    static Tween& Move(Transform& t, Vec3 to, float seconds);
    static Tween& MoveX(Transform& t, float to, float seconds);
    static Tween& MoveY(Transform& t, float to, float seconds);
    static Tween& MoveLocal(Transform& t, Vec3 to, float seconds);
    static Tween& MoveLocalX(Transform& t, float to, float seconds);
    static Tween& MoveLocalY(Transform& t, float to, float seconds);
    static Tween& Scale(Transform& t, Vec3 to, float seconds);
    static Tween& Scale(Transform& t, float to, float seconds);
    static Tween& ScaleX(Transform& t, float to, float seconds);
    static Tween& ScaleY(Transform& t, float to, float seconds);
    // Degrees about z, world or local.
    static Tween& Rotate(Transform& t, float to, float seconds, RotateMode mode = RotateMode::Fast);
    static Tween& RotateLocal(Transform& t, float to, float seconds, RotateMode mode = RotateMode::Fast);

    // The target must be a Component (a sprite renderer, a light, a UI graphic).
    static Tween& Fade(ColorTarget& target, float alpha, float seconds);
    static Tween& ColorTo(ColorTarget& target, Color to, float seconds);

    // Shakes around where it stands and comes back there: `vibrato` moves a
    // second, each turned from the last by up to `randomness` degrees, weaker
    // towards the end with `fadeOut`. A camera shakes through its shake offset.
    static Tween& ShakeCamera(ShakeTarget& camera, float seconds, Vec3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
    static Tween& ShakePosition(Transform& t, float seconds, Vec3 strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);

    // Any float, alive while `owner` is (null: always).
    static Tween& To(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                     float seconds);

    static Sequence& NewSequence();

    static int Kill(const Object* target, bool complete = false);
    static int Kill(const Transform& t, bool complete = false);
    static int Complete(const Object* target);
    static int Complete(const Transform& t);
    static bool IsTweening(const Object* target);
    static void KillAll();
};

}  // namespace engine
