/*
 * Turns rectangles and polygons in canvas units into pixels. Rect clips and passes four corners to
 * Polygon, which adds them to the draw context's queue; Flush then sends the queue to SDL or, when
 * the target is a surface and the queue holds only quads, blits them one by one. Everything queued
 * between two flushes is drawn with the same texture. Fill can skip the queue and mix a plain
 * colour straight into the surface, but flushes what is waiting first, so that the drawing order
 * holds.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

Vec2 UiPainter::ToPixels(Vec2 p) const {
    if (canvas->IsOverlay()) return canvas->CanvasToScreen(p);
    return ctx->ToPixels(canvas->CanvasToWorld(p));
}

float UiPainter::PixelScale() const {
    if (canvas->IsOverlay()) return canvas->ScaleFactor();
    // The x scale stands for both axes; fabs keeps the result positive on a mirrored canvas.
    return ctx->PixelsPerUnit() * std::fabs(canvas->transform().LossyScale().x);
}

void UiPainter::Rect(const UiRect& r, float u0, float v0, float u1, float v1, Color color) {
    UiRect q = r;
    if (clipped) {
        q = r.Intersect(clip);
        if (q.Size().x <= 0 || q.Size().y <= 0) return;
        Vec2 size = r.Size();
        // The texture range is cut in the same proportion. If the left quarter of a 100 wide
        // rectangle is clipped, a is 0.25 and b is 1, so u 0..1 becomes 0.25..1. u1 is set first
        // because it needs the old u0.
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
    // The corners run bottom left, bottom right, top right, top left. Flush relies on this order
    // when it takes the top left from corner 3 and the bottom right from corner 1.
    Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    Polygon(pts, uvs, 4, color);
}

void UiPainter::Fill(const UiRect& r, Color color) {
    SDL_Surface* target = ctx->direct;
    // The direct way writes RGBA bytes at screen positions, so world canvases and other pixel
    // formats go through the queue.
    if (!target || !canvas->IsOverlay() || target->format->format != SDL_PIXELFORMAT_RGBA32) {
        Rect(r, 0, 0, 1, 1, color);
        Flush(nullptr);
        return;
    }
    UiRect q = clipped ? r.Intersect(clip) : r;
    if (q.Size().x <= 0 || q.Size().y <= 0 || color.a <= 0) return;
    if (!ctx->vertices.empty()) Flush(nullptr);
    ctx->BeginDirect();
    // Canvas y points up and pixel y down, so the top left pixel corner comes from min x and max
    // y.
    Vec2 a = ToPixels({q.min.x, q.max.y}), b = ToPixels({q.max.x, q.min.y});
    // Pixel centres inside the rectangle, as the quad drawing decides.
    int x0 = std::max(ctx->clip.x, static_cast<int>(std::ceil(a.x - 0.5f)));
    // A left edge at 2.3 starts at pixel 2, whose centre is 2.5; one at 2.6 starts at 3. The end
    // is exclusive and rounded the same way, so rectangles sharing an edge neither overlap nor
    // leave a gap.
    int x1 = std::min(ctx->clip.x + ctx->clip.w, static_cast<int>(std::ceil(b.x - 0.5f)));
    int y0 = std::max(ctx->clip.y, static_cast<int>(std::ceil(a.y - 0.5f)));
    int y1 = std::min(ctx->clip.y + ctx->clip.h, static_cast<int>(std::ceil(b.y - 0.5f)));
    // The loops below write to memory unchecked, so the range must also lie within the surface,
    // whatever the clip says.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, target->w), y1 = std::min(y1, target->h);
    if (x0 >= x1 || y0 >= y1) return;
    SDL_Color c = ToSdlColor(color);
    unsigned alpha = c.a, keep = 255 - c.a;
    unsigned sr = c.r * alpha, sg = c.g * alpha, sb = c.b * alpha;
#if defined(__SSE2__)
    // Four pixels at a time, with the same sums as one at a time.
    const __m128i add16 = _mm_setr_epi16(static_cast<short>(sr + 128), static_cast<short>(sg + 128),
                                         static_cast<short>(sb + 128), 0, static_cast<short>(sr + 128),
                                         static_cast<short>(sg + 128), static_cast<short>(sb + 128), 0);
    const __m128i keep16 = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i by257 = _mm_set1_epi16(257);
    // Alpha is the top byte of each little-endian pixel. It is forced to 255 afterwards, so the
    // sum in its lane does not matter.
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    // The largest sum is 255 * 255 + 128 = 65153, which fits 16 unsigned bits, so the casts to
    // short lose nothing. mulhi keeps the upper half of the product, which is the >> 16 of the
    // loop below.
    auto mix = [&](__m128i d16) {
        return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(d16, keep16), add16), by257);
    };
#endif
    for (int y = y0; y < y1; ++y) {
        Uint8* p = static_cast<Uint8*>(target->pixels) + y * target->pitch + x0 * 4;
        int x = x0;
#if defined(__SSE2__)
        for (; x + 4 <= x1; x += 4, p += 16) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i out = _mm_packus_epi16(mix(_mm_unpacklo_epi8(d, zero)), mix(_mm_unpackhi_epi8(d, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(out, alphaMask));
        }
#endif
        // Takes the last pixels of a row, at most three after the SSE2 loop, or the whole row
        // without it.
        for (; x < x1; ++x, p += 4) {
            // (v + 128) * 257 >> 16 divides by 255, rounded.
            unsigned r = sr + p[0] * keep, g = sg + p[1] * keep, bl = sb + p[2] * keep;
            // White at alpha 128 over black: 255 * 128 = 32640, and (32640 + 128) * 257 >> 16 is
            // 128.
            p[0] = static_cast<Uint8>(((r + 128) * 257) >> 16);
            p[1] = static_cast<Uint8>(((g + 128) * 257) >> 16);
            p[2] = static_cast<Uint8>(((bl + 128) * 257) >> 16);
            p[3] = 255;
        }
    }
}

void UiPainter::Polygon(const Vec2* points, const Vec2* uvs, int count, Color color) {
    if (count < 3 || color.a <= 0) return;
    // One shape that is not a quad marks the whole batch, since the direct path in Flush reads
    // vertices in fours.
    if (count != 4) polygons = true;
    SDL_Color c = ToSdlColor(color);
    int base = static_cast<int>(ctx->vertices.size());
    for (int i = 0; i < count; ++i) {
        Vec2 p = ToPixels(points[i]);
        ctx->vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{uvs[i].x, uvs[i].y}});
    }
    // A fan from the first point: five points give 0-1-2, 0-2-3 and 0-3-4, which suits convex
    // outlines. `base` shifts the indices past vertices already queued.
    for (int i = 1; i + 1 < count; ++i) {
        ctx->indices.push_back(base);
        ctx->indices.push_back(base + i);
        ctx->indices.push_back(base + i + 1);
    }
}

namespace {
// One white texel: plain colour drawn straight into a surface.
const SDL_Surface* WhitePixel() {
    // Made once and kept. If it cannot be made, the null result sends Flush through the context
    // instead.
    static SDL_Surface* pixel = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) SDL_FillRect(s, nullptr, 0xFFFFFFFF);
        return s;
    }();
    return pixel;
}
}  // namespace

void UiPainter::Flush(SDL_Texture* texture, const SDL_Surface* picture, bool white) {
    // No texture means plain colour and can be blitted; a texture that came without its picture
    // cannot.
    if (ctx->direct && !polygons && (picture || !texture) && WhitePixel()) {
        if (!picture) {
            picture = WhitePixel();
            white = true;
        }
        // What SDL has queued goes first, to keep the order.
        ctx->BeginDirect();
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
    // The surface is set aside for this one flush and put back after it. `polygons` is cleared so
    // that the next batch of quads can be blitted directly again.
    ctx->direct = nullptr;
    ctx->Flush(texture, false);
    ctx->direct = direct;
    ctx->sdlPending = true;
    polygons = false;
}

ZAN_REGISTER_COMPONENT(Graphic) {
    type.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::material);
}

}  // namespace engine
