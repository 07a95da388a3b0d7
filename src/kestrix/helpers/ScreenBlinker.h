#pragma once

#include "kestrix/game/GamePool.h"
#include "kestrix/helpers/Singleton.h"
#include "kestrix/tools/TimeMode.h"

#include "engine/base/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

#include <functional>
#include <memory>
#include <string>

namespace Kestrix {

// What a flash shows: a full-screen picture (plain without a sprite) on a canvas
// of its own. It starts white and transparent.
class BlinkImage : public engine::Image {
public:
    BlinkImage() {
        color = {1, 1, 1, 0};
        raycastTarget = false;
    }
};

// Flashes a colour that rises, holds and fades. Several flashes may run at once,
// each on a canvas from the blinker's pool.
class ScreenBlinker : public Singleton<ScreenBlinker> {
public:
    static inline const std::string kTypeName = "ScreenBlinker";
    using Action = std::function<void()>;

    struct Blink {
        engine::Color color{0, 0, 0, 0};
        float riseTime = 0;
        float middleTime = 0;
        float fadeTime = 0;
        int sortingOrder = 0;
        bool raycastTarget = false;
        std::string sprite;
        Action startAction, middleAction, finalAction;
        TimeMode timeMode = TimeMode::ScaledTime;

        Blink& SetColor(engine::Color c) { return color = c, *this; }
        Blink& SetRiseTime(float t) { return riseTime = t, *this; }
        Blink& SetMiddleTime(float t) { return middleTime = t, *this; }
        Blink& SetFadeTime(float t) { return fadeTime = t, *this; }
        Blink& SetTotalTime(float t) {
            middleTime = 0;
            riseTime = fadeTime = t * 0.5f;
            return *this;
        }
        Blink& SetTotalTimeDelay(float t) {
            riseTime = middleTime = fadeTime = t / 3;
            return *this;
        }
        Blink& SetSortingOrder(int o) { return sortingOrder = o, *this; }
        Blink& SetRaycastTarget(bool r) { return raycastTarget = r, *this; }
        Blink& SetSprite(std::string s) { return sprite = std::move(s), *this; }
        Blink& SetStartAction(Action a) { return startAction = std::move(a), *this; }
        Blink& SetMiddleAction(Action a) { return middleAction = std::move(a), *this; }
        Blink& SetFinalAction(Action a) { return finalAction = std::move(a), *this; }
        Blink& SetTimeMode(TimeMode m) { return timeMode = m, *this; }

        // Plays the flash on the blinker (made on demand).
        void Run() const;
    };

    static Blink NewBlink(engine::Color color = {0, 0, 0, 0}, float riseTime = 0, float middleTime = 0,
                          float fadeTime = 0, int sortingOrder = 0);
    // Stops every flash; interrupted flashes call none of their remaining actions.
    static void StopAll();

    ScreenBlinker() = default;
    ScreenBlinker(const ScreenBlinker& o) : Singleton(o) {}
    void Awake() override;

    std::unique_ptr<GamePool> canvasPool;

    // "RGBA(1.000, 0.000, 0.000, 1.000)", the flash canvas's name.
    static std::string ColorName(engine::Color c);

private:
    engine::Routine Play(Blink blink);
    engine::Ref<engine::GameObject> canvasTemplate;
};

}  // namespace Kestrix
