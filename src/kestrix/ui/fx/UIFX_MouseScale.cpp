/*
 * Shrinks a control while it is pressed and restores it on release or when the pointer slides off.
 * Start measures the normal and pressed sizes once, and Update switches between them from the
 * hover changes and the button state. Later changes to pressedSize or to the object's own scale
 * are therefore not picked up.
 */
#include "kestrix/ui/fx/UIFX_MouseScale.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <cmath>

namespace Kestrix {

// At 0.8, a side of 100 gains 20 and becomes 120. A side of 37 gains 7.4, cut to 7 and raised to
// 8, and becomes 45.
engine::Vec2 UIFX_MouseScale::PressedPictureSize(engine::Vec2 pixels, float pressedSize) {
    auto grow = [pressedSize](float side) {
        // The margin keeps 0.8 of 100 at 20, not 19.999.
        int extra = static_cast<int>(std::floor((1 - pressedSize) * side + 1e-3f));
        if (extra % 2 != 0) ++extra;
        return side + static_cast<float>(extra);
    };
    return {grow(pixels.x), grow(pixels.y)};
}

void UIFX_MouseScale::Start() {
    engine::Transform& t = transform();
    defaultScale = t.localScale;
    pressedScale = defaultScale * pressedSize;
    rectTransform.Reset(GetComponent<engine::RectTransform>());
    if (rectTransform) {
        defaultRectSize = rectTransform->sizeDelta;
        // Dividing by the scale cancels the shrink: a width of 200 at scale 0.8 becomes 250, and
        // 250 * 0.8 is 200 again. A zero scale keeps the default side to avoid dividing by zero.
        pressedRectSize = {pressedScale.x != 0 ? defaultRectSize.x / pressedScale.x : defaultRectSize.x,
                           pressedScale.y != 0 ? defaultRectSize.y / pressedScale.y : defaultRectSize.y};
    }
    image.Reset(GetComponent<engine::Image>());
    if (image && !image->sprite.path.empty()) {
        const engine::Sprite* sprite = engine::Sprite::Get(image->sprite.path);
        pressedSpriteName = fmt::format("{}_[{:.2f}]", sprite->Path(), pressedSize);
        pressedSpritePixels = PressedPictureSize({sprite->Width(), sprite->Height()}, pressedSize);
    }
}

// Pictures are vector drawings here, so the pressed picture is drawn by scaling
// the control rather than by a padded copy of its texture.
void UIFX_MouseScale::ShowPressed() {
    transform().localScale = pressedScale;
    // Without an Image, the rectangle grows as the scale shrinks, so it covers the same area as
    // before.
    if (!image && rectTransform) rectTransform->sizeDelta = pressedRectSize;
}

void UIFX_MouseScale::ShowDefault() {
    transform().localScale = defaultScale;
    if (!image && rectTransform) rectTransform->sizeDelta = defaultRectSize;
}

void UIFX_MouseScale::Update() {
    // Polled even when nothing is pressed, so that the hover state stays current and Enter marks a
    // real arrival.
    PointerHover::Change change = hover.Poll(gameObject());
    if (!isPressed) {
        // The button must go down in the same frame as the entry, so a finger already held that
        // slides on does not press the control.
        if (change == PointerHover::Change::Enter && engine::Input::GetMouseButtonDown(mouseButton)) {
            ShowPressed();
            isPressed = true;
        }
        return;
    }
    // Release is tested first, so it ends the press wherever the pointer is.
    if (!engine::Input::GetMouseButton(mouseButton)) {
        ShowDefault();
        isPressed = false;
    } else if (change == PointerHover::Change::Exit) {
        // isPressed stays true here, which lets the same held press shrink the control again when
        // it slides back on.
        ShowDefault();
    } else if (change == PointerHover::Change::Enter) {
        ShowPressed();
    }
}

}  // namespace Kestrix

using Kestrix::UIFX_MouseScale;
ZAN_REGISTER_COMPONENT(UIFX_MouseScale) {
    type.Field("pressedSize", &UIFX_MouseScale::pressedSize);
    type.Field("mouseButton", &UIFX_MouseScale::mouseButton);
}
