/*
 * Builds tweens for UI elements by pairing a function that reads one property with one that writes
 * it, then handing both to the tween system. Two-component values go through Vec2To, while single
 * numbers go through the general Tweens::To. The reader and writer hold the element by reference,
 * so the element has to outlive its tween. Each function returns the tween, so the caller can go
 * on configuring it.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextTarget.h"

#include <cmath>
#include <memory>

namespace engine {

namespace {
Tween& Vec2To(Object* owner, std::function<Vec2()> get, std::function<void(const Vec2&)> set, Vec2 to,
              float seconds) {
    // Plain linear mix with no clamping: from (10, 0) to (30, 40) at t = 0.25 gives (15, 10), and
    // a t above 1 lands past the end value.
    auto mix = [](const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; };
    return TweenSystem::Of(World::Current())
        .Add(std::make_unique<ValueTween<Vec2>>(owner, std::move(get), std::move(set), to, seconds, mix));
}
}  // namespace

Tween& UiTweens::Fade(Graphic& g, float alpha, float seconds) {
    return Tweens::Fade(g, alpha, seconds);
}

Tween& UiTweens::Fade(CanvasGroup& group, float alpha, float seconds) {
    return Tweens::To(
        &group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, seconds);
}

Tween& UiTweens::ColorTo(Graphic& g, Color to, float seconds) {
    return Tweens::ColorTo(g, to, seconds);
}

Tween& UiTweens::AnchorMove(RectTransform& rt, Vec2 to, float seconds) {
    Tween& t = Vec2To(
        &rt, [&rt] { return rt.anchoredPosition; }, [&rt](const Vec2& v) { rt.anchoredPosition = v; }, to,
        seconds);
    return t.SetTarget(&rt.gameObject());
}

Tween& UiTweens::AnchorMoveX(RectTransform& rt, float to, float seconds) {
    // Writes x alone and leaves y to whatever else moves it, so it can run beside AnchorMoveY.
    // AnchorMove writes both axes and would overwrite either one.
    Tween& t = Tweens::To(
        &rt, [&rt] { return rt.anchoredPosition.x; }, [&rt](float v) { rt.anchoredPosition.x = v; }, to,
        seconds);
    return t.SetTarget(&rt.gameObject());
}

Tween& UiTweens::AnchorMoveY(RectTransform& rt, float to, float seconds) {
    Tween& t = Tweens::To(
        &rt, [&rt] { return rt.anchoredPosition.y; }, [&rt](float v) { rt.anchoredPosition.y = v; }, to,
        seconds);
    return t.SetTarget(&rt.gameObject());
}

Tween& UiTweens::Size(RectTransform& rt, Vec2 to, float seconds) {
    Tween& t = Vec2To(
        &rt, [&rt] { return rt.sizeDelta; }, [&rt](const Vec2& v) { rt.sizeDelta = v; }, to, seconds);
    return t.SetTarget(&rt.gameObject());
}

Tween& UiTweens::Fill(Image& image, float to, float seconds) {
    // Reads the field directly but writes through SetFillAmount, so every step passes through the
    // image's own setter.
    return Tweens::To(
        &image, [&image] { return image.fillAmount; }, [&image](float v) { image.SetFillAmount(v); }, to,
        seconds);
}

Tween& UiTweens::Count(Component& owner, TextTarget& text, int from, int to, float seconds,
                       std::function<std::string(int)> format) {
    // The text offers no number to read back, so the running value lives in a shared float. Both
    // functions below hold it, which keeps it alive after Count returns.
    auto value = std::make_shared<float>(static_cast<float>(from));
    auto write = [&text, format](float v) {
        // Rounds to the nearest whole number, halves away from zero: 4.4 shows 4 and 4.5 shows 5.
        int n = static_cast<int>(std::lround(v));
        text.SetText(format ? format(n) : std::to_string(n));
    };
    // Shows the starting number at once instead of leaving the old text up until the first step.
    write(static_cast<float>(from));
    return Tweens::To(
        &owner, [value] { return *value; },
        [value, write](float v) {
            *value = v;
            write(v);
        },
        static_cast<float>(to), seconds);
}

}  // namespace engine
