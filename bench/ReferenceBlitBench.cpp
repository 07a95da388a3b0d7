/*
 * Compares two blitters on the quads of a real game frame. Capture plays one step into a software
 * target while an observer copies each BlitCall; the benchmarks then replay that list, through
 * PlainBlit or engine::BlitQuad. The recorded calls still refer to the target and pictures, so the
 * CapturedFrame has to outlive the replay. Copying a frame of the same size with memcpy gives a
 * scale for both.
 */
#include "ClassicPlay.h"

#include "engine/render/SoftwareBlit.h"

#include <benchmark/benchmark.h>

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The quads of one software-drawn classic frame, as the engine was asked to draw them.
struct CapturedFrame {
    // Declared before play so that it is destroyed after it, since play is started with a pointer
    // to this target.
    std::unique_ptr<engine::SoftwareTarget> target;
    bench::ClassicPlay play;
    std::vector<engine::BlitCall> quads;

    // Returns an empty string on success, otherwise the reason; a frame without quads counts as a
    // failure.
    std::string Capture() {
        std::string error;
        target = engine::SoftwareTarget::Create(540, 960, error);
        if (!target) return error;
        if (error = play.Start(target.get()); !error.empty()) return error;
        // Set only after Start, so that just the quads of the one Step are kept, and removed
        // afterwards, as the list must not grow while it is replayed.
        engine::SetBlitObserver([](const engine::BlitCall& call,
                                   void* self) { static_cast<CapturedFrame*>(self)->quads.push_back(call); },
                                this);
        play.Step();
        engine::SetBlitObserver(nullptr, nullptr);
        return quads.empty() ? "the frame drew nothing" : "";
    }
};

// A plain blitter to measure the engine's against: per row the span inside the quad,
// nearest texels gathered four at a time, tinted and laid over (or added) with SSE2.
void PlainBlit(const engine::BlitCall& q) {
    const SDL_FPoint* c = q.corners;
    if (q.mod.a == 0) return;
    // Corner 3 is the origin, the edge to corner 2 runs along u and the edge to corner 0 along v.
    // Corner 1 serves only the bounds, so the quad is taken to be a parallelogram.
    double ox = c[3].x, oy = c[3].y;
    double ux = c[2].x - ox, uy = c[2].y - oy, vx = c[0].x - ox, vy = c[0].y - oy;
    double det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-9) return;
    // Inverse of the edge matrix: it turns a pixel offset into a (along u) and b (along v), both 0
    // to 1 inside. With edges (10, 0) and (0, 20), det is 200 and ax is 0.1, so ten pixels cross
    // the quad.
    double ax = vy / det, ay = -vx / det, bx = -uy / det, by = ux / det;
    const int w = q.picture->w, h = q.picture->h;
    // Texels crossed over the whole quad; negative when the picture is mirrored.
    double su = (q.u1 - q.u0) * w, tv = (q.v1 - q.v0) * h;
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
          maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
          maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    int y0 = std::max(q.clip.y, static_cast<int>(std::floor(minY)));
    int y1 = std::min(q.clip.y + q.clip.h, static_cast<int>(std::ceil(maxY)));
    int x0 = std::max(q.clip.x, static_cast<int>(std::floor(minX)));
    int x1 = std::min(q.clip.x + q.clip.w, static_cast<int>(std::ceil(maxX)));
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), round = _mm_set1_epi16(128);
    const __m128i mod = _mm_setr_epi16(q.mod.r, q.mod.g, q.mod.b, 255, q.mod.r, q.mod.g, q.mod.b, 255);
    const __m128i fade = _mm_set1_epi16(q.mod.a);
    // Rounded a * b / 255 without a division. For 255 * 255: 65025 + 128 = 65153, plus its high
    // byte 254 is 65407, and the shift gives 255. That is also the largest sum, so 16 unsigned
    // bits hold it.
    auto mul = [&](__m128i a, __m128i b) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), round);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    // Copies each pixel's fourth channel, its alpha, over all four of its lanes.
    auto alphas = [](__m128i p) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF); };
    auto* pixels = static_cast<const uint8_t*>(q.picture->pixels);
    for (int y = y0; y < y1; ++y) {
        // a, b of the pixel centres along this row; the span where both are in [0, 1).
        double a0 = (x0 + 0.5 - ox) * ax + (y + 0.5 - oy) * ay,
               b0 = (x0 + 0.5 - ox) * bx + (y + 0.5 - oy) * by;
        double lo = x0, hi = x1;
        // Cuts [lo, hi) to where k0 + k1 * (x - x0) lies in [0, 1). A negative k1 swaps the two
        // crossings, hence min and max; a k1 near zero means the row is wholly in or out. With x0
        // = 0, k0 = -0.25 and k1 = 0.1 the crossings are 2.5 and 12.5, so pixels 3 to 12 are
        // drawn.
        auto narrow = [&](double k0, double k1) {
            if (std::fabs(k1) < 1e-12) {
                if (k0 < 0 || k0 >= 1) hi = lo;
                return;
            }
            double p = x0 - k0 / k1, r = x0 + (1 - k0) / k1;
            lo = std::max(lo, std::min(p, r));
            hi = std::min(hi, std::max(p, r));
        };
        narrow(a0, ax);
        narrow(b0, bx);
        // The small offset keeps a bound a hair above a whole number from losing or gaining a
        // pixel.
        int xs = static_cast<int>(std::ceil(lo - 1e-9)), xe = static_cast<int>(std::ceil(hi - 1e-9));
        if (xs >= xe) continue;
        double a = a0 + (xs - x0) * ax, b = b0 + (xs - x0) * bx;
        // 16.16 fixed point: texel 2.5 is 163840, and a shift by 16 gives texel 2.
        auto s = static_cast<int32_t>((q.u0 * w + a * su) * 65536),
             t = static_cast<int32_t>((q.v0 * h + b * tv) * 65536);
        auto ds = static_cast<int32_t>(ax * su * 65536), dt = static_cast<int32_t>(bx * tv * 65536);
        auto* dst = static_cast<uint8_t*>(q.target->pixels) + y * q.target->pitch + xs * 4;
        const int n = xe - xs, pitch = q.picture->pitch;
        // Rounding can step one texel out at a row's ends: clamp only such rows.
        int64_t sEnd = s + static_cast<int64_t>(ds) * (n - 1), tEnd = t + static_cast<int64_t>(dt) * (n - 1);
        // s and t move in even steps, so if both ends of the row are inside the picture,
        // everything between is too.
        bool inside = std::min<int64_t>(s, sEnd) >= 0 && (std::max<int64_t>(s, sEnd) >> 16) < w &&
                      std::min<int64_t>(t, tEnd) >= 0 && (std::max<int64_t>(t, tEnd) >> 16) < h;
        auto texel = [&](int32_t ss, int32_t tt) {
            int sx = ss >> 16, ty = tt >> 16;
            if (!inside) sx = std::clamp(sx, 0, w - 1), ty = std::clamp(ty, 0, h - 1);
            uint32_t v;
            std::memcpy(&v, pixels + ty * pitch + sx * 4, 4);
            return static_cast<int>(v);
        };
        for (int i = 0; i < n; i += 4, dst += 16) {
            int left = std::min(4, n - i);
            // Lanes past the row's end stay zero; they are computed along but not copied back.
            int p[4] = {};
            for (int k = 0; k < left; ++k, s += ds, t += dt) p[k] = texel(s, t);
            __m128i sp = _mm_setr_epi32(p[0], p[1], p[2], p[3]);
            // Skips four pixels whose source alpha is zero. s and t have already moved on, and the
            // loop header still advances dst.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sp, 24), zero)) == 0xFFFF) continue;
            alignas(16) uint32_t out[4];
            __m128i dp = left == 4 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst))
                                   : (std::memcpy(out, dst, 4 * left),
                                      _mm_load_si128(reinterpret_cast<const __m128i*>(out)));
            __m128i slo = mul(mul(_mm_unpacklo_epi8(sp, zero), mod), fade);
            __m128i shi = mul(mul(_mm_unpackhi_epi8(sp, zero), mod), fade);
            __m128i dlo = _mm_unpacklo_epi8(dp, zero), dhi = _mm_unpackhi_epi8(dp, zero);
            // The texel colour is not multiplied by its own alpha, so it has to be premultiplied.
            // Laying over first scales the target by 255 - alpha; adding leaves it whole.
            if (!q.additive) {
                dlo = mul(dlo, _mm_sub_epi16(full, alphas(slo)));
                dhi = mul(dhi, _mm_sub_epi16(full, alphas(shi)));
            }
            // A sum can reach 510; the pack clamps it to 255.
            __m128i r = _mm_packus_epi16(_mm_adds_epu16(slo, dlo), _mm_adds_epu16(shi, dhi));
            // The target's alpha is forced to full, whatever was blended.
            r = _mm_or_si128(r, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
            if (left == 4) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), r);
            } else {
                _mm_store_si128(reinterpret_cast<__m128i*>(out), r);
                std::memcpy(dst, out, 4 * left);
            }
        }
    }
}

// The yardstick of the frame costs: one 540 x 960 frame copied.
void BM_MemcpyFrame540(benchmark::State& state) {
    std::vector<uint32_t> from(540 * 960, 0xFF402010u), to(540 * 960);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame540)->Unit(benchmark::kMicrosecond);

// The same quads of a classic frame (see BM_ClassicFrame/draw:1) through the plain blitter.
void BM_ReferenceBlit540(benchmark::State& state) {
    CapturedFrame frame;
    if (std::string error = frame.Capture(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        // Each pass paints over the last one's pixels. PlainBlit branches on the source alone, so
        // that does not change its work.
        for (const auto& q : frame.quads) PlainBlit(q);
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = static_cast<double>(frame.quads.size());
}
BENCHMARK(BM_ReferenceBlit540)->Unit(benchmark::kMillisecond);

// The same quads through the engine's blitter, without the rest of the frame.
void BM_EngineBlit540(benchmark::State& state) {
    CapturedFrame frame;
    if (std::string error = frame.Capture(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        // opaque, white and shown go back in as recorded; PlainBlit does not read them.
        for (const auto& q : frame.quads)
            engine::BlitQuad(q.target, q.clip, q.picture, q.corners, q.u0, q.v0, q.u1, q.v1, q.mod,
                             q.additive, q.opaque, q.white, q.shown);
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = static_cast<double>(frame.quads.size());
}
BENCHMARK(BM_EngineBlit540)->Unit(benchmark::kMillisecond);

}  // namespace
