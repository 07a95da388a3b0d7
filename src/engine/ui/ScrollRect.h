#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <functional>
#include <vector>

namespace engine {

enum class MovementType {
    Unrestricted,
    Elastic,  // may be dragged past its ends and springs back
    Clamped
};

template <>
struct EnumNames<MovementType> {
    static constexpr std::array<std::pair<std::string_view, MovementType>, 3> values{{
        {"Unrestricted", MovementType::Unrestricted},
        {"Elastic", MovementType::Elastic},
        {"Clamped", MovementType::Clamped},
    }};
};

// A horizontal scroll view: its own rectangle is the viewport, which clips the
// content it moves. Drags move the content; on release it glides on (inertia,
// slowing by `decelerationRate` a second) and springs back inside its ends in about
// `elasticity` seconds. Other components on its object that are drag handlers get
// its begin-drag, drag and end-drag notices, so a page view can snap by setting
// the position itself. Runs in real time, so it scrolls in a paused game.
class ScrollRect : public Component, public DragHandler {
public:
    Ref<RectTransform> content;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    // Canvas units a second, along x.
    float velocity = 0;
    std::vector<std::function<void(float)>> onValueChanged;

    bool AcceptsDrag() const override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    bool Dragging() const { return dragging; }

    // 0 at the content's left end, 1 at its right end.
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    // The content's x (its anchored position) and the range it rests in.
    float ContentX() const;
    void SetContentX(float x);
    void Range(float& minX, float& maxX) const;
    void StopMovement() { velocity = 0; }

    void LateUpdate() override;

private:
    float Overshoot(float x) const;
    float UnitsPerPixel() const;
    void Notify(void (DragHandler::*fn)(const PointerEvent&), const PointerEvent& e);

    bool dragging = false;
    float dragStartContent = 0;
    Vec2 dragStartPointer;
    float previousX = 0;
    bool havePrevious = false;
    float springVelocity = 0;
};

// Clips its subtree to its rectangle.
class RectMask : public Component {};

}  // namespace engine
