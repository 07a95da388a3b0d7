#pragma once

#include "engine/base/Math.h"

#include <functional>

namespace engine {

// Whether a finger is over a user-interface control: the current world's UI event
// system answers, unless a test was installed in its place (tests). With neither,
// nothing is over a control.
class PointerOverControl {
public:
    // Finger id and its reference screen position.
    using Test = std::function<bool(int fingerId, Vec2 screenPosition)>;

    static bool IsOver(int fingerId, Vec2 screenPosition);
    // An empty test restores "never over a control".
    static void Install(Test test);
};

}  // namespace engine
