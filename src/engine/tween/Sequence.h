#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Tweens and callbacks on one timeline, played as one tween (linear by default).
// Tweens put into a sequence leave the world's list: the sequence drives them,
// and their own time mode no longer counts.
class Sequence : public Tween {
public:
    Sequence() : Tween(0, Ease::Linear) {}

    // After everything so far.
    Sequence& Append(Tween& tween);
    // At the same time as the last appended or joined tween.
    Sequence& Join(Tween& tween);
    // At `seconds` from the start.
    Sequence& Insert(float seconds, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

protected:
    void Apply(float eased, int play) override;

private:
    struct Item {
        float start = 0;
        std::unique_ptr<Tween> tween;  // null for a callback
        std::function<void()> callback;
        bool done = false;  // this play has passed its end (or its callback ran)
    };
    void Place(float start, Tween& tween);
    void Grow(float end);
    std::vector<Item> items;
    float lastStart = 0;
    float position = -1;  // where the last Apply left the timeline
    int lastPlay = -1;
};

}  // namespace engine
