#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace engine {

enum class LoopType { Restart, Yoyo };

// One animated change over time. Made by the calls of Tweens, owned by the
// world's TweenSystem (or by a Sequence), configured by chaining:
//   Tweens::MoveY(t, 4.2f, 1).SetEase(Ease::InCubic).SetLoops(2, LoopType::Yoyo).OnComplete(f);
// The reference returned is good until the tween ends; keep a Ref<Tween> to
// hold on to it longer. A tween whose target dies stops without touching it
// and without its completion callback.
class Tween : public Object {
public:
    ~Tween() override;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay = seconds;
        return *this;
    }
    // `count` plays in all; -1 repeats for ever. Yoyo plays every second one backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart) {
        loops = count == 0 ? 1 : count;
        loopType = type;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete = std::move(callback);
        return *this;
    }
    // Real time instead of game time: runs while the time scale is 0.
    Tween& SetUnscaledTime(bool value = true) {
        unscaled = value;
        return *this;
    }
    // What Tweens::Kill and Tweens::Complete find this tween by.
    Tween& SetTarget(Object* target);

    // Stops here; with `complete`, jumps to the end and calls the completion first.
    void Kill(bool complete = false);
    // Jumps to the end (an endless tween: the end of its current play), calls the
    // completion callback and ends.
    void Complete();

    bool IsActive() const { return !killed; }
    float Duration() const { return duration; }
    float Delay() const { return delay; }
    int Loops() const { return loops; }
    bool UsesUnscaledTime() const { return unscaled; }
    // Seconds after the delay, all plays; negative for endless.
    float FullDuration() const { return loops < 0 ? -1 : duration * static_cast<float>(loops); }
    const Object* Target() const { return targetId; }

protected:
    explicit Tween(float seconds, Ease defaultEase = Ease::OutQuad);
    // Reads the start values when the tween first runs (after its delay).
    virtual void Begin() {}
    // Sets the animated value: `eased` is 0 at the start value and 1 at the end.
    virtual void Apply(float eased, int play) = 0;
    // Whatever it animates still exists.
    virtual bool TargetAlive() const;

private:
    friend class TweenSystem;
    friend class Sequence;

    // Moves to `seconds` after the delay; true once the end is reached.
    bool Seek(float seconds);
    // Adds `dt` to the clock (delay first); true once the end is reached.
    bool Advance(float dt);
    // Ends at the end: the completion callback, once, then killed.
    void Finish();

    float duration;
    float delay = 0;
    float clock = 0;  // seconds since the tween began, delay included
    Ease ease;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool begun = false;
    bool killed = false;
    bool finishing = false;
    bool nested = false;  // owned by a sequence, which drives it
    std::function<void()> onComplete;
    const Object* targetId = nullptr;
    Ref<Object> target;
};

// A tween of one value through a getter and a setter, alive while `owner` is.
template <typename T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Mix = std::function<T(const T&, const T&, float)>;

    ValueTween(Object* owner, Getter get, Setter set, T end, float seconds, Mix mix)
        : Tween(seconds), get(std::move(get)), set(std::move(set)), mix(std::move(mix)), end(end) {
        SetTarget(owner);
    }
    // Starts from `value` instead of the value when the tween begins.
    ValueTween& From(T value) {
        start = value;
        hasFrom = true;
        return *this;
    }

protected:
    void Begin() override {
        if (!hasFrom) start = get();
    }
    void Apply(float eased, int) override { set(mix(start, end, eased)); }

private:
    Getter get;
    Setter set;
    Mix mix;
    T start{}, end;
    bool hasFrom = false;
};

}  // namespace engine
