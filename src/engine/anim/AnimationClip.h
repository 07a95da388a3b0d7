#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

#include <string>
#include <vector>

namespace engine {

// What a curve of a clip changes on its target object.
enum class AnimProperty { Position, Scale, Rotation, Color, Alpha, Fill, Active };

// One key: a time in seconds and up to four numbers (x, y, z / r, g, b, a / one value).
// `ease` shapes the stretch arriving at this key; `step` holds the previous key's
// value until this one.
struct AnimKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
    Ease ease = Ease::Linear;
    bool step = false;
};

struct AnimCurve {
    std::string path;       // child path from the animator's object; "" is the object itself
    std::string component;  // the colour or fill target's type name; "" takes the first that fits
    AnimProperty property = AnimProperty::Position;
    int components = 3;         // numbers a key carries for position and scale
    std::vector<AnimKey> keys;  // sorted by time, at least one
    std::string where;          // "file: /json/path", for messages

    // The value at `time` (clamped to the first and last keys).
    void Evaluate(float time, float out[4]) const;
};

// A method called by name when the clip's time passes `time`.
struct AnimEvent {
    float time = 0;
    std::string method;
    MethodArg arg;
    std::string where;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;  // seconds of one play
    bool loop = false;
    std::vector<AnimCurve> curves;
    std::vector<AnimEvent> events;  // sorted by time
};

}  // namespace engine
