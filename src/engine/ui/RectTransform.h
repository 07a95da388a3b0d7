#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas;

// An axis-aligned rectangle in canvas units (x right, y up).
struct UiRect {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    UiRect Intersect(const UiRect& o) const;
};

// Where a UI element sits inside its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of itself), an anchored position (pivot from the
// anchors' reference point) and a size delta (size beyond the anchors' span).
// The object's local scale scales it about its pivot, children included; UI
// rectangles do not rotate.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Edge offsets from the anchors: lower left corner and upper right corner.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    // Anchors and pivot at (x, y) of the parent: a fixed-size element placed there.
    void SetAnchor(Vec2 anchor);
    // Stretched over the whole parent with no offsets.
    void Stretch();

    // The rectangle laid out inside `parent` (both in the parent's units).
    UiRect LocalRect(const UiRect& parent) const;
    // The rectangle in its canvas's units, after every scale on the way.
    UiRect CanvasRect() const;
    // Maps a point of this element's own layout space into canvas units: p * scale + offset.
    struct Mapping {
        Vec2 offset{};
        Vec2 scale{1, 1};
        Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    };
    // The layout rectangle (unscaled, in the parent's units) and the mapping of
    // that space into the canvas.
    void Resolve(UiRect& layout, Mapping& toCanvas) const;
    Vec2 Size() const;
    // The canvas this element is drawn on: the nearest Canvas at or above it.
    Canvas* GetCanvas() const;
};

}  // namespace engine
