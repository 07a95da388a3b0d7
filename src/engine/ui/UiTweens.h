#pragma once

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {

class CanvasGroup;
class Component;
class Graphic;
class Image;
class RectTransform;
class TextTarget;

// Tweens of UI elements, on the world's tween system. Moves and sizes target the
// element's object (Tweens::Kill(transform) stops them with its transform tweens);
// fades, colours, fills and counts target the component they change.
class UiTweens {
public:
    static Tween& Fade(Graphic& g, float alpha, float seconds);
    static Tween& Fade(CanvasGroup& group, float alpha, float seconds);
    static Tween& ColorTo(Graphic& g, Color to, float seconds);
    static Tween& AnchorMove(RectTransform& rt, Vec2 to, float seconds);
    static Tween& AnchorMoveX(RectTransform& rt, float to, float seconds);
    static Tween& AnchorMoveY(RectTransform& rt, float to, float seconds);
    static Tween& Size(RectTransform& rt, Vec2 to, float seconds);
    static Tween& Fill(Image& image, float to, float seconds);
    // Counts a text from `from` to `to` in whole numbers, written by `format`
    // (the plain number if empty). `owner` is the component holding the text.
    static Tween& Count(Component& owner, TextTarget& text, int from, int to, float seconds,
                        std::function<std::string(int)> format = {});
};

}  // namespace engine
