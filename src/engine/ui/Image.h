#pragma once

#include "engine/render/Sprite.h"
#include "engine/tween/FillTarget.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::pair<std::string_view, ImageType>, 3> values{{
        {"Simple", ImageType::Simple},
        {"Sliced", ImageType::Sliced},
        {"Filled", ImageType::Filled},
    }};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::pair<std::string_view, FillMethod>, 3> values{{
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial360", FillMethod::Radial360},
    }};
};

// A sprite (or, with none, a plain rectangle of its colour) over its rectangle:
// stretched, nine-sliced (corners keep their size: `border*` in sprite pixels), or
// filled part way. Fill origins: horizontal 0 left, 1 right; vertical 0 bottom,
// 1 top; radial 0 bottom, 1 right, 2 top, 3 left, turning clockwise unless not.
class Image : public Graphic, public FillTarget {
public:
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;

    float GetFillAmount() const override { return fillAmount; }
    void SetFillAmount(float amount) override;

    bool HitTest(const UiRect& rect, Vec2 point) const override;
    void Draw(UiPainter& painter, const UiRect& rect) override;

    // The part of `rect` a horizontal or vertical fill covers, with its texture rectangle.
    void FilledRect(const UiRect& rect, UiRect& out, float uv[4]) const;
    // The radial fill as a fan: the centre, then points on the rectangle's edge.
    std::vector<Vec2> RadialFan(const UiRect& rect) const;

    // The moving highlight drawn over the picture when the material names a "_FlowTex":
    // tinted by "_FlowlightColor", crossing at "_MoveSpeed", "_Tiling".x bands of
    // "_Width" picture widths, never outside the image's rectangle.
    void DrawFlowLight(UiPainter& painter, const UiRect& rect);

private:
    void DrawPicture(UiPainter& painter, const UiRect& rect);
    SDL_Texture* Texture(UiPainter& painter, Vec2 pixelSize) const;
};

}  // namespace engine
