#pragma once

#include "kestrix/ui/fx/PointerHover.h"

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Kestrix {

// Shrinks a control while it is pressed, and lets it go when the button is
// released anywhere.
class UIFX_MouseScale : public engine::Component {
public:
    float pressedSize = 0.8f;
    int mouseButton = 0;  // 0 left, 1 right, 2 middle
    bool isPressed = false;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vec3 defaultScale{1, 1, 1}, pressedScale{1, 1, 1};
    engine::Vec2 defaultRectSize, pressedRectSize;
    // The pressed picture: the sprite with a transparent border that makes it
    // look smaller in the same rectangle, "<sprite>_[0.80]".
    std::string pressedSpriteName;
    engine::Vec2 pressedSpritePixels;

    // A picture of `pixels` grown by (1 - pressedSize) of each side, rounded down,
    // then up to an even number so the border splits evenly.
    static engine::Vec2 PressedPictureSize(engine::Vec2 pixels, float pressedSize);

    void Start() override;
    void Update() override;

private:
    void ShowPressed();
    void ShowDefault();
    PointerHover hover;
};

}  // namespace Kestrix
