/*
 * Draws a sprite or a plain colour over a canvas rectangle, then an optional moving highlight on
 * top. Each drawing path works out rectangles or a fan in canvas units, where y grows upwards,
 * pairs them with texture coordinates, where v grows downwards, queues them on the painter and
 * flushes them with one texture. The painter is shared with the caller, so clip changes made for
 * the highlight are undone afterwards.
 */
#include "engine/ui/Image.h"

#include "engine/base/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// Null means there is no picture to draw with: no sprite, no texture cache, or a sprite that is
// not Ok. The requested size is at least one pixel each way, even for a rectangle scaled down to
// nothing.
SDL_Texture* Image::Texture(UiPainter& painter, Vec2 pixelSize) const {
    if (sprite.Empty() || !painter.ctx->textures) return nullptr;
    const Sprite* s = Sprite::Get(sprite.path);
    if (!s->Ok()) return nullptr;
    return painter.ctx->textures->ForSprite(*s, std::max(1.0f, pixelSize.x), std::max(1.0f, pixelSize.y));
}

// Crops the picture along with the rectangle, so a partial fill uncovers it instead of squeezing
// it. With x from 0 to 100 and a fill of 0.25, origin 1 gives x 75 to 100 and u 0.75 to 1. A
// vertical fill from the bottom keeps the lowest quarter, which is v 0.75 to 1 because v starts at
// the top.
void Image::FilledRect(const UiRect& r, UiRect& out, float uv[4]) const {
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    out = r;
    uv[0] = 0, uv[1] = 0, uv[2] = 1, uv[3] = 1;  // u0, v0 (top), u1, v1
    Vec2 size = r.Size();
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 1) {
            out.min.x = r.max.x - size.x * f;
            uv[0] = 1 - f;
        } else {
            out.max.x = r.min.x + size.x * f;
            uv[2] = f;
        }
    } else {
        if (fillOrigin == 1) {
            out.min.y = r.max.y - size.y * f;
            uv[3] = f;
        } else {
            out.max.y = r.min.y + size.y * f;
            uv[1] = 1 - f;
        }
    }
}

namespace {
// Where a ray from the centre at `degrees` leaves the rectangle.
Vec2 EdgePoint(const UiRect& r, float degrees) {
    Vec2 c = r.Center(), half = r.Size() * 0.5f;
    float a = degrees * kDegToRad;
    Vec2 d{std::cos(a), std::sin(a)};
    // Distance along the ray to the left or right side, and below it to the top or bottom; the
    // nearer one is where the ray leaves. A ray parallel to a pair of sides gets a huge distance
    // instead of a division by zero. For half sizes 50 and 20 at 45 degrees the distances are
    // about 70.7 and 28.3, so the point lies 20 right of and 20 above the centre.
    float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + d.x * t, c.y + d.y * t};
}
}  // namespace

std::vector<Vec2> Image::RadialFan(const UiRect& r) const {
    std::vector<Vec2> fan;
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    // An empty fan tells DrawPicture to draw nothing, and leaving here keeps the divisions by
    // sweep below away from zero.
    if (f <= 0) return fan;
    // Start angles for bottom, right, top and left, counter-clockwise from the right; a clockwise
    // fill therefore has a negative sweep.
    static const float starts[4] = {-90, 0, 90, 180};
    float start = starts[std::clamp(fillOrigin, 0, 3)];
    float sweep = 360 * f * (fillClockwise ? -1.0f : 1.0f);
    fan.push_back(r.Center());
    // The corners inside the sweep keep the edges straight.
    Vec2 half = r.Size() * 0.5f;
    float cornerAngle = std::atan2(half.y, half.x) * kRadToDeg;
    std::vector<float> angles{start};
    const float corners[4] = {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle};
    std::vector<float> inside;
    // Start and sweep together can reach from -450 to 540 degrees, so the corners are tried over
    // several turns. t is the share of the sweep done at a corner. On a square, a clockwise
    // quarter from the top starts at 90 and sweeps -90: the corner at 45 has t = 0.5 and is kept,
    // while -45 has t = 1.5 and is not.
    for (int turn = -2; turn <= 2; ++turn)
        for (float c : corners) {
            float a = c + 360.0f * static_cast<float>(turn);
            float t = (a - start) / sweep;
            if (t > 0 && t < 1) inside.push_back(a);
        }
    // Sorted by progress along the sweep, not by angle, so clockwise fans also get their corners
    // in drawing order.
    std::sort(inside.begin(), inside.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    for (float a : inside) angles.push_back(a);
    angles.push_back(start + sweep);
    for (float a : angles) fan.push_back(EdgePoint(r, a));
    return fan;
}

namespace {
// Whether the picture (premultiplied RGBA32) is opaque white over the texture rectangle.
bool PlainWhite(const SDL_Surface* pic, float u0, float v0, float u1, float v1) {
    // Rounds inwards to whole texels. For a picture 64 wide, u from 0.25 to 0.75 gives 16 to 48,
    // and the loop below then looks at columns 15 to 48. An area without a whole texel counts as
    // not white.
    int x0 = static_cast<int>(std::ceil(u0 * static_cast<float>(pic->w))),
        x1 = static_cast<int>(std::floor(u1 * static_cast<float>(pic->w)));
    int y0 = static_cast<int>(std::ceil(v0 * static_cast<float>(pic->h))),
        y1 = static_cast<int>(std::floor(v1 * static_cast<float>(pic->h)));
    if (x0 >= x1 || y0 >= y1) return false;
    // One texel in from each side: nearest sampling may reach it at the seams.
    for (int y = std::max(0, y0 - 1); y < std::min(pic->h, y1 + 1); ++y) {
        const Uint8* p = static_cast<const Uint8*>(pic->pixels) + y * pic->pitch;
        for (int x = std::max(0, x0 - 1); x < std::min(pic->w, x1 + 1); ++x)
            if (p[x * 4] != 255 || p[x * 4 + 1] != 255 || p[x * 4 + 2] != 255 || p[x * 4 + 3] != 255)
                return false;
    }
    return true;
}
}  // namespace

bool Image::HitTest(const UiRect& rect, Vec2 point) const {
    return rect.Contains(point);
}

void Image::Draw(UiPainter& painter, const UiRect& r) {
    // The group alpha is part of this test, so an invisible image skips its highlight too.
    if (Tint(painter).a <= 0) return;
    DrawPicture(painter, r);
    DrawFlowLight(painter, r);
}

void Image::DrawFlowLight(UiPainter& painter, const UiRect& r) {
    const Material* m = material.Get();
    if (!m || !painter.ctx->textures) return;
    const std::string path = m->GetTexture("_FlowTex");
    Vec2 size = r.Size();
    if (path.empty() || size.x <= 0 || size.y <= 0) return;
    Color tint = m->GetColor("_FlowlightColor", Color{1, 1, 1, 1});
    tint.a *= painter.alpha;
    if (tint.a <= 0) return;
    // The band's width follows the image's width, limited to between 0.05 and 4 times it.
    const float bandWidth = size.x * std::clamp(m->GetFloat("_Width", 1), 0.05f, 4.0f);
    const int bands = std::clamp(static_cast<int>(std::lround(m->GetVector("_Tiling", {1, 1, 0}).x)), 1, 8);
    // One crossing per 2 / speed seconds of real time, so paused screens still shine.
    const float span = size.x + bandWidth;
    const float phase =
        static_cast<float>(std::fmod(Time::unscaledTime * m->GetFloat("_MoveSpeed", 2) * 0.5, 1.0));
    const Sprite* s = Sprite::Get(path);
    if (!s->Ok()) return;
    const float scale = painter.PixelScale();
    SDL_Texture* tex = painter.ctx->textures->ForSprite(*s, std::max(1.0f, bandWidth * scale),
                                                        std::max(1.0f, size.y * scale));
    // Flushing with a null texture would paint the bands as solid colour, so no highlight is drawn
    // instead.
    if (!tex) return;
    const bool wasClipped = painter.clipped;
    const UiRect oldClip = painter.clip;
    // Narrows a clip already set by a scroll view rather than replacing it, so the bands stay
    // inside both.
    painter.clip = wasClipped ? oldClip.Intersect(r) : r;
    painter.clipped = true;
    for (int i = 0; i < bands; ++i) {
        // Spreads the bands evenly over one crossing; subtracting the floor wraps the position
        // into 0 to 1, also for a negative speed. For an image 100 wide with a band of 50, left
        // runs from -50 to 100 relative to the image's left side, so the jump back happens while
        // the band is outside the clip.
        float f = phase + static_cast<float>(i) / bands;
        f -= std::floor(f);
        const float left = r.min.x - bandWidth + f * span;
        painter.Rect({{left, r.min.y}, {left + bandWidth, r.max.y}}, 0, 0, 1, 1, tint);
    }
    painter.Flush(tex);
    painter.clipped = wasClipped;
    painter.clip = oldClip;
}

void Image::DrawPicture(UiPainter& painter, const UiRect& r) {
    Color c = Tint(painter);
    float scale = painter.PixelScale();
    Vec2 px = r.Size() * scale;
    if (type == ImageType::Sliced && !sprite.Empty()) {
        const Sprite* s = Sprite::Get(sprite.path);
        // Rasterised at its own size on screen, so the corners stay sharp and round.
        SDL_Texture* tex = Texture(painter, {s->Width() * scale, s->Height() * scale});
        float w = s->Width(), h = s->Height();
        // Borders are counted in sprite pixels and used here directly as canvas units, so corners
        // keep their size however large the rectangle is.
        float xs[4] = {r.min.x, r.min.x + borderLeft, r.max.x - borderRight, r.max.x};
        float ys[4] = {r.max.y, r.max.y - borderTop, r.min.y + borderBottom, r.min.y};  // top down
        // A rectangle narrower than its borders shrinks them evenly.
        if (xs[1] > xs[2])
            xs[1] = xs[2] = r.min.x + r.Size().x * borderLeft / std::max(1e-3f, borderLeft + borderRight);
        // These run downwards, so the borders overlap when the second is below the third. With
        // height 20, a top border of 30 and a bottom one of 10, both cuts land at 5 above the
        // bottom: 15 for the top, 5 for the bottom, and an empty middle row.
        if (ys[1] < ys[2])
            ys[1] = ys[2] = r.max.y - r.Size().y * borderTop / std::max(1e-3f, borderTop + borderBottom);
        // The same cuts as fractions of the sprite: a left border of 16 on a sprite 64 wide gives
        // 0.25.
        float us[4] = {0, borderLeft / w, 1 - borderRight / w, 1};
        float vs[4] = {0, borderTop / h, 1 - borderBottom / h, 1};
        // A plain white middle (panels, buttons) is a fill: most of a panel's pixels.
        bool plainMiddle = false;
        // Reading the texture's pixels pays off only when drawing straight into a surface.
        if (tex && painter.ctx->direct)
            if (const SDL_Surface* pic = painter.ctx->textures->Picture(tex))
                plainMiddle = PlainWhite(pic, us[1], vs[1], us[2], vs[2]);
        // The loop below leaves this cell out; drawing it twice would make a translucent panel
        // darker or denser in the middle.
        if (plainMiddle) painter.Fill({{xs[1], ys[2]}, {xs[2], ys[1]}}, c);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                if (!(plainMiddle && row == 1 && col == 1))
                    painter.Rect({{xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}}, us[col], vs[row],
                                 us[col + 1], vs[row + 1], c);
        painter.Flush(tex);
        return;
    }
    SDL_Texture* tex = Texture(painter, px);
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360) {
        std::vector<Vec2> fan = RadialFan(r);
        if (fan.size() < 3) return;
        std::vector<Vec2> uvs;
        Vec2 size = r.Size();
        // Places each fan point in the picture by its position in the rectangle, flipping y for v,
        // so the picture stays still while the fill turns.
        for (auto& p : fan) uvs.push_back({(p.x - r.min.x) / size.x, 1 - (p.y - r.min.y) / size.y});
        painter.Polygon(fan.data(), uvs.data(), static_cast<int>(fan.size()), c);
        painter.Flush(tex);
        return;
    }
    if (type == ImageType::Filled) {
        UiRect part;
        float uv[4];
        FilledRect(r, part, uv);
        if (part.Size().x <= 0 || part.Size().y <= 0) return;
        painter.Rect(part, uv[0], uv[1], uv[2], uv[3], c);
    } else if (!tex) {
        // A sliced image without a sprite ends up here too, as its branch above needs one.
        painter.Fill(r, c);
        return;
    } else {
        painter.Rect(r, 0, 0, 1, 1, c);
    }
    painter.Flush(tex);
}

ZAN_REGISTER_COMPONENT(Image) {
    RegisterGraphicFields(type);
    type.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("borderLeft", &Image::borderLeft)
        .Field("borderRight", &Image::borderRight)
        .Field("borderTop", &Image::borderTop)
        .Field("borderBottom", &Image::borderBottom);
}

}  // namespace engine
