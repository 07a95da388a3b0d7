/*
 * Scrolls a content rectangle sideways inside a viewport, by finger and then by its own motion.
 * Range gives the two ends, and the drag, spring, glide and normalized position code all measure
 * against it. A drag computes the position from where it began, while LateUpdate estimates the
 * speed that the glide or the spring takes over after release. Moves go through SetContentX, which
 * tells the listeners.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// How far content dragged `over` past an end moves: less and less, never beyond a view.
float Rubber(float over, float view) {
    // With a view of 100, an overshoot of 100 shows as about 35; the guard avoids dividing by an
    // empty view.
    if (view <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring step: `e` approximates exp(-x), which keeps it stable at long frames.
// `velocity` is read and written, so the caller must keep it between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // No passing the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

bool ScrollRect::AcceptsDrag() const {
    return IsActiveAndEnabled() && content;
}

// Pointer positions are in pixels, content positions in canvas units: a scale factor of 2 gives
// 0.5. Falls back to 1 without a canvas or a positive factor.
float ScrollRect::UnitsPerPixel() const {
    auto* rt = GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    float f = canvas ? canvas->ScaleFactor() : 1;
    return f > 0 ? 1 / f : 1;
}

float ScrollRect::ContentX() const {
    return content ? content->anchoredPosition.x : 0;
}

void ScrollRect::SetContentX(float x) {
    if (!content) return;
    if (content->anchoredPosition.x == x) return;
    content->anchoredPosition.x = x;
    float n = HorizontalNormalizedPosition();
    // Iterates over a copy, so a listener may add or remove listeners while being called.
    auto listeners = onValueChanged;
    for (auto& f : listeners) f(n);
}

void ScrollRect::Range(float& minX, float& maxX) const {
    minX = maxX = ContentX();
    auto* view = GetComponent<RectTransform>();
    if (!view || !content) return;
    UiRect viewRect;
    RectTransform::Mapping map;
    view->Resolve(viewRect, map);
    UiRect contentRect = content->LocalRect(viewRect);
    // Resting: left edges meet, or (content wider) the right edges at most.
    float leftGap = contentRect.min.x - viewRect.min.x;
    // Negative when the content is wider. A view of 300 and content of 1000 with left edges
    // meeting at x 0 give a range of -700 to 0; narrower content gets minX equal to maxX.
    float slack = viewRect.Size().x - contentRect.Size().x;
    float x = ContentX();
    maxX = x - leftGap;
    minX = maxX + std::min(0.0f, slack);
}

float ScrollRect::Overshoot(float x) const {
    float lo, hi;
    Range(lo, hi);
    if (x < lo) return x - lo;
    if (x > hi) return x - hi;
    return 0;
}

// Not clamped: content pulled past an end reads below 0 or above 1. A range too small to scroll
// reads 0 instead of dividing by it.
float ScrollRect::HorizontalNormalizedPosition() const {
    float lo, hi;
    Range(lo, hi);
    if (hi - lo < 1e-3f) return 0;
    return (hi - ContentX()) / (hi - lo);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    float lo, hi;
    Range(lo, hi);
    SetContentX(hi - (hi - lo) * std::clamp(value, 0.0f, 1.0f));
    StopMovement();
}

// Handlers may destroy components, this one included, so the list is gathered first and each
// reference is checked again before its call. Skipping itself prevents endless recursion.
void ScrollRect::Notify(void (DragHandler::*fn)(const PointerEvent&), const PointerEvent& e) {
    Ref<Component> self(this);
    std::vector<Ref<Component>> others;
    for (auto& c : gameObject().Components())
        if (c.get() != this && dynamic_cast<DragHandler*>(c.get())) others.emplace_back(c.get());
    for (auto& ref : others) {
        if (!self) return;
        if (auto* h = dynamic_cast<DragHandler*>(ref.Get())) (h->*fn)(e);
    }
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    dragging = true;
    velocity = 0;
    springVelocity = 0;
    dragStartContent = ContentX();
    // From where the finger went down: the content keeps to the finger.
    dragStartPointer = e.pressPosition;
    Notify(&DragHandler::OnBeginDrag, e);
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!dragging) return;
    float x = dragStartContent + (e.position.x - dragStartPointer.x) * UnitsPerPixel();
    float lo, hi;
    Range(lo, hi);
    // Measured on the raw finger position, not the shown one, so the rubber effect does not
    // compound from event to event.
    float over = x < lo ? x - lo : (x > hi ? x - hi : 0);
    if (movementType == MovementType::Clamped) x -= over;
    if (movementType == MovementType::Elastic && over != 0) {
        auto* view = GetComponent<RectTransform>();
        x = x - over + Rubber(over, view ? view->Size().x : 0);
    }
    SetContentX(x);
    Notify(&DragHandler::OnDrag, e);
}

void ScrollRect::OnEndDrag(const PointerEvent& e) {
    // Cleared before the notices go out, so a handler sees the drag as over and can set its own
    // position.
    dragging = false;
    Notify(&DragHandler::OnEndDrag, e);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime;
    float x = ContentX();
    if (!dragging && dt > 0) {
        float over = Overshoot(x);
        if (over != 0 && movementType == MovementType::Elastic) {
            float target = x - over;
            // The spring takes over from the glide.
            float v = springVelocity != 0 ? springVelocity : velocity;
            float nx = SmoothDamp(x, target, v, elasticity, dt);
            springVelocity = v;
            velocity = 0;
            // Snaps when close, since the spring only creeps towards its target.
            if (std::fabs(nx - target) < 0.01f) {
                nx = target;
                springVelocity = 0;
            }
            SetContentX(nx);
        } else if (inertia && velocity != 0) {
            springVelocity = 0;
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, 13.5%
            // of the speed is left after one second.
            velocity *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity) < 1) velocity = 0;
            float nx = x + velocity * dt;
            if (movementType == MovementType::Clamped) {
                float o = Overshoot(nx);
                if (o != 0) {
                    nx -= o;
                    velocity = 0;
                }
            }
            SetContentX(nx);
        } else {
            // Neither springing nor gliding. Clamped content can still lie outside its ends, for
            // instance after a resize, and is put back at once.
            springVelocity = 0;
            if (movementType == MovementType::Clamped && over != 0) SetContentX(x - over);
        }
    }
    if (dragging && dt > 0 && havePrevious) {
        // Smoothed, so one jerky frame at release does not fling it.
        float now = (ContentX() - previousX) / dt;
        // A frame of 0.02 s moves the estimate 20% towards the measured speed; one of 0.1 s or
        // longer replaces it.
        velocity = velocity + (now - velocity) * std::min(1.0f, dt * 10);
    }
    // Recorded on frames without a drag too, so the first dragged frame measures only its own
    // movement.
    previousX = ContentX();
    havePrevious = true;
}

ZAN_REGISTER_COMPONENT(ScrollRect) {
    type.Field("content", &ScrollRect::content)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

ZAN_REGISTER_COMPONENT(RectMask) {}

}  // namespace engine
