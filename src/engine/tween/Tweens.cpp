/*
 * Builds tweens and hands them to the current world's TweenSystem, which owns them; callers get a
 * reference. Most are value tweens made of a getter, a setter and a mixing function: the move and
 * scale calls pass small lambdas through FloatTween or Vec3Tween to OnTransform, which binds them
 * to the game object, and Make adds the result. Rotations and shakes have classes of their own,
 * because one picks its direction and the other its path when it begins. Writes to transforms,
 * colours and shake targets go through a Ref, so a tween may outlast what it moves.
 */
#include "engine/tween/Tweens.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/Accessibility.h"
#include "engine/tween/TweenSystem.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
namespace {

TweenSystem& System() {
    // The world is looked up at each call, so a tween joins whichever world is current when it is
    // made, and Kill or IsTweening searches only the world current at that moment.
    return TweenSystem::Of(World::Current());
}

float Lerp(float a, float b, float k) {
    // k is not clamped, so an ease that overshoots carries the value past its end: from 2 to 6
    // with k at 1.25 gives 7.
    return a + (b - a) * k;
}
Vec3 Lerp3(const Vec3& a, const Vec3& b, float k) {
    return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k), Lerp(a.z, b.z, k)};
}
Color LerpColor(const Color& a, const Color& b, float k) {
    return {Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)};
}

template <typename T>
Tween& Make(Object* owner, std::function<T()> get, std::function<void(const T&)> set, T to, float seconds,
            std::function<T(const T&, const T&, float)> mix) {
    return System().Add(
        std::make_unique<ValueTween<T>>(owner, std::move(get), std::move(set), to, seconds, std::move(mix)));
}

// Transform tweens read and write through the object so a dead one is never touched.
template <typename T>
Tween& OnTransform(Transform& t, std::function<T(Transform&)> get,
                   std::function<void(Transform&, const T&)> set, T to, float seconds,
                   std::function<T(const T&, const T&, float)> mix) {
    GameObject* go = &t.gameObject();
    Ref<GameObject> ref(go);
    return Make<T>(
        go, [ref, get] { return get(ref->transform()); },
        [ref, set](const T& v) {
            if (ref) set(ref->transform(), v);
        },
        to, seconds, std::move(mix));
}

Tween& Vec3Tween(Transform& t, Vec3 to, float seconds, std::function<Vec3(Transform&)> get,
                 std::function<void(Transform&, const Vec3&)> set) {
    return OnTransform<Vec3>(t, std::move(get), std::move(set), to, seconds, Lerp3);
}

Tween& FloatTween(Transform& t, float to, float seconds, std::function<float(Transform&)> get,
                  std::function<void(Transform&, const float&)> set) {
    return OnTransform<float>(t, std::move(get), std::move(set), to, seconds, Lerp);
}

// The end angle the tween runs to from where it begins.
class RotateTween : public Tween {
public:
    RotateTween(Transform& t, float to, float seconds, RotateMode mode, bool local)
        : Tween(seconds), object(&t.gameObject()), end(to), mode(mode), local(local) {
        SetTarget(&t.gameObject());
    }

protected:
    // The start angle is read here and not in the constructor, so the turn runs from wherever the
    // object stands when the tween begins.
    void Begin() override {
        start = Read();
        if (mode == RotateMode::Fast) {
            // Whole turns drop out first, then the rest is brought within half a turn either way.
            // From 350 to 10 the difference is -340, which becomes 20, so the angle climbs to 370
            // and does not unwind. From 0 to 720 nothing is left to turn.
            float diff = std::fmod(end - start, 360.0f);
            if (diff > 180) diff -= 360;
            if (diff < -180) diff += 360;
            span = diff;
        } else {
            // The plain difference: from 0 to 720 the object turns twice.
            span = end - start;
        }
    }
    void Apply(float eased, int) override {
        if (!object) return;
        // Not wrapped to 0..360, so the final angle can differ from the requested one by full
        // turns.
        float v = start + span * eased;
        if (local)
            object->transform().localRotation = v;
        else
            object->transform().SetRotation(v);
    }

private:
    float Read() const { return local ? object->transform().localRotation : object->transform().Rotation(); }
    Ref<GameObject> object;
    float end, start = 0, span = 0;
    RotateMode mode;
    bool local;
};

// Offsets from the spot where the shake began, ending at zero.
class ShakeTween : public Tween {
public:
    ShakeTween(Object* owner, std::function<void(Vec3)> write, float seconds, Vec3 strength, int vibrato,
               float randomness, bool fadeOut)
        : Tween(seconds, Ease::Linear),
          write(std::move(write)),
          strength(strength),
          vibrato(vibrato),
          randomness(randomness),
          fadeOut(fadeOut) {
        SetTarget(owner);
    }

protected:
    void Begin() override {
        // Number of moves, with one point more than that: vibrato 10 over half a second gives 5
        // moves between 6 points. At least two are needed, since the first and last points are
        // zero and a single move would have nothing between them to swing to.
        int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * Duration())));
        points.assign(static_cast<size_t>(n) + 1, Vec3{});
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 0; i < n; ++i) {
            // With fadeOut the swings shrink evenly: for 5 moves, points 1 to 4 get 0.8, 0.6, 0.4
            // and 0.2 of the strength.
            float k = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(n) : 1;
            Vec2 d = Vec2{1, 0}.Rotated(angle);
            // Offsets stay in the plane; strength.z has no effect.
            points[static_cast<size_t>(i)] = Vec3{d.x * strength.x * k, d.y * strength.y * k, 0};
            // Each point lies roughly opposite the last, so the motion keeps crossing the starting
            // spot. With randomness 90 the turn is between 90 and 270 degrees; with 0 the shake
            // runs back and forth along one line.
            angle += 180 + Random::Range(-randomness, randomness);
        }
        // The first point is the starting spot; the last is back there.
        points[0] = Vec3{};
        points[static_cast<size_t>(n)] = Vec3{};
    }
    void Apply(float eased, int) override {
        // With reduced motion the shake keeps its time and callbacks but moves nothing;
        // switched on mid-shake, it settles back where it started.
        if (Accessibility::ReduceMotion()) {
            // The zero offset is written once, and only if the shake had moved something. After
            // that the target is left alone, so other code can place it while the tween runs out.
            if (moved) write(Vec3{});
            moved = false;
            return;
        }
        moved = true;
        // Progress becomes a place along the points: with 6 points, 0.5 gives 2.5, halfway from
        // point 2 to point 3.
        float f = eased * static_cast<float>(points.size() - 1);
        // At the very end f is the last index, which has no point after it. Holding i one lower
        // makes the fraction 1, so the last write is exactly the zero point.
        size_t i = std::min(static_cast<size_t>(f), points.size() - 2);
        write(Lerp3(points[i], points[i + 1], f - static_cast<float>(i)));
    }

private:
    std::function<void(Vec3)> write;
    Vec3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
    bool moved = false;
    std::vector<Vec3> points;
};

Object* AsObject(ColorTarget& target) {
    // Null when the target is not also an Object. Fade and ColorTo then hold an empty Ref, and
    // their setters write nothing.
    return dynamic_cast<Object*>(&target);
}

}  // namespace

Tween& Tweens::Move(Transform& t, Vec3 to, float seconds) {
    return Vec3Tween(
        t, to, seconds, [](Transform& x) { return x.Position(); },
        [](Transform& x, const Vec3& v) { x.SetPosition(v); });
}
Tween& Tweens::MoveX(Transform& t, float to, float seconds) {
    return FloatTween(
        t, to, seconds, [](Transform& x) { return x.Position().x; },
        [](Transform& x, const float& v) {
            // The position is read again at each step and only x replaced, so MoveX and MoveY can
            // run together on one object, and changes other code makes to y or z survive.
            Vec3 p = x.Position();
            x.SetPosition({v, p.y, p.z});
        });
}
Tween& Tweens::MoveY(Transform& t, float to, float seconds) {
    return FloatTween(
        t, to, seconds, [](Transform& x) { return x.Position().y; },
        [](Transform& x, const float& v) {
            Vec3 p = x.Position();
            x.SetPosition({p.x, v, p.z});
        });
}
Tween& Tweens::MoveLocal(Transform& t, Vec3 to, float seconds) {
    return Vec3Tween(
        t, to, seconds, [](Transform& x) { return x.localPosition; },
        [](Transform& x, const Vec3& v) { x.localPosition = v; });
}
Tween& Tweens::MoveLocalX(Transform& t, float to, float seconds) {
    return FloatTween(
        t, to, seconds, [](Transform& x) { return x.localPosition.x; },
        [](Transform& x, const float& v) { x.localPosition.x = v; });
}
Tween& Tweens::MoveLocalY(Transform& t, float to, float seconds) {
    return FloatTween(
        t, to, seconds, [](Transform& x) { return x.localPosition.y; },
        [](Transform& x, const float& v) { x.localPosition.y = v; });
}
Tween& Tweens::Scale(Transform& t, Vec3 to, float seconds) {
    return Vec3Tween(
        t, to, seconds, [](Transform& x) { return x.localScale; },
        [](Transform& x, const Vec3& v) { x.localScale = v; });
}
Tween& Tweens::Scale(Transform& t, float to, float seconds) {
    return Scale(t, Vec3{to, to, to}, seconds);
}
Tween& Tweens::ScaleX(Transform& t, float to, float seconds) {
    return FloatTween(
        t, to, seconds, [](Transform& x) { return x.localScale.x; },
        [](Transform& x, const float& v) { x.localScale.x = v; });
}
Tween& Tweens::ScaleY(Transform& t, float to, float seconds) {
    return FloatTween(
        t, to, seconds, [](Transform& x) { return x.localScale.y; },
        [](Transform& x, const float& v) { x.localScale.y = v; });
}
Tween& Tweens::Rotate(Transform& t, float to, float seconds, RotateMode mode) {
    return System().Add(std::make_unique<RotateTween>(t, to, seconds, mode, false));
}
Tween& Tweens::RotateLocal(Transform& t, float to, float seconds, RotateMode mode) {
    return System().Add(std::make_unique<RotateTween>(t, to, seconds, mode, true));
}

Tween& Tweens::Fade(ColorTarget& target, float alpha, float seconds) {
    Object* owner = AsObject(target);
    Ref<Object> ref(owner);
    // The interface pointer cannot tell whether its object still lives. The Ref to the same object
    // is checked before each use of it.
    ColorTarget* c = &target;
    return Make<float>(
        owner, [ref, c] { return ref ? c->GetTweenColor().a : 0.0f; },
        [ref, c](const float& a) {
            if (!ref) return;
            // Only alpha is replaced in the colour as it is now, so red, green and blue may change
            // elsewhere during the fade.
            Color col = c->GetTweenColor();
            col.a = a;
            c->SetTweenColor(col);
        },
        alpha, seconds, Lerp);
}

Tween& Tweens::ColorTo(ColorTarget& target, Color to, float seconds) {
    Object* owner = AsObject(target);
    Ref<Object> ref(owner);
    ColorTarget* c = &target;
    // All four channels run, alpha included. With a Fade on the same target at the same time,
    // whichever is stepped later in the pass sets the alpha.
    return Make<Color>(
        owner, [ref, c] { return ref ? c->GetTweenColor() : Color{}; },
        [ref, c](const Color& v) {
            if (ref) c->SetTweenColor(v);
        },
        to, seconds, LerpColor);
}

Tween& Tweens::ShakeCamera(ShakeTarget& camera, float seconds, Vec3 strength, int vibrato,
                           float randomness, bool fadeOut) {
    Object* owner = dynamic_cast<Object*>(&camera);
    Ref<Object> ref(owner);
    ShakeTarget* target = &camera;
    return System().Add(std::make_unique<ShakeTween>(
        owner,
        [ref, target](Vec3 offset) {
            // The offset is handed over whole, measured from rest, so unlike ShakePosition no
            // origin has to be remembered.
            if (ref) target->SetShakeOffset(offset);
        },
        seconds, strength, vibrato, randomness, fadeOut));
}

Tween& Tweens::ShakePosition(Transform& t, float seconds, Vec3 strength, int vibrato, float randomness,
                             bool fadeOut) {
    Ref<GameObject> ref(&t.gameObject());
    // The spot is read when the shake begins, after any delay.
    auto origin = std::make_shared<std::optional<Vec3>>();
    return System().Add(std::make_unique<ShakeTween>(
        &t.gameObject(),
        [ref, origin](Vec3 offset) {
            if (!ref) return;
            Transform& x = ref->transform();
            // The first write stores the origin, and each offset is added to that, not to the
            // current position, so the swings cannot add up to a drift. Anything else that sets
            // localPosition meanwhile is overwritten by the next step. The shared pointer lets
            // copies of this callback use one origin.
            if (!*origin) *origin = x.localPosition;
            x.localPosition = **origin + offset;
        },
        seconds, strength, vibrato, randomness, fadeOut));
}

Tween& Tweens::To(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                  float seconds) {
    return Make<float>(
        owner, std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, seconds, Lerp);
}

Sequence& Tweens::NewSequence() {
    // The cast holds because Add returns the very object it was given.
    return static_cast<Sequence&>(System().Add(std::make_unique<Sequence>()));
}

int Tweens::Kill(const Object* target, bool complete) {
    return System().Kill(target, complete);
}
int Tweens::Kill(const Transform& t, bool complete) {
    // Transform tweens carry the game object as target, so that is what must be searched for.
    // Colour tweens carry their component and are not found this way.
    return System().Kill(&t.gameObject(), complete);
}
int Tweens::Complete(const Object* target) {
    return System().Complete(target);
}
int Tweens::Complete(const Transform& t) {
    return System().Complete(&t.gameObject());
}
bool Tweens::IsTweening(const Object* target) {
    return System().IsTweening(target);
}
void Tweens::KillAll() {
    System().KillAll();
}

}  // namespace engine
