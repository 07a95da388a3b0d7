#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace zantrope {

class CreateChallenge;
class PassedControl;

// The challenge list's controller on the main menu: the level pop-up, the toast, the chapter
// badge and the look of the menu's challenge button.
class ChallengeUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> Challenge;  // the list panel
    engine::Ref<engine::GameObject> UnLocKpop;
    engine::Ref<engine::GameObject> passed;     // the chapter-passed animation
    engine::Ref<engine::GameObject> TagObject;  // the ChoseHit goal row
    engine::Ref<engine::Image> ToastPop;
    engine::Ref<engine::Image> PassedImage;
    engine::Ref<engine::Image> tagImage;
    engine::Ref<engine::Text> tagText;
    engine::Ref<engine::Button> ChallengeButton;
    std::function<void()> unLockAction;
    engine::Ref<engine::Text> Des, unlocktitle;
    engine::Ref<CreateChallenge> challenge;
    engine::Ref<PassedControl> passedControl;

    static constexpr float ToastFade = 0.5f;
    static constexpr float ToastHold = 1.0f;
    // The badge's entrance, in real time: it pops, the rays turn, then the mark stays.
    static constexpr float BadgePop = 0.4f;
    static constexpr float BadgeHold = 1.4f;

    ~ChallengeUI() override;
    void Start() override;
    void OnDestroy() override;

    void ShowUnLockpop(std::function<void()> action, int type, const std::string& des, const std::string& tagtext,
                       const engine::SpriteRef& sprite);
    void UnLockLevel();
    void ChallengeLevel();
    void Later();
    void BackToMain();
    void ShowToast(std::string s);
    void CheckIsShowPassed(int index);
    bool PopupShown() const { return UnLocKpop && UnLocKpop->activeSelf(); }

private:
    void HidePopup();
    void PlayBadgeAnimation();
    void ReleaseBack();
    int backClaim = 0;
};

}  // namespace zantrope
