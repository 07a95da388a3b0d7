#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace zantrope {

// The challenge scene's result panel (the child "GameWin" of "Canvas"): one panel for
// both outcomes, dressed as a win or a loss; its buttons run the actions the HUD
// hands it. Once a press has left the scene the panel takes no more presses, so a
// double tap cannot run a second action on a level that is already gone.
class WinControl : public engine::Component {
public:
    template <typename T>
    using Ref = engine::Ref<T>;
    using Action = std::function<void()>;

    Ref<engine::Image> CenterImage, BinnerImage, FlyImage;
    Ref<engine::Image> LightImage;
    Ref<engine::Image> ToastPop;
    Ref<engine::Text> binnertext;
    Ref<engine::Button> Replay, Continue, Return;
    Ref<engine::Button> Return1, getCoin;  // not used
    Ref<engine::Button> Skip;
    engine::SpriteRef winCenter, winBinner, winFly;
    engine::SpriteRef LoseCenter, LoseBinner, LoseFly;
    bool isWin = false;
    Ref<engine::GameObject> light;
    Action ReturnAction, ContinueAction, ReplayAction, SkipAction;
    engine::TemplateRef star;
    Ref<engine::GameObject> CoinPop;  // not used
    Ref<engine::Animator> animator;   // not used
    bool canRote = false;

    // Degrees per second the rays turn.
    static constexpr float RaySpeed = 10;
    // The star burst starts this far above the centre picture (world units).
    static constexpr float StarRise = 1.5f;

    WinControl() = default;
    WinControl(const WinControl&) = default;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void ShowControl(bool iswin);
    void AddButtonListener();
    void RoteLight();
    void CloneStar();
    void ReturnBack();
    void ShowToast(const std::string& s);

    // The buttons' presses. Skip shows a rewarded video first, then skips.
    void PressReplay();
    void PressReturn();
    void PressContinue();
    void PressSkip();

    // A press has left the scene: the panel takes no more.
    bool ActionTaken() const { return actionTaken; }

private:
    void RunOnce(const Action& action);
    bool actionTaken = false;
    bool listenersAdded = false;
    bool skipWaiting = false;  // a skip's video is showing
};

}  // namespace zantrope
