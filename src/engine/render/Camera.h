#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/input/InputEvent.h"  // kReferenceWidth, kReferenceHeight
#include "engine/tween/ShakeTarget.h"

namespace engine {

// Screen coordinates are reference pixels: a 1080 x 1920 portrait screen, origin
// at the top left, y down (as input reports them), whatever the window's real
// size. The window maps them into its letterboxed area (Letterbox).

// Where the reference screen sits inside a window of another size: scaled to
// fit, centred. A window taller than the reference shows more of the scene above
// and below it (the view), up to kTallestView; only beyond that, and at the sides
// of a wider window, are there bars.
struct Letterbox {
    // Height over width of the tallest view the scene fills (a 9:21 phone).
    static constexpr float kTallestView = 21.0f / 9.0f;

    float scale = 1;  // window pixels per reference pixel
    float left = 0, top = 0;
    float width = kReferenceWidth, height = kReferenceHeight;  // of the reference screen, in window pixels
    float viewTop = 0, viewHeight = kReferenceHeight;           // of the view, in window pixels

    static Letterbox Fit(int windowWidth, int windowHeight);
    // For the size of the output the scene was last drawn to (see SetOutput).
    static Letterbox Current();
    // The drawing output's size in pixels; the reference size until something is drawn.
    static void SetOutput(int width, int height);
    // Window pixels (origin top left, y down) to reference pixels, and back.
    Vec2 WindowToReference(Vec2 window) const;
    Vec2 ReferenceToWindow(Vec2 reference) const;
};

// Axis-aligned world rectangle.
struct Bounds2D {
    Vec2 min, max;
    bool Overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
};

// The orthographic camera. Its view always has the reference screen's shape, so
// what is seen does not depend on the window.
class Camera : public Component, public ShakeTarget {
public:
    float orthographicSize = 9.6f;  // half the view's height, in world units
    Color backgroundColor{0.106f, 0.122f, 0.231f, 1};
    // Added to the transform's position by camera shakes, so a shake never fights
    // whatever else moves the camera.
    Vec3 shakeOffset;
    void SetShakeOffset(Vec3 offset) override { shakeOffset = offset; }

    // The camera tagged "MainCamera", else the first active camera; null if none.
    static Camera* main();

    float HalfWidth() const { return orthographicSize * kReferenceWidth / kReferenceHeight; }
    // Half the height of what is seen on the current output: the reference
    // screen's plus what a taller window shows above and below it.
    float HalfViewHeight() const;
    Vec2 ViewCentre() const;
    Bounds2D ViewBounds() const;
    // Reference pixels per world unit (100 at the default size).
    float PixelsPerUnit() const { return kReferenceHeight / (2 * orthographicSize); }

    // Screen points are reference pixels; z carries through unchanged.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Viewport points: the screen's fractions, (0, 0) top left to (1, 1) bottom right.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
};

}  // namespace engine
