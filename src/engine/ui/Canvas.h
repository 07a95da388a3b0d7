#pragma once

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // over everything, the whole screen
    WorldSpace           // a rectangle in the world, sorted with the sprites
};

template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr std::array<std::pair<std::string_view, CanvasRenderMode>, 2> values{{
        {"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
        {"WorldSpace", CanvasRenderMode::WorldSpace},
    }};
};

// The root of a UI tree. A screen canvas covers the screen and is scaled from the
// reference resolution: its units are reference pixels stretched to the screen's
// shape, matching the width, the height or between (`matchWidthOrHeight` 0..1).
// A world canvas is its RectTransform's size in canvas units, placed and scaled
// by its transform (0.01 makes 100 units one metre), and sorts like a sprite.
class Canvas : public Renderer {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    // Lie over the game's view: scaled as the reference screen is fitted, the canvas is
    // the view (the reference width, and the reference height plus what a taller
    // screen shows above and below), so a centred reference-sized child sits exactly
    // over the reference screen and anchors at the top or bottom follow the view's
    // edges. matchWidthOrHeight is unused then.
    bool fitReference = false;

    // Screen pixels per canvas unit, for a screen of `screen` pixels.
    float ScaleFactor(Vec2 screen) const;
    float ScaleFactor() const;
    // The canvas's own rectangle in its units.
    UiRect RootRect() const;
    bool IsOverlay() const { return renderMode == CanvasRenderMode::ScreenSpaceOverlay; }

    // Canvas units to output pixels (origin top left, y down) and back, for a
    // screen canvas on a screen of the UI system's size.
    Vec2 CanvasToScreen(Vec2 p) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    // A world canvas: canvas units to world points and back.
    Vec2 CanvasToWorld(Vec2 p) const;
    Vec2 WorldToCanvas(Vec2 world) const;

    void Awake() override;
    bool WorldBounds(Bounds2D& out) const override;
    void Draw(DrawContext& ctx) override;
};

}  // namespace engine
