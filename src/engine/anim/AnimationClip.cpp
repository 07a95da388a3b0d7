/*
 * Samples an animation curve at one moment by finding the two keys around it and blending their
 * four numbers through the later key's ease.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

void AnimCurve::Evaluate(float time, float out[4]) const {
    const AnimKey* a = &keys.front();
    const AnimKey* b = a;
    if (time >= keys.back().time) {
        a = b = &keys.back();
    } else if (time > keys.front().time) {
        // Finds the first key later than `time`: with keys at 0, 1 and 2, time 1 picks the stretch
        // from 1 to 2 and `f` is 0.
        auto it = std::upper_bound(keys.begin(), keys.end(), time,
                                   [](float t, const AnimKey& k) { return t < k.time; });
        b = &*it;
        a = &*(it - 1);
    }
    float span = b->time - a->time;
    float f = span > 0 ? (time - a->time) / span : 0;
    // The active flag flips at the next key whatever the ease.
    if (b->step || property == AnimProperty::Active)
        f = 0;
    else
        f = engine::Evaluate(b->ease, f);
    for (int i = 0; i < 4; ++i) out[i] = a->v[i] + (b->v[i] - a->v[i]) * f;
}

}  // namespace engine
