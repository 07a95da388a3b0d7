/*
 * Maps between world units, a fixed reference rectangle and the real window. Letterbox fits that
 * rectangle into the output size last given to SetOutput, and Camera works in reference pixels
 * around its shaken position. Window coordinates therefore pass through WindowToReference before
 * ScreenToWorldPoint.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    Letterbox box;
    // At least 1, so that `scale` is never zero when WindowToReference divides by it.
    float w = static_cast<float>(std::max(windowWidth, 1));
    float h = static_cast<float>(std::max(windowHeight, 1));
    // The smaller ratio makes both sides fit. A window twice the reference width at the same
    // height gets scale 1 and a bar of half the reference width on each side.
    box.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    box.width = kReferenceWidth * box.scale;
    box.height = kReferenceHeight * box.scale;
    box.left = (w - box.width) * 0.5f;
    box.top = (h - box.height) * 0.5f;
    // The view may grow past the box into the bars above and below, up to kTallestView times the
    // width, but not beyond the window.
    box.viewHeight = std::min(h, std::max(box.height, box.width * kTallestView));
    box.viewTop = (h - box.viewHeight) * 0.5f;
    return box;
}

namespace {
// Until SetOutput is called the output equals the reference size, giving scale 1 and no bars.
Vec2 output{kReferenceWidth, kReferenceHeight};
}

void Letterbox::SetOutput(int width, int height) {
    output = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

Letterbox Letterbox::Current() {
    return Fit(static_cast<int>(output.x), static_cast<int>(output.y));
}

Vec2 Letterbox::WindowToReference(Vec2 window) const {
    return {(window.x - left) / scale, (window.y - top) / scale};
}

Vec2 Letterbox::ReferenceToWindow(Vec2 reference) const {
    return {left + reference.x * scale, top + reference.y * scale};
}

// The first camera tagged MainCamera wins, otherwise the first one found; null when there is none.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Vec2 Camera::ViewCentre() const {
    return (gameObject().transform().Position() + shakeOffset).XY();
}

float Camera::HalfViewHeight() const {
    Letterbox box = Letterbox::Current();
    return orthographicSize * box.viewHeight / box.height;
}

Bounds2D Camera::ViewBounds() const {
    Vec2 c = ViewCentre();
    Vec2 half{HalfWidth(), HalfViewHeight()};
    return {c - half, c + half};
}

// The y axis flips, as world y grows upward and screen y downward; z passes through unchanged.
// ScreenToWorldPoint undoes these steps, so change both together.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 c = ViewCentre();
    float ppu = PixelsPerUnit();
    return {(world.x - c.x) * ppu + kReferenceWidth * 0.5f, kReferenceHeight * 0.5f - (world.y - c.y) * ppu,
            world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 c = ViewCentre();
    float ppu = PixelsPerUnit();
    return {(screen.x - kReferenceWidth * 0.5f) / ppu + c.x, (kReferenceHeight * 0.5f - screen.y) / ppu + c.y,
            screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 s = WorldToScreenPoint(world);
    return {s.x / kReferenceWidth, s.y / kReferenceHeight, s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint({viewport.x * kReferenceWidth, viewport.y * kReferenceHeight, viewport.z});
}

ZAN_REGISTER_COMPONENT(Camera) {
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine
