#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace zantrope::test_boxes {

// An overlay element's rectangle in output pixels, whatever canvas and fit it is under.
inline engine::UiRect ScreenBox(const engine::RectTransform& rect) {
    const engine::Canvas* canvas = rect.GetCanvas();
    const engine::UiRect r = rect.CanvasRect();
    const engine::Vec2 a = canvas->CanvasToScreen(r.min), b = canvas->CanvasToScreen(r.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

inline bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace zantrope::test_boxes
