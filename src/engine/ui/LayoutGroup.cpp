/*
 * Computes positions and sizes for child rectangles in rows, columns or grids. Each Apply gathers
 * the children that take part, measures the padded area, works out the space used, and shifts the
 * block by the alignment's share of what is left over. Positions are worked out rightward and
 * downward from the parent's upper left corner; Place alone converts them to anchors and pivots.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Relies on the enum listing three columns per row, top row first: LowerCenter is 7, so x is 7 % 3
// = 1, giving 0.5, and y is 7 / 3 = 2, giving 1.
Vec2 AnchorFractions(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (auto& child : gameObject().Children())
        if (child->activeSelf() && !child->IsDestroying())
            if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

Vec2 LayoutGroup::Inner() const {
    auto* rt = GetComponent<RectTransform>();
    // Without a rectangle the area is zero, and padding larger than the rectangle also gives zero,
    // not a negative size.
    Vec2 size = rt ? rt->Size() : Vec2{};
    return {std::max(0.0f, size.x - paddingLeft - paddingRight),
            std::max(0.0f, size.y - paddingTop - paddingBottom)};
}

void LayoutGroup::Place(RectTransform& child, float x, float y, Vec2 size) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // The position is that of the pivot, with y growing upward. A child of 100 by 40 with a
    // central pivot, placed at x 10 and y 20, gets (60, -40).
    child.anchoredPosition = {x + size.x * child.pivot.x, -y - size.y * (1 - child.pivot.y)};
}

void HorizontalOrVerticalLayoutGroup::Apply() {
    auto kids = Children();
    if (kids.empty()) return;
    Vec2 inner = Inner();
    int along = vertical ? 1 : 0;
    auto axis = [](Vec2 v, int i) { return i == 0 ? v.x : v.y; };
    bool controlAlong = vertical ? childControlHeight : childControlWidth;
    bool controlAcross = vertical ? childControlWidth : childControlHeight;
    float n = static_cast<float>(kids.size());
    // Three children in 320 units with a spacing of 10 get (320 - 20) / 3 = 100 each.
    float share = std::max(0.0f, (axis(inner, along) - spacing * (n - 1)) / n);
    std::vector<Vec2> sizes;
    float used = 0;
    for (auto* k : kids) {
        // Place writes sizeDelta back, so an uncontrolled size stays the same on repeated calls,
        // while a controlled one replaces the child's own.
        Vec2 s = k->sizeDelta;
        float a = controlAlong ? share : axis(s, along);
        float c = controlAcross ? axis(inner, 1 - along) : axis(s, 1 - along);
        sizes.push_back(vertical ? Vec2{c, a} : Vec2{a, c});
        used += a;
    }
    used += spacing * (n - 1);
    Vec2 f = AnchorFractions(childAlignment);
    // Negative when the children overflow: 400 units centred in 300 start at -50 and stick out
    // equally at both ends.
    float pos = (axis(inner, along) - used) * axis(f, along);
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 s = sizes[i];
        float across = (axis(inner, 1 - along) - axis(s, 1 - along)) * axis(f, 1 - along);
        float x = paddingLeft + (vertical ? across : pos);
        float y = paddingTop + (vertical ? pos : across);
        Place(*kids[i], x, y, s);
        pos += axis(s, along) + spacing;
    }
}

void GridLayoutGroup::Apply() {
    auto kids = Children();
    if (kids.empty()) return;
    Vec2 inner = Inner();
    // A row of n cells has n - 1 gaps, so one spacing is added to the width before dividing: (320
    // + 10) / (100 + 10) fits 3 columns.
    int cols = columns;
    if (cols <= 0)
        cols = std::max(1, static_cast<int>(std::floor((inner.x + spacing.x) / (cellSize.x + spacing.x))));
    int count = static_cast<int>(kids.size());
    // A single short row is aligned by the cells it really has. Rows round up, so 7 children in 3
    // columns take 3 rows, and a partly filled last row starts at the same left edge as the
    // others.
    int usedCols = std::min(cols, count);
    int rows = (count + cols - 1) / cols;
    Vec2 used{usedCols * cellSize.x + (usedCols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    Vec2 f = AnchorFractions(childAlignment);
    float left = paddingLeft + (inner.x - used.x) * f.x, top = paddingTop + (inner.y - used.y) * f.y;
    for (int i = 0; i < count; ++i) {
        int c = i % cols, r = i / cols;
        Place(*kids[static_cast<size_t>(i)], left + c * (cellSize.x + spacing.x),
              top + r * (cellSize.y + spacing.y), cellSize);
    }
}

ZAN_REGISTER_COMPONENT(LayoutGroup) {
    type.Field("paddingLeft", &LayoutGroup::paddingLeft)
        .Field("paddingRight", &LayoutGroup::paddingRight)
        .Field("paddingTop", &LayoutGroup::paddingTop)
        .Field("paddingBottom", &LayoutGroup::paddingBottom)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

ZAN_REGISTER_COMPONENT(HorizontalOrVerticalLayoutGroup) {
    // The direction is not a field: the row and column types fix it in their constructors.
    type.Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

ZAN_REGISTER_COMPONENT(HorizontalLayoutGroup) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

ZAN_REGISTER_COMPONENT(VerticalLayoutGroup) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

ZAN_REGISTER_COMPONENT(GridLayoutGroup) {
    type.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("columns", &GridLayoutGroup::columns);
}

}  // namespace engine
