/*
 * Converts between a canvas's own units and screen pixels or world points, and hands drawing to
 * the UI system. An overlay canvas gets its scale from ScaleFactor and its corner from Place, and
 * RootRect and both screen conversions use that pair so that they agree. A world canvas takes its
 * size from its RectTransform and its place from its transform. Awake registers either kind with
 * the world's UI system.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScaleFactor(Vec2 screen) const {
    if (!IsOverlay()) return 1;
    // Work is done in logarithms so that twice and half the size weigh the same. A 2160x1920
    // screen against 1080x1920 gives w = 1 and h = 0: a match of 0 scales by 2, 1 by 1, and 0.5 by
    // about 1.41. The floor of 1 keeps zero sizes out of the division and the logarithm.
    float w = std::log2(std::max(1.0f, screen.x) / std::max(1.0f, referenceResolution.x));
    float h = std::log2(std::max(1.0f, screen.y) / std::max(1.0f, referenceResolution.y));
    // The smaller ratio, so the whole reference rectangle fits on the screen.
    if (fitReference) return std::exp2(std::min(w, h));
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

float Canvas::ScaleFactor() const {
    UiSystem* ui = UiSystem::Current();
    return ScaleFactor(ui ? ui->ScreenSize() : Vec2{kReferenceWidth, kReferenceHeight});
}

namespace {
Vec2 ScreenOf() {
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->ScreenSize() : Vec2{kReferenceWidth, kReferenceHeight};
}

// Where the canvas's rectangle lies on the output: its bottom left corner and its size, in pixels.
struct Placement {
    Vec2 bottomLeft, size;
};

Placement Place(const Canvas& c, Vec2 screen) {
    // Output y runs down, so the bottom left corner is at y = screen height.
    if (!c.fitReference) return {{0, screen.y}, screen};
    Letterbox box = Letterbox::Fit(static_cast<int>(screen.x), static_cast<int>(screen.y));
    return {{box.left, box.viewTop + box.viewHeight}, {box.width, box.viewHeight}};
}
}  // namespace

UiRect Canvas::RootRect() const {
    if (IsOverlay()) {
        Vec2 screen = ScreenOf();
        float f = ScaleFactor(screen);
        Vec2 size = Place(*this, screen).size;
        return {{0, 0}, {size.x / f, size.y / f}};
    }
    auto* rt = GetComponent<RectTransform>();
    Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    // The pivot lies at the origin: a 100x100 canvas with a centred pivot spans -50 to 50.
    Vec2 lo{-size.x * pivot.x, -size.y * pivot.y};
    return {lo, lo + size};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    Vec2 screen = ScreenOf();
    float f = ScaleFactor(screen);
    Vec2 o = Place(*this, screen).bottomLeft;
    return {o.x + p.x * f, o.y - p.y * f};
}

Vec2 Canvas::ScreenToCanvas(Vec2 s) const {
    Vec2 screen = ScreenOf();
    float f = ScaleFactor(screen);
    Vec2 o = Place(*this, screen).bottomLeft;
    return {(s.x - o.x) / f, (o.y - s.y) / f};
}

Vec2 Canvas::CanvasToWorld(Vec2 p) const {
    return transform().TransformPoint(Vec3(p)).XY();
}

Vec2 Canvas::WorldToCanvas(Vec2 world) const {
    return transform().InverseTransformPoint(Vec3(world)).XY();
}

void Canvas::Awake() {
    Renderer::Awake();
    UiSystem::Of(World::Current()).Add(*this);
}

bool Canvas::WorldBounds(Bounds2D& out) const {
    if (IsOverlay()) return false;
    UiRect r = RootRect();
    // All four corners are needed, since a turned canvas may have any of them outermost.
    Vec2 pts[4] = {CanvasToWorld(r.min), CanvasToWorld({r.max.x, r.min.y}), CanvasToWorld(r.max),
                   CanvasToWorld({r.min.x, r.max.y})};
    // Starting from a real corner keeps the world origin out of the box.
    out.min = out.max = pts[0];
    for (auto& p : pts) {
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return true;
}

void Canvas::Draw(DrawContext& ctx) {
    // Screen canvases are drawn over the scene by the UI system.
    if (IsOverlay()) return;
    if (UiSystem* ui = UiSystem::Current()) ui->DrawCanvas(ctx, *this);
}

ZAN_REGISTER_COMPONENT(Canvas) {
    RegisterRendererFields(type);
    type.Field("renderMode", &Canvas::renderMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("fitReference", &Canvas::fitReference);
}

}  // namespace engine
