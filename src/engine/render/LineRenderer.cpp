/*
 * Turns a list of points into quads laid along its segments, textured or plain, and flushes them
 * together. WorldPoints brings the points into world space for both WorldBounds and Draw, so the
 * two work from the same line. Draw carries the distance walked from one segment to the next,
 * which keeps a repeating picture continuous around corners. Fewer than two points give no bounds
 * and no drawing.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A very long line with a tiny texture scale would queue millions of copies.
constexpr int kMaxPieces = 4096;
}  // namespace

// An index out of range is ignored; the list does not grow here.
void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vec3{};
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> out;
    out.reserve(positions.size());
    const Transform& t = gameObject().transform();
    for (const Vec3& p : positions) out.push_back(useWorldSpace ? p.XY() : t.TransformPoint(p).XY());
    return out;
}

bool LineRenderer::WorldBounds(Bounds2D& out) const {
    auto pts = WorldPoints();
    if (pts.size() < 2) return false;
    out.min = out.max = pts[0];
    for (Vec2 p : pts) {
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    // The strip's corners lie half a width from its points, so growing the box by that much on
    // each side covers them whatever the direction.
    float half = width * 0.5f;
    out.min -= Vec2{half, half};
    out.max += Vec2{half, half};
    return true;
}

void LineRenderer::Draw(DrawContext& ctx) {
    auto pts = WorldPoints();
    if (pts.size() < 2) return;
    bool placeholder = SortingLayerIndex() < 0;
    Color c = placeholder ? kPlaceholderColor : Tinted(color);
    SDL_Texture* tex = nullptr;
    float scale = textureScale.x;
    if (!placeholder && !texture.Empty()) {
        const Sprite* s = Sprite::Get(texture.path);
        // While tex stays null the strip is still drawn, as plain quads. A scale too small to
        // divide by also ends up plain, but in the line's own colour.
        if (!s->Ok()) {
            c = kPlaceholderColor;
        } else if (scale > 1e-6f) {
            // One copy of the picture spans 1/scale world units along the line.
            tex = ctx.textures->ForSprite(*s, ctx.PixelsPerUnit() / scale, width * ctx.PixelsPerUnit());
            if (!tex) c = kPlaceholderColor;
        }
    }
    float half = width * 0.5f;
    float distance = 0;
    int pieces = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[i + 1];
        float len = (b - a).Length();
        // Repeated points have no direction, and dividing by their length would spoil the corners.
        if (len < 1e-6f) continue;
        Vec2 dir = (b - a) / len;
        Vec2 n{-dir.y * half, dir.x * half};
        auto quad = [&](float from, float to, float u0, float u1) {
            Vec2 p0 = a + dir * from, p1 = a + dir * to;
            Vec2 corners[4] = {p0 - n, p1 - n, p1 + n, p0 + n};
            ctx.Quad(corners, u0, 0, u1, 1, c);
        };
        if (!tex) {
            quad(0, len, 0, 1);
        } else {
            // Split the segment where u crosses a whole number.
            float u = distance * scale + textureOffset.x;
            float uEnd = (distance + len) * scale + textureOffset.x;
            float at = 0;
            // With scale 2, offset 0 and a segment from 0.75 to 1.5 units, u runs from 1.5 to 3
            // and gives the pieces 1.5 to 2 and 2 to 3. The cap counts pieces over the whole line,
            // not per segment.
            while (u < uEnd - 1e-6f && pieces < kMaxPieces) {
                float cell = std::floor(u);
                float next = std::min(cell + 1, uEnd);
                float to = at + (next - u) / scale;
                // Taking off the cell keeps u within 0 to 1, also for negative offsets, because
                // floor rounds down: -0.25 becomes 0.75.
                quad(at, to, u - cell, next - cell);
                at = to;
                u = next;
                ++pieces;
            }
        }
        distance += len;
    }
    ctx.Flush(tex, Additive());
}

ZAN_REGISTER_COMPONENT(LineRenderer) {
    RegisterRendererFields(type);
    type.Field("positions", &LineRenderer::positions);
    type.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    type.Field("width", &LineRenderer::width);
    type.Field("color", &LineRenderer::color);
    type.Field("texture", &LineRenderer::texture);
    type.Field("textureScale", &LineRenderer::textureScale);
    type.Field("textureOffset", &LineRenderer::textureOffset);
}

}  // namespace engine
