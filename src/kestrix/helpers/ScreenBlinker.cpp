/*
 * Plays full-screen colour flashes as coroutines on the one blinker component. Awake builds an
 * inactive canvas template and a pool over it. Run passes a flash's settings to Play, which takes
 * a canvas from the pool, raises the image's alpha, holds it, fades it and gives the canvas back.
 * Each flash drives its own canvas, so several can overlap.
 */
#include "kestrix/helpers/ScreenBlinker.h"

#include "kestrix/tween/TweenRoutine.h"

#include "engine/core/TypeRegistry.h"
#include "engine/prefs/Accessibility.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

namespace Kestrix {

using engine::GameObject;

namespace {
// One await per routine: clang 14 crashes at -O2 splitting a coroutine that picks between two.
engine::Routine WaitScaled(float seconds) {
    co_await engine::WaitForSeconds{seconds};
}
engine::Routine WaitRealtime(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
}
engine::Routine Wait(float seconds, TimeMode mode) {
    return mode == TimeMode::UnscaledTime ? WaitRealtime(seconds) : WaitScaled(seconds);
}
}  // namespace

std::string ScreenBlinker::ColorName(engine::Color c) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

// Settings without a parameter here keep their defaults: scaled time, no sprite, no raycast
// target, no actions.
ScreenBlinker::Blink ScreenBlinker::NewBlink(engine::Color color, float riseTime, float middleTime,
                                             float fadeTime, int sortingOrder) {
    Blink b;
    b.color = color;
    b.riseTime = riseTime;
    b.middleTime = middleTime;
    b.fadeTime = fadeTime;
    b.sortingOrder = sortingOrder;
    return b;
}

void ScreenBlinker::Awake() {
    Singleton::Awake();
    // A second copy is destroyed by Singleton::Awake and must not build a template; an existing
    // pool means the template is already there.
    if (IsDestroying() || canvasPool) return;
    // The flash template: an inactive canvas with one full-screen image.
    GameObject* canvas = engine::World::Current().CreateObject("Canvas", &gameObject());
    canvas->SetActive(false);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    GameObject* image = engine::World::Current().CreateObject("Image", canvas);
    auto* rect = image->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->SetOffsets({0, 0}, {0, 0});
    image->AddComponent<BlinkImage>();
    canvasTemplate.Reset(canvas);
    canvasPool = std::make_unique<GamePool>(canvas);
}

void ScreenBlinker::Blink::Run() const {
    ScreenBlinker* blinker = instance();
    // Play takes the flash by value, so the coroutine owns a copy; the object Run was called on
    // may be a temporary that is gone before the flash ends.
    blinker->StartCoroutine("Blink", blinker->Play(*this));
}

engine::Routine ScreenBlinker::Play(Blink blink) {
    GameObject* canvas = canvasPool->GetFromPool();
    if (!canvas) co_return;
    // The canvas can be destroyed during an await, by a scene load for instance; the Ref then
    // reads as null where the raw pointer would dangle.
    engine::Ref<GameObject> ref(canvas);
    canvas->transform().SetParent(&transform(), false);
    canvas->SetActive(true);
    canvas->name = blink.sprite.empty() ? ColorName(blink.color)
                                        : fmt::format("{}-[{}]", ColorName(blink.color), blink.sprite);
    engine::Transform* imageTransform = canvas->transform().Find("Image");
    BlinkImage* image = imageTransform ? imageTransform->gameObject().GetComponent<BlinkImage>() : nullptr;
    if (!image) co_return;
    if (auto* c = canvas->GetComponent<engine::Canvas>()) c->sortingOrder = blink.sortingOrder;
    // A reused canvas still has the look of its last flash, so these settings are written anew.
    image->color = Tween::WithAlpha(blink.color, 0);
    image->raycastTarget = blink.raycastTarget;
    image->sprite.path = blink.sprite;
    // Reduced motion keeps the blink's timing and actions but shows nothing.
    image->SetEnabled(!engine::Accessibility::ReduceMotion());
    ColorWrapper wrapper(&image->gameObject());

    if (blink.startAction) blink.startAction();
    // The speed is alpha per second: alpha 0.8 with riseTime 0.5 gives 1.6. A zero riseTime must
    // skip this division and jumps straight to the target alpha.
    if (blink.riseTime > 0)
        co_await TweenRoutine::Alpha(wrapper, blink.color.a, blink.color.a / blink.riseTime,
                                     LerpType::Towards, blink.timeMode);
    else
        wrapper.SetColor(Tween::WithAlpha(wrapper.GetColor(), blink.color.a));

    // The hold is split so that the middle action runs at its midpoint: with middleTime 1, after
    // 0.5 seconds.
    if (blink.middleTime > 0) {
        co_await Wait(blink.middleTime / 2, blink.timeMode);
        if (blink.middleAction) blink.middleAction();
        co_await Wait(blink.middleTime / 2, blink.timeMode);
    } else if (blink.middleAction) {
        blink.middleAction();
    }

    if (!ref) co_return;
    if (blink.fadeTime > 0)
        co_await TweenRoutine::Alpha(wrapper, 0, wrapper.GetColor().a / blink.fadeTime, LerpType::Towards,
                                     blink.timeMode);
    else
        wrapper.SetColor(Tween::WithAlpha(wrapper.GetColor(), 0));

    if (blink.finalAction) blink.finalAction();
    // The final action may have destroyed the canvas, so the Ref is checked again.
    if (ref) canvasPool->AddToPool(ref.Get());
}

void ScreenBlinker::StopAll() {
    if (!HasInstance()) return;
    ScreenBlinker* blinker = instance();
    blinker->StopAllCoroutines();
    engine::Transform& t = blinker->transform();
    // Child 0 is the template made in Awake; parking it would let the pool hand out the template
    // itself.
    for (int i = 1; i < t.ChildCount(); ++i) blinker->canvasPool->AddToPool(&t.GetChild(i)->gameObject());
}

}  // namespace Kestrix

using Kestrix::BlinkImage;
using Kestrix::ScreenBlinker;
ZAN_REGISTER_COMPONENT(BlinkImage) {
    type.Base<engine::Image>();
}
ZAN_REGISTER_COMPONENT(ScreenBlinker) {
    type.Field("dontDestroyOnLoad", &ScreenBlinker::dontDestroyOnLoad);
}
