/*
 * Computes where UI elements lie. Resolve climbs to the nearest canvas or loose root, then lays
 * out each rectangle inside its parent's on the way back down, building a scale and offset into
 * canvas units. CanvasRect and Size both rest on it. Nothing is cached, so each query repeats the
 * climb and sees the current fields.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

UiRect UiRect::Intersect(const UiRect& o) const {
    UiRect r{{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
             {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    // Disjoint rectangles collapse to zero size, not a negative one: x ranges 0..10 and 20..30
    // first give 20..10, then 20..20.
    if (r.max.x < r.min.x) r.max.x = r.min.x;
    if (r.max.y < r.min.y) r.max.y = r.min.y;
    return r;
}

// The pivot splits sizeDelta around anchoredPosition: position 10, size 100 and pivot 0.5 give
// edges at -40 here and 60 in OffsetMax.
Vec2 RectTransform::OffsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

// Inverse of OffsetMin and OffsetMax for the current pivot, so set the pivot first; changing it
// later moves the edges.
void RectTransform::SetOffsets(Vec2 lo, Vec2 hi) {
    sizeDelta = hi - lo;
    anchoredPosition = {lo.x + sizeDelta.x * pivot.x, lo.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetAnchor(Vec2 anchor) {
    anchorMin = anchorMax = pivot = anchor;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets({0, 0}, {0, 0});
}

// Example on one axis: parent 0..200, anchors 0 and 1, sizeDelta -20, pivot 0.5. The span is 200,
// the size 180 and the pivot lands at 100, giving 10..190.
UiRect RectTransform::LocalRect(const UiRect& parent) const {
    Vec2 size = parent.Size();
    Vec2 aMin{parent.min.x + size.x * anchorMin.x, parent.min.y + size.y * anchorMin.y};
    Vec2 aMax{parent.min.x + size.x * anchorMax.x, parent.min.y + size.y * anchorMax.y};
    Vec2 span = aMax - aMin;
    Vec2 mine = span + sizeDelta;
    Vec2 pivotAt{aMin.x + span.x * pivot.x + anchoredPosition.x,
                 aMin.y + span.y * pivot.y + anchoredPosition.y};
    Vec2 lo{pivotAt.x - mine.x * pivot.x, pivotAt.y - mine.y * pivot.y};
    return {lo, lo + mine};
}

Canvas* RectTransform::GetCanvas() const {
    for (GameObject* go = &gameObject(); go; go = go->Parent())
        if (auto* c = go->GetComponent<Canvas>()) return c;
    return nullptr;
}

void RectTransform::Resolve(UiRect& layout, Mapping& toCanvas) const {
    GameObject* parent = gameObject().Parent();
    RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // A parent without a RectTransform also ends the climb, even if a canvas sits higher up.
    if (auto* canvas = GetComponent<Canvas>(); canvas || !parentRect) {
        // A canvas (or a loose element) is its own root: its rectangle is the canvas.
        layout = canvas ? canvas->RootRect() : UiRect{{0, 0}, sizeDelta};
        toCanvas = {};
        return;
    }
    UiRect parentLayout;
    Mapping parentMap;
    parentRect->Resolve(parentLayout, parentMap);
    layout = LocalRect(parentLayout);
    Vec3 s = transform().localScale;
    // Scaling about a pivot at 100 by 0.5 is p * 0.5 + 50; that 50 is the offset passed through
    // the parent's mapping below.
    Vec2 pivotAt{layout.min.x + layout.Size().x * pivot.x, layout.min.y + layout.Size().y * pivot.y};
    // pivot + (p - pivot) * s, then the parent's mapping.
    toCanvas.scale = {parentMap.scale.x * s.x, parentMap.scale.y * s.y};
    toCanvas.offset = parentMap.Apply({pivotAt.x * (1 - s.x), pivotAt.y * (1 - s.y)});
}

UiRect RectTransform::CanvasRect() const {
    UiRect layout;
    Mapping map;
    Resolve(layout, map);
    Vec2 a = map.Apply(layout.min), b = map.Apply(layout.max);
    // A negative scale swaps the corners, so they are sorted again to keep min below max.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// The laid-out size, before this object's or its ancestors' localScale.
Vec2 RectTransform::Size() const {
    UiRect layout;
    Mapping map;
    Resolve(layout, map);
    return layout.Size();
}

ZAN_REGISTER_COMPONENT(RectTransform) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
