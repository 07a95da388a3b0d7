#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 UiPainter::ToPixels(Vec2 p) const {
    if (canvas->IsOverlay()) return canvas->CanvasToScreen(p);
    return ctx->ToPixels(canvas->CanvasToWorld(p));
}

float UiPainter::PixelScale() const {
    if (canvas->IsOverlay()) return canvas->ScaleFactor();
    return ctx->PixelsPerUnit() * std::fabs(canvas->transform().LossyScale().x);
}

void UiPainter::Rect(const UiRect& r, float u0, float v0, float u1, float v1, Color color) {
    UiRect q = r;
    if (clipped) {
        q = r.Intersect(clip);
        if (q.Size().x <= 0 || q.Size().y <= 0) return;
        Vec2 size = r.Size();
        if (size.x > 0) {
            float a = (q.min.x - r.min.x) / size.x, b = (q.max.x - r.min.x) / size.x;
            float du = u1 - u0;
            u1 = u0 + du * b;
            u0 = u0 + du * a;
        }
        if (size.y > 0) {
            // v0 is the top of the picture.
            float a = (r.max.y - q.max.y) / size.y, b = (r.max.y - q.min.y) / size.y;
            float dv = v1 - v0;
            v1 = v0 + dv * b;
            v0 = v0 + dv * a;
        }
    }
    if (q.Size().x <= 0 || q.Size().y <= 0 || color.a <= 0) return;
    Vec2 pts[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
    Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    Polygon(pts, uvs, 4, color);
}

void UiPainter::Polygon(const Vec2* points, const Vec2* uvs, int count, Color color) {
    if (count < 3 || color.a <= 0) return;
    if (count != 4) polygons = true;
    SDL_Color c = ToSdlColor(color);
    int base = static_cast<int>(ctx->vertices.size());
    for (int i = 0; i < count; ++i) {
        Vec2 p = ToPixels(points[i]);
        ctx->vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{uvs[i].x, uvs[i].y}});
    }
    for (int i = 1; i + 1 < count; ++i) {
        ctx->indices.push_back(base);
        ctx->indices.push_back(base + i);
        ctx->indices.push_back(base + i + 1);
    }
}

namespace {
// One white texel: plain colour drawn straight into a surface.
const SDL_Surface* WhitePixel() {
    static SDL_Surface* pixel = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) SDL_FillRect(s, nullptr, 0xFFFFFFFF);
        return s;
    }();
    return pixel;
}
}  // namespace

void UiPainter::Flush(SDL_Texture* texture, const SDL_Surface* picture, bool white) {
    if (ctx->direct && !polygons && (picture || !texture) && WhitePixel()) {
        if (!picture) {
            picture = WhitePixel();
            white = true;
        }
        // What SDL has queued goes first, to keep the order.
        if (ctx->sdlPending) SDL_RenderFlush(ctx->renderer);
        ctx->sdlPending = false;
        auto& v = ctx->vertices;
        for (size_t i = 0; i + 3 < v.size(); i += 4) {
            SDL_FPoint corners[4] = {v[i].position, v[i + 1].position, v[i + 2].position, v[i + 3].position};
            BlitQuad(ctx->direct, ctx->clip, picture, corners, v[i + 3].tex_coord.x, v[i + 3].tex_coord.y,
                     v[i + 1].tex_coord.x, v[i + 1].tex_coord.y, v[i].color, false, false, white);
        }
        v.clear();
        ctx->indices.clear();
        return;
    }
    if (!polygons || !ctx->direct) {
        ctx->Flush(texture, false);
        return;
    }
    // Drawing straight into a surface takes quads only: fans go through SDL.
    SDL_Surface* direct = ctx->direct;
    ctx->direct = nullptr;
    ctx->Flush(texture, false);
    ctx->direct = direct;
    ctx->sdlPending = true;
    polygons = false;
}

ZAN_REGISTER_COMPONENT(Graphic) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
