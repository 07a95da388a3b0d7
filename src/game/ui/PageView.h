#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "game/state/Localisation.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace zantrope {

class ChallengeUI;

// Turns the horizontal scroll view on its object into pages as wide as the view: after a
// drag it glides to the nearest page, the toggles under `toggleList` mark the page shown, and
// the title (picture, word, colour per page) flips to the new page's. The page shown last is
// kept in GameInstance::PageNum and opened again next time.
class PageView : public engine::Component, public engine::DragHandler {
public:
    engine::Ref<engine::ScrollRect> rect;
    engine::Ref<engine::RectTransform> content;
    std::vector<float> posList;
    int currentPageIndex = -1;
    std::function<void(int)> OnPageChanged;
    bool isDrag = false;
    bool stopMove = true;
    float targethorizontal = 0;
    float startTime = 0;
    float smooting = 4;
    float sensitivity = 0;
    float startDragHorizontal = 0;
    engine::Ref<engine::GameObject> toggleList;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    std::vector<engine::SpriteRef> TitleImage;
    std::vector<std::string> TitleString;
    std::vector<engine::Color> TitleColor;
    engine::Ref<ChallengeUI> UI;
    int lastIndex = 0;

    static constexpr float UpTime = 0.05f;
    static constexpr float FlipTime = 0.2f;
    static constexpr float SettleDelay = 0.05f;

    ~PageView() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetScroll();
    void Pageto();
    void pageTo(int index);
    void SetPageIndex(int index);
    void GetIndex(int index);
    void DoChangeTitleAnim(int index);
    int PageCount() const { return static_cast<int>(posList.size()); }
    // The page whose position is nearest to `p`; the lower one on a tie.
    static int NearestPage(const std::vector<float>& positions, float p);

    bool AcceptsDrag() const override;
    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;

private:
    // Arrow keys, the stick or a shoulder button past the page's last control.
    void TurnBy(int step);
    void FocusPage(int index, int step);
    float Position() const;
    void SetPosition(float p);
    int pagingClaim = 0;
    LanguageWatch words;
};

}  // namespace zantrope
