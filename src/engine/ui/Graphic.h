#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/tween/ColorTarget.h"
#include "engine/ui/RectTransform.h"

#include <SDL2/SDL.h>

namespace engine {

class Canvas;
struct DrawContext;

// How one canvas is being drawn: where canvas units land in the output, the alpha
// of the canvas groups above, and the clip rectangle of scroll views above.
struct UiPainter {
    DrawContext* ctx = nullptr;
    const Canvas* canvas = nullptr;
    float alpha = 1;
    bool clipped = false;
    UiRect clip;            // canvas units
    bool polygons = false;  // something other than quads is queued

    Vec2 ToPixels(Vec2 canvasPoint) const;
    // Output pixels per canvas unit.
    float PixelScale() const;
    // Queues a rectangle (canvas units) with its texture rectangle, clipped; `corners`
    // from the lower left, counter-clockwise.
    void Rect(const UiRect& r, float u0, float v0, float u1, float v1, Color color);
    // Queues a triangle fan of canvas points with their texture points (not clipped:
    // callers clip radial fills themselves).
    void Polygon(const Vec2* points, const Vec2* uvs, int count, Color color);
    // A rectangle of one colour: blended straight into an off-screen surface when it
    // can be (a screen canvas), else queued and drawn like any other.
    void Fill(const UiRect& r, Color color);
    // Draws what is queued with `texture` (null: plain colour). `picture`, the
    // texture's premultiplied pixels (`white`: white wherever it shows), lets it
    // go straight into an off-screen surface.
    void Flush(SDL_Texture* texture, const SDL_Surface* picture = nullptr, bool white = false);
};

// Base of everything a canvas draws: a colour and whether it takes raycasts.
class Graphic : public Component, public ColorTarget {
public:
    Color color;
    bool raycastTarget = true;
    // Set by a control on the graphic (pressed, disabled looks); multiplies `color`
    // when drawn, so tweens of the colour and control looks do not fight.
    Color tint{1, 1, 1, 1};
    // Shader parameters some graphics read (an image's moving highlight); none by default.
    MaterialSlot material;

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }

    RectTransform* Rect() const { return GetComponent<RectTransform>(); }
    // Whether output point `screen` hits this graphic (its rectangle, by default).
    virtual bool HitTest(const UiRect& canvasRect, Vec2 canvasPoint) const {
        return canvasRect.Contains(canvasPoint);
    }
    virtual void Draw(UiPainter& painter, const UiRect& canvasRect) = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic& o)
        : Component(o),
          ColorTarget(o),
          color(o.color),
          raycastTarget(o.raycastTarget),
          material(o.material) {}
    Color Tint(const UiPainter& p) const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * p.alpha};
    }
};

// UI graphic types share the base's fields (color, raycastTarget).
template <typename T>
void RegisterGraphicFields(TypeBuilder<T>& type) {
    type.template Base<Graphic>();
}

}  // namespace engine
