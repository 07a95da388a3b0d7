#include "engine/tween/Sequence.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>

namespace engine {

void Sequence::Grow(float end) {
    // The sequence's length is what its items need.
    if (end > duration) duration = end;
}

void Sequence::Place(float start, Tween& tween) {
    std::unique_ptr<Tween> owned = TweenSystem::Of(World::Current()).Detach(tween);
    if (!owned) {
        Log::Error("a tween can join one sequence once, before it has run");
        return;
    }
    owned->nested = true;
    float length = owned->delay + (owned->loops < 0 ? owned->duration : owned->FullDuration());
    if (owned->loops < 0) owned->loops = 1;  // endless inside a timeline: one play
    Grow(start + length);
    Item item;
    item.start = start;
    item.tween = std::move(owned);
    items.push_back(std::move(item));
}

Sequence& Sequence::Append(Tween& tween) {
    lastStart = duration;
    Place(duration, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Place(lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween& tween) {
    Place(std::max(seconds, 0.0f), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Grow(duration + std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    Item item;
    item.start = std::max(seconds, 0.0f);
    item.callback = std::move(callback);
    Grow(item.start);
    items.push_back(std::move(item));
    return *this;
}

void Sequence::Apply(float eased, int play) {
    if (play != lastPlay) {
        // A new play: every item runs again.
        lastPlay = play;
        for (auto& item : items) item.done = false;
    }
    float to = eased * duration;
    position = to;
    // Items in start order, so a long frame that passes several of them runs
    // them in the order they were placed in time.
    std::vector<Item*> order;
    order.reserve(items.size());
    for (auto& item : items) order.push_back(&item);
    std::stable_sort(order.begin(), order.end(), [](Item* a, Item* b) { return a->start < b->start; });
    bool backwards = loopType == LoopType::Yoyo && play % 2 == 1;
    Ref<Object> self(this);
    for (Item* item : order) {
        if (!self || !IsActive()) return;  // a callback killed the sequence
        if (to + 1e-6f < item->start) {
            // Played backwards past its start: back to its first value.
            if (backwards && item->tween && item->tween->begun && item->tween->IsActive())
                item->tween->Seek(0);
            continue;
        }
        if (item->callback) {
            if (item->done) continue;
            item->done = true;
            try {
                item->callback();
            } catch (const std::exception& e) {
                Log::Error("sequence callback: {}", e.what());
            }
            continue;
        }
        Tween& t = *item->tween;
        if (!t.IsActive()) continue;
        float local = to - item->start;
        if (local < t.delay) continue;
        bool ended = t.Seek(local - t.delay);
        if (ended && !item->done && t.IsActive()) {
            // Completion callbacks run once each play; the tween stays for the next.
            item->done = true;
            if (auto callback = t.onComplete) {
                try {
                    callback();
                } catch (const std::exception& e) {
                    Log::Error("tween completion callback: {}", e.what());
                }
            }
        }
    }
}

}  // namespace engine
