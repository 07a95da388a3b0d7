#include "engine/render/SoftwareBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Narrows [lo, hi) to the x where 0 <= k0 + k1 x < 1 (`inv` = 1 / k1, or 0 when
// k1 is 0); false if nothing is left.
bool Span(double k0, double k1, double inv, double& lo, double& hi) {
    if (inv == 0) return k0 >= 0 && k0 < 1 && lo < hi;
    double a = -k0 * inv, b = (1 - k0) * inv;
    if (k1 < 0) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    return lo < hi;
}

inline uint32_t Mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

enum class Mode { Copy, Blend, Tinted, Add, WhiteBlend, WhiteAdd };

// For a picture that is white wherever it shows, every pixel's result depends on
// its alpha alone: these tables give it.
struct WhiteTables {
    uint8_t alpha[256];
    uint8_t add[3][256];
    // The same as one premultiplied RGBA32 pixel per alpha.
    uint32_t pixel[256];
};

#if defined(__SSE2__)
// Four pixels at once, in 16-bit lanes, with the very sums of the one-pixel
// code below, so both give the same picture to the bit.
inline __m128i Mul255x8(__m128i a, __m128i b) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha in all four of its lanes.
inline __m128i AlphaLanes(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}

// `src` (premultiplied, four pixels) over or added to `dst`; the result keeps
// dst's alpha bytes unless `opaqueOut`.
template <bool AddOnly, bool OpaqueOut>
inline __m128i Combine(__m128i src, __m128i dst) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    __m128i out;
    if constexpr (AddOnly) {
        out = _mm_adds_epu8(src, dst);
    } else {
        const __m128i full = _mm_set1_epi16(255);
        __m128i slo = _mm_unpacklo_epi8(src, zero), shi = _mm_unpackhi_epi8(src, zero);
        __m128i dlo = _mm_unpacklo_epi8(dst, zero), dhi = _mm_unpackhi_epi8(dst, zero);
        dlo = Mul255x8(dlo, _mm_sub_epi16(full, AlphaLanes(slo)));
        dhi = Mul255x8(dhi, _mm_sub_epi16(full, AlphaLanes(shi)));
        out = _mm_packus_epi16(_mm_add_epi16(slo, dlo), _mm_add_epi16(shi, dhi));
    }
    if constexpr (OpaqueOut) return _mm_or_si128(out, alphaMask);
    return _mm_or_si128(_mm_andnot_si128(alphaMask, out), _mm_and_si128(alphaMask, dst));
}

// The tint and fade applied to four premultiplied pixels.
inline __m128i Tint4(__m128i px, __m128i mod16, __m128i fade16) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = Mul255x8(Mul255x8(_mm_unpacklo_epi8(px, zero), mod16), fade16);
    __m128i hi = Mul255x8(Mul255x8(_mm_unpackhi_epi8(px, zero), mod16), fade16);
    return _mm_packus_epi16(lo, hi);
}
// Four source pixels (premultiplied, untinted) onto the target in mode M.
template <Mode M>
inline void Put4(__m128i sp, uint8_t* dst, __m128i mod16, __m128i fade16) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    if constexpr (M == Mode::Copy) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(sp, alphaMask));
        return;
    }
    if constexpr (M == Mode::Tinted || M == Mode::Add) sp = Tint4(sp, mod16, fade16);
    __m128i a = _mm_and_si128(sp, alphaMask);
    int none = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128()));
    if (none == 0xFFFF) return;
    auto* out = reinterpret_cast<__m128i*>(dst);
    if constexpr (M == Mode::Blend) {
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(out, sp);
            return;
        }
        __m128i d = _mm_loadu_si128(out);
        // Where the picture shows nothing the target stays as it was.
        __m128i keep = _mm_cmpeq_epi32(a, _mm_setzero_si128());
        __m128i r = Combine<false, true>(sp, d);
        _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, r)));
    } else {
        __m128i d = _mm_loadu_si128(out);
        constexpr bool add = M == Mode::Add || M == Mode::WhiteAdd;
        _mm_storeu_si128(out, Combine<add, false>(sp, d));
    }
}
#endif

// One row's run of pixels; the mode is fixed per call so the loop has no choices.
// `Straight`: the row stays on one picture row (t does not change), `src` is that row.
template <Mode M, bool Clamp, bool Straight>
void Row(uint8_t* dst, int count, const uint8_t* src, int pitch, int w, int h, int32_t s, int32_t t,
         int32_t ds, int32_t dt, SDL_Color mod, const WhiteTables& white) {
    int i = 0;
#if defined(__SSE2__)
    {
        const __m128i mod16 = _mm_setr_epi16(mod.r, mod.g, mod.b, 255, mod.r, mod.g, mod.b, 255);
        const __m128i fade16 = _mm_set1_epi16(mod.a);
        // Drawn at its own size (text mostly), a row reads neighbouring texels:
        // four at once. Every step is one texel when the ends are count - 1 apart.
        bool contiguous = false;
        if constexpr (Straight && !Clamp)
            contiguous = count >= 4 && ds > 0 && ds < 2 * 65536 &&
                         ((static_cast<int64_t>(s) + static_cast<int64_t>(count - 1) * ds) >> 16) ==
                             (s >> 16) + count - 1;
        for (; contiguous && i + 4 <= count; i += 4, dst += 16) {
            __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + (s >> 16) * 4));
            s += 4 * ds;
            if constexpr (M == Mode::WhiteBlend || M == Mode::WhiteAdd) {
                // What the white tables hold, worked out from the alpha alone.
                const __m128i zero = _mm_setzero_si128();
                __m128i lo = Mul255x8(AlphaLanes(_mm_unpacklo_epi8(sp, zero)), fade16);
                __m128i hi = Mul255x8(AlphaLanes(_mm_unpackhi_epi8(sp, zero)), fade16);
                sp = _mm_packus_epi16(Mul255x8(lo, mod16), Mul255x8(hi, mod16));
            }
            Put4<M>(sp, dst, mod16, fade16);
        }
        for (; i + 4 <= count; i += 4, dst += 16) {
            // Gathered in registers: four small stores read back as one would stall.
            auto fetch = [&]() -> int {
                int sx = s >> 16, ty = t >> 16;
                s += ds;
                t += dt;
                if constexpr (Clamp) {
                    sx = sx < 0 ? 0 : (sx >= w ? w - 1 : sx);
                    ty = ty < 0 ? 0 : (ty >= h ? h - 1 : ty);
                }
                const uint8_t* p = Straight ? src + sx * 4 : src + ty * pitch + sx * 4;
                uint32_t v;
                if constexpr (M == Mode::WhiteBlend || M == Mode::WhiteAdd)
                    v = white.pixel[p[3]];
                else
                    std::memcpy(&v, p, 4);
                return static_cast<int>(v);
            };
            int p0 = fetch(), p1 = fetch(), p2 = fetch(), p3 = fetch();
            __m128i sp = _mm_setr_epi32(p0, p1, p2, p3);
            Put4<M>(sp, dst, mod16, fade16);
        }
    }
#endif
    for (; i < count; ++i, s += ds, t += dt, dst += 4) {
        int sx = s >> 16, ty = t >> 16;
        if constexpr (Clamp) {
            sx = sx < 0 ? 0 : (sx >= w ? w - 1 : sx);
            ty = ty < 0 ? 0 : (ty >= h ? h - 1 : ty);
        }
        const uint8_t* p = Straight ? src + sx * 4 : src + ty * pitch + sx * 4;
        if constexpr (M == Mode::Copy) {
            uint32_t v;
            std::memcpy(&v, p, 4);
            v |= 0xFF000000u;
            std::memcpy(dst, &v, 4);
        } else if constexpr (M == Mode::Blend) {
            // Premultiplied RGBA32: red and blue scale together in one word, and the
            // picture's own share needs no multiply.
            uint32_t sp, dp;
            std::memcpy(&sp, p, 4);
            uint32_t a = sp >> 24;
            if (a == 0) continue;
            if (a == 255) {
                std::memcpy(dst, &sp, 4);
                continue;
            }
            std::memcpy(&dp, dst, 4);
            uint32_t inv = 255 - a;
            uint32_t rb = (dp & 0x00FF00FFu) * inv + 0x00800080u;
            rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            uint32_t g = ((dp >> 8) & 0xFFu) * inv + 0x80u;
            g = ((g + (g >> 8)) >> 8) & 0xFFu;
            uint32_t out = ((sp & 0x00FFFFFFu) + (rb | (g << 8))) | 0xFF000000u;
            std::memcpy(dst, &out, 4);
        } else if constexpr (M == Mode::WhiteAdd) {
            uint32_t a = p[3];
            if (a == 0) continue;
            uint32_t nr = dst[0] + white.add[0][a], ng = dst[1] + white.add[1][a],
                     nb = dst[2] + white.add[2][a];
            dst[0] = static_cast<uint8_t>(nr > 255 ? 255 : nr);
            dst[1] = static_cast<uint8_t>(ng > 255 ? 255 : ng);
            dst[2] = static_cast<uint8_t>(nb > 255 ? 255 : nb);
        } else if constexpr (M == Mode::WhiteBlend) {
            uint32_t alpha = white.alpha[p[3]];
            if (alpha == 0) continue;
            uint32_t inv = 255 - alpha;
            dst[0] = static_cast<uint8_t>(white.add[0][p[3]] + Mul255(dst[0], inv));
            dst[1] = static_cast<uint8_t>(white.add[1][p[3]] + Mul255(dst[1], inv));
            dst[2] = static_cast<uint8_t>(white.add[2][p[3]] + Mul255(dst[2], inv));

        } else {
            // Tinted or added: the premultiplied colour times the tint and the fade.
            uint32_t alpha = Mul255(p[3], mod.a);
            if (alpha == 0) continue;
            uint32_t r = Mul255(Mul255(p[0], mod.r), mod.a);
            uint32_t g = Mul255(Mul255(p[1], mod.g), mod.a);
            uint32_t b = Mul255(Mul255(p[2], mod.b), mod.a);
            uint32_t inv = M == Mode::Add ? 255 : 255 - alpha;
            uint32_t nr = r + Mul255(dst[0], inv), ng = g + Mul255(dst[1], inv), nb = b + Mul255(dst[2], inv);
            dst[0] = static_cast<uint8_t>(nr > 255 ? 255 : nr);
            dst[1] = static_cast<uint8_t>(ng > 255 ? 255 : ng);
            dst[2] = static_cast<uint8_t>(nb > 255 ? 255 : nb);
        }
    }
}

// Floor and ceiling of a / b for b > 0.
inline int64_t FloorDiv(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
inline int64_t CeilDiv(int64_t a, int64_t b) {
    return -FloorDiv(-a, b);
}

// The pixels [lead, lead + count) of a row of `n` whose texels, (s + i ds) >> 16, lie in `span`;
// false if none does.
bool ShownPart(const ShownSpan& span, int64_t s, int64_t ds, int n, int& lead, int& count) {
    if (span.first > span.last) return false;
    const int64_t lo = int64_t{span.first} << 16, hi = (int64_t{span.last} + 1) << 16;
    int64_t first = 0, last = n - 1;
    if (ds > 0) {
        first = std::max<int64_t>(first, CeilDiv(lo - s, ds));
        last = std::min<int64_t>(last, CeilDiv(hi - s, ds) - 1);
    } else if (ds < 0) {
        first = std::max<int64_t>(first, FloorDiv(s - hi, -ds) + 1);
        last = std::min<int64_t>(last, FloorDiv(s - lo, -ds));
    } else if (s < lo || s >= hi) {
        return false;
    }
    if (first > last) return false;
    lead = static_cast<int>(first);
    count = static_cast<int>(last - first + 1);
    return true;
}

BlitObserver observerFn = nullptr;
void* observerContext = nullptr;

}  // namespace

void SetBlitObserver(BlitObserver observer, void* context) {
    observerFn = observer;
    observerContext = context;
}

void Premultiply(SDL_Surface* s) {
    Premultiply(s, {0, 0, s->w, s->h});
}

void Premultiply(SDL_Surface* s, const SDL_Rect& part) {
    int x0 = std::max(0, part.x), x1 = std::min(s->w, part.x + part.w);
    int y0 = std::max(0, part.y), y1 = std::min(s->h, part.y + part.h);
    for (int y = y0; y < y1; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = x0; x < x1; ++x) {
            uint8_t* p = row + x * 4;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(Mul255(p[c], p[3]));
        }
    }
}

bool IsWhite(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = row + x * 4;
            if (p[3] != 0 && (p[0] != 255 || p[1] != 255 || p[2] != 255)) return false;
        }
    }
    return true;
}

std::vector<ShownSpan> ShownSpans(const SDL_Surface* s) {
    std::vector<ShownSpan> spans(static_cast<size_t>(std::max(0, s->h)), ShownSpan{0, -1});
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        int first = 0, last = s->w - 1;
        while (first < s->w && row[first * 4 + 3] == 0) ++first;
        while (last >= first && row[last * 4 + 3] == 0) --last;
        if (first <= last) spans[static_cast<size_t>(y)] = {first, last};
    }
    return spans;
}

bool IsOpaque(const SDL_Surface* s) {
    // The outermost pixels may be partly covered where the picture's edge falls
    // between pixels: they do not make a full-frame picture see-through.
    if (s->w < 3 || s->h < 3) return false;
    for (int y = 1; y + 1 < s->h; ++y) {
        auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 1; x + 1 < s->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

bool QuadCovers(const SDL_Rect& rect, const SDL_FPoint c[4]) {
    if (rect.w <= 0 || rect.h <= 0) return true;
    double ox = c[3].x, oy = c[3].y;
    double ux = c[2].x - ox, uy = c[2].y - oy;
    double vx = c[0].x - ox, vy = c[0].y - oy;
    double det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-9) return false;
    // The quad is convex: holding the four corner pixels' centres, with a margin
    // for rounding, it holds every centre between them.
    constexpr double kMargin = 1e-4;
    for (double px : {rect.x + 0.5, rect.x + rect.w - 0.5})
        for (double py : {rect.y + 0.5, rect.y + rect.h - 0.5}) {
            double a = ((px - ox) * vy - (py - oy) * vx) / det;
            double b = ((py - oy) * ux - (px - ox) * uy) / det;
            if (a < kMargin || a > 1 - kMargin || b < kMargin || b > 1 - kMargin) return false;
        }
    return true;
}

void BlitQuad(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, const SDL_FPoint c[4],
              float u0, float v0, float u1, float v1, SDL_Color mod, bool additive, bool opaque, bool white,
              const ShownSpan* shown) {
    if (observerFn) {
        BlitCall call{target, clip,  picture, {c[0], c[1], c[2], c[3]}, u0, v0, u1, v1, mod, additive,
                      opaque, white, shown};
        observerFn(call, observerContext);
    }
    if (mod.a == 0) return;
    // Adding black changes nothing (a light at rest).
    if (additive && mod.r == 0 && mod.g == 0 && mod.b == 0) return;
    // Edges from the top left corner: along u (to top right) and along v (to bottom left).
    double ox = c[3].x, oy = c[3].y;
    double ux = c[2].x - ox, uy = c[2].y - oy;
    double vx = c[0].x - ox, vy = c[0].y - oy;
    double det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-9) return;
    double minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
           maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    double minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
           maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // A corner far off the target (or not a number at all) must not reach the int casts.
    if (!std::isfinite(det) ||
        !(minX < clip.x + clip.w && maxX > clip.x && minY < clip.y + clip.h && maxY > clip.y))
        return;
    int y0 = std::max(clip.y, static_cast<int>(std::floor(std::max(minY, double(clip.y)))));
    int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(std::min(maxY, double(clip.y + clip.h)))));
    int xClip0 = std::max(clip.x, static_cast<int>(std::floor(std::max(minX, double(clip.x)))));
    int xClip1 =
        std::min(clip.x + clip.w, static_cast<int>(std::ceil(std::min(maxX, double(clip.x + clip.w)))));
    if (y0 >= y1 || xClip0 >= xClip1) return;

    const int w = picture->w, h = picture->h;
    // a (along u) and b (along v) as functions of the pixel centre.
    double ax = vy / det, ay = -vx / det;
    double bx = -uy / det, by = ux / det;
    double invAx = std::fabs(ax) < 1e-12 ? 0 : 1 / ax, invBx = std::fabs(bx) < 1e-12 ? 0 : 1 / bx;
    // Texel coordinates: s = (u0 + a (u1 - u0)) w, t = (v0 + b (v1 - v0)) h.
    double su = (u1 - u0) * w, tv = (v1 - v0) * h;
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    Mode mode = additive && white        ? Mode::WhiteAdd
                : white                  ? Mode::WhiteBlend
                : additive               ? Mode::Add
                : tinted || mod.a != 255 ? Mode::Tinted
                : opaque                 ? Mode::Copy
                                         : Mode::Blend;
    WhiteTables tables;
    if (white) {
        for (uint32_t a = 0; a < 256; ++a) {
            uint32_t alpha = Mul255(a, mod.a);
            tables.alpha[a] = static_cast<uint8_t>(alpha);
            tables.add[0][a] = static_cast<uint8_t>(Mul255(mod.r, alpha));
            tables.add[1][a] = static_cast<uint8_t>(Mul255(mod.g, alpha));
            tables.add[2][a] = static_cast<uint8_t>(Mul255(mod.b, alpha));
            tables.pixel[a] =
                tables.add[0][a] | (tables.add[1][a] << 8) | (tables.add[2][a] << 16) | (alpha << 24);
        }
    }
    auto* srcPixels = static_cast<const uint8_t*>(picture->pixels);
    const int srcPitch = picture->pitch;
    constexpr double kOne = 65536.0;

    // An upright picture (most of them: backdrops, text, the HUD) has one span and one
    // first texel for all its rows, found once. The sums are those of a turned picture's
    // rows, term for term, so the two draw alike to the bit.
    const bool upright = ay == 0 && bx == 0;
    const auto ds = static_cast<int64_t>(ax * su * kOne), dt = static_cast<int64_t>(bx * tv * kOne);
    const auto ds32 = static_cast<int32_t>(ds), dt32 = static_cast<int32_t>(dt);
    int uprightXs = 0, uprightXe = 0;
    int64_t uprightS = 0;
    if (upright) {
        double a0 = -ox * ax + (y0 + 0.5 - oy) * ay;
        a0 += 0.5 * ax;
        double lo = xClip0, hi = xClip1;
        if (!Span(a0, ax, invAx, lo, hi)) return;
        uprightXs = std::max(xClip0, static_cast<int>(std::ceil(lo - 1e-9)));
        uprightXe = std::min(xClip1, static_cast<int>(std::ceil(hi - 1e-9)));
        if (uprightXs >= uprightXe) return;
        double aStart = a0 + uprightXs * ax;
        uprightS = static_cast<int64_t>((u0 * w + aStart * su) * kOne);
    }

    auto drawRows = [&](auto modeTag) {
        constexpr Mode m = decltype(modeTag)::value;
        // An opaque picture scaled up repeats a row: the row above is copied.
        const uint8_t* lastRow = nullptr;
        int lastTy = -1;
        bool lastInside = false;
        for (int y = y0; y < y1; ++y) {
            double yc = y + 0.5 - oy;
            double b0 = -ox * bx + yc * by;  // at x = 0 (pixel centre x + 0.5 added below)
            b0 += 0.5 * bx;
            int xs, xe;
            int64_t s;
            double bStart;
            if (upright) {
                // b is the same along the row: the row is in or out whole.
                if (!(b0 >= 0 && b0 < 1)) continue;
                xs = uprightXs;
                xe = uprightXe;
                s = uprightS;
                bStart = b0 + xs * bx;
            } else {
                double a0 = -ox * ax + yc * ay;
                a0 += 0.5 * ax;
                double lo = xClip0, hi = xClip1;
                // Centres x + 0.5 with a, b inside [0, 1).
                if (!Span(a0, ax, invAx, lo, hi) || !Span(b0, bx, invBx, lo, hi)) continue;
                xs = std::max(xClip0, static_cast<int>(std::ceil(lo - 1e-9)));
                xe = std::min(xClip1, static_cast<int>(std::ceil(hi - 1e-9)));
                if (xs >= xe) continue;
                double aStart = a0 + xs * ax;
                bStart = b0 + xs * bx;
                s = static_cast<int64_t>((u0 * w + aStart * su) * kOne);
            }
            auto t = static_cast<int64_t>((v0 * h + bStart * tv) * kOne);
            auto* dst = static_cast<uint8_t*>(target->pixels) + y * target->pitch + xs * 4;
            auto s32 = static_cast<int32_t>(s), t32 = static_cast<int32_t>(t);
            int n = xe - xs;
            // Rounding may step a texel outside at the ends of a row: clamp only then.
            int64_t sEnd = s + ds * (n - 1), tEnd = t + dt * (n - 1);
            bool inside = std::min(s, sEnd) >= 0 && (std::max(s, sEnd) >> 16) < w && std::min(t, tEnd) >= 0 &&
                          (std::max(t, tEnd) >> 16) < h;
            if (dt32 == 0) {
                // One picture row per target row.
                int ty = std::clamp(t32 >> 16, 0, h - 1);
                if constexpr (m != Mode::Copy) {
                    int lead = 0, count = n;
                    // Not for a row whose end rounds off the picture (rare): its texels are clamped.
                    if (shown && inside && !ShownPart(shown[ty], s, ds, n, lead, count)) continue;
                    dst += lead * 4;
                    s32 = static_cast<int32_t>(s + ds * lead);
                    n = count;
                }
                if constexpr (m == Mode::Copy) {
                    if (upright && lastRow && ty == lastTy && inside == lastInside) {
                        std::memcpy(dst, lastRow, static_cast<size_t>(n) * 4);
                        continue;
                    }
                    lastRow = dst;
                    lastTy = ty;
                    lastInside = inside;
                }
                const uint8_t* row = srcPixels + ty * srcPitch;
                if (inside)
                    Row<m, false, true>(dst, n, row, srcPitch, w, h, s32, t32, ds32, 0, mod, tables);
                else
                    Row<m, true, true>(dst, n, row, srcPitch, w, h, s32, t32, ds32, 0, mod, tables);
            } else if (inside) {
                Row<m, false, false>(dst, n, srcPixels, srcPitch, w, h, s32, t32, ds32, dt32, mod, tables);
            } else {
                Row<m, true, false>(dst, n, srcPixels, srcPitch, w, h, s32, t32, ds32, dt32, mod, tables);
            }
        }
    };
    switch (mode) {
        case Mode::Copy:
            drawRows(std::integral_constant<Mode, Mode::Copy>{});
            break;
        case Mode::Blend:
            drawRows(std::integral_constant<Mode, Mode::Blend>{});
            break;
        case Mode::Tinted:
            drawRows(std::integral_constant<Mode, Mode::Tinted>{});
            break;
        case Mode::Add:
            drawRows(std::integral_constant<Mode, Mode::Add>{});
            break;
        case Mode::WhiteBlend:
            drawRows(std::integral_constant<Mode, Mode::WhiteBlend>{});
            break;
        case Mode::WhiteAdd:
            drawRows(std::integral_constant<Mode, Mode::WhiteAdd>{});
            break;
    }
}

}  // namespace engine
