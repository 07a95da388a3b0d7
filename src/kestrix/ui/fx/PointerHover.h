#pragma once

#include "kestrix/ui/fx/PointerType.h"

#include "engine/core/GameObject.h"

namespace Kestrix {

// Whether the pointer is over an object's controls, and when that changes. The
// engine's pointer is a finger: it is over a control while it is down and the
// topmost graphic under it belongs to the object or one of its children, so it
// enters by pressing or sliding on and exits by sliding off or lifting.
class PointerHover {
public:
    enum class Change { None, Enter, Exit };

    Change Poll(const engine::GameObject& object);
    // Polls and records an enter or exit in `pointer`, as the pointer effects keep it.
    void Track(const engine::GameObject& object, PointerType& pointer);
    bool IsOver() const { return over; }

    // The held pointer is over `object` now.
    static bool PointerOver(const engine::GameObject& object);

private:
    bool over = false;
};

}  // namespace Kestrix
