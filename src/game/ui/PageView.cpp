/*
 * Splits a scroll view into pages and keeps position, marks, title and stored page number in step.
 * SetScroll sizes the pages and fills `posList`, which the other methods index; until then the
 * page count is 0 and paging requests do nothing. A finished drag or a TurnBy step picks a page,
 * announces it through SetPageIndex and GetIndex, and leaves a target that Update glides to.
 * pageTo jumps there without a glide. `isDrag` and `stopMove` decide whether Update may move the
 * view.
 */
#include "game/ui/PageView.h"

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/state/GameInstance.h"
#include "game/state/Localisation.h"
#include "game/ui/challenge/ChallengeUI.h"

#include <algorithm>
#include <cmath>

namespace zantrope {
namespace {

// Pages still in the tree that count: a page removed this frame dies at its end.
std::vector<engine::GameObject*> LivePages(const engine::RectTransform& content) {
    // Hidden pages are left out as well, so an index here matches `posList` only while the same
    // pages are active as when SetScroll ran.
    std::vector<engine::GameObject*> pages;
    for (const auto& child : content.gameObject().Children())
        if (child->activeSelf() && !child->IsDestroying()) pages.push_back(child.get());
    return pages;
}

template <typename T>
const T* At(const std::vector<T>& list, int index) {
    // The title lists may be shorter than the number of pages; a null result lets the caller leave
    // that part of the title as it is.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

PageView::~PageView() {
    if (pagingClaim)
        if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->ReleasePaging(pagingClaim);
}

void PageView::Awake() {
    rect.Reset(GetComponent<engine::ScrollRect>());
    // A template cannot reference the panel that includes it: the nearest one above.
    for (engine::Transform* t = &transform(); !UI && t; t = t->Parent())
        UI.Reset(t->gameObject().GetComponent<ChallengeUI>());
    // Page 0 needs its word set here: `lastIndex` starts at 0, so opening that page first is no
    // change to GetIndex and starts no title flip.
    if (engine::Text* title = text.Get(); title && !TitleString.empty())
        title->SetText(Localisation::GetString(TitleString[0]));
}

void PageView::OnEnable() {
    // A claim of 0 means none is held, so enabling twice does not claim twice. The callback checks
    // the life token before it touches this object, in case it is called after the view is gone.
    if (engine::UiSystem* ui = engine::UiSystem::Current(); ui && !pagingClaim)
        pagingClaim = ui->ClaimPaging([life = Token(), this](int step) {
            if (life->alive) TurnBy(step);
        });
}

void PageView::OnDisable() {
    if (engine::UiSystem* ui = engine::UiSystem::Current(); ui && pagingClaim) ui->ReleasePaging(pagingClaim);
    pagingClaim = 0;
}

float PageView::Position() const {
    return rect ? rect->HorizontalNormalizedPosition() : 0;
}

void PageView::SetPosition(float p) {
    if (!rect) return;
    rect->SetHorizontalNormalizedPosition(p);
}

// Call again whenever pages are added or removed. Positions are cleared first, so leaving early
// for want of content gives a page count of 0 rather than stale positions.
void PageView::SetScroll() {
    posList.clear();
    rect.Reset(GetComponent<engine::ScrollRect>());
    auto* own = GetComponent<engine::RectTransform>();
    if (!content || !own) return;
    const std::vector<engine::GameObject*> pages = LivePages(*content);
    const int n = static_cast<int>(pages.size());
    const engine::Vec2 size = own->Size();
    const float w = size.x, h = size.y;
    content->anchorMin.y = content->anchorMax.y = 0.5f;
    content->sizeDelta = {w * static_cast<float>(n), h};
    for (engine::GameObject* page : pages)
        if (auto* rt = page->GetComponent<engine::RectTransform>()) rt->sizeDelta = {w, h};
    // Positions run from 0 to 1 over the part that can scroll, which is one view narrower than the
    // content. Four pages of 800 make W 3200 and a span of 2400, so the pages sit at 0, 1/3, 2/3
    // and 1.
    const float W = content->sizeDelta.x;
    // A lone page has no span to divide: it sits at 0.
    for (int i = 0; i < n; ++i) posList.push_back(W - w > 0 ? w * static_cast<float>(i) / (W - w) : 0.0f);
    if (engine::GameObject* toggles = toggleList.Get(); toggles && !toggles->Children().empty())
        if (auto* first = toggles->Children().front()->GetComponent<engine::Toggle>())
            first->SetIsOn(true);
    // The method is named by string, so renaming Pageto means changing this and its registration
    // too.
    Invoke("Pageto", SettleDelay);
}

void PageView::Pageto() {
    pageTo(GameInstance::instance ? GameInstance::instance->PageNum : 0);
}

void PageView::pageTo(int index) {
    // A page number stored from a longer list is ignored here, which also guards the `posList`
    // access below.
    if (index < 0 || index >= PageCount()) return;
    isDrag = false;
    stopMove = true;
    SetPosition(posList[static_cast<size_t>(index)]);
    SetPageIndex(index);
    GetIndex(index);
}

void PageView::SetPageIndex(int index) {
    // The index starts at -1, so the first page opened is reported even when it is page 0.
    if (index == currentPageIndex) return;
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

void PageView::GetIndex(int index) {
    if (engine::GameObject* toggles = toggleList.Get()) {
        int i = 0;
        for (const auto& child : toggles->Children()) {
            // Dying marks take no number, so the remaining ones line up with the pages.
            if (child->IsDestroying()) continue;
            if (auto* toggle = child->GetComponent<engine::Toggle>()) toggle->SetIsOn(i == index);
            ++i;
        }
    }
    if (index != lastIndex) {
        DoChangeTitleAnim(index);
        // The challenge screen counts pages from 1, this view from 0.
        if (UI) UI->CheckIsShowPassed(index + 1);
    }
    lastIndex = index;
    if (GameInstance::instance) GameInstance::instance->PageNum = index;
}

int PageView::NearestPage(const std::vector<float>& positions, float p) {
    int best = 0;
    // The strict comparison keeps the earlier page on a tie: with pages at 0, 0.5 and 1, p = 0.25
    // gives page 0. An empty list also gives 0, so callers must rule that out before indexing.
    for (int i = 1; i < static_cast<int>(positions.size()); ++i)
        if (std::fabs(positions[static_cast<size_t>(i)] - p) < std::fabs(positions[static_cast<size_t>(best)] - p))
            best = i;
    return best;
}

bool PageView::AcceptsDrag() const {
    return false;  // the scroll view takes the finger and passes its notices on
}

void PageView::OnBeginDrag(const engine::PointerEvent&) {
    isDrag = true;
    startDragHorizontal = Position();
}

void PageView::OnEndDrag(const engine::PointerEvent&) {
    if (posList.empty()) {
        isDrag = false;
        return;
    }
    const float now = Position();
    // Extends the drag by its own length times `sensitivity`. From 0.5 to 0.6 with a sensitivity
    // of 2 gives 0.8, which among pages at 0, 0.5 and 1 picks the last; with the default 0 it
    // stays 0.6 and picks the middle one.
    const float p = std::clamp(now + (now - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
    const int index = NearestPage(posList, p);
    SetPageIndex(index);
    GetIndex(index);
    // The scroll view's own momentum would otherwise pull against the glide started below.
    if (rect) rect->StopMovement();
    isDrag = false;
    startTime = 0;
    stopMove = false;
    targethorizontal = posList[static_cast<size_t>(index)];
}

void PageView::Update() {
    // A language picked in the settings while the list was hidden.
    if (words.Changed())
        if (engine::Text* title = text.Get())
            if (const std::string* key = At(TitleString, std::max(lastIndex, 0)))
                title->SetText(Localisation::GetString(*key));
    if (isDrag || stopMove) return;
    // Real time, as the scroll view: the list also turns in a paused game.
    startTime += engine::Time::unscaledDeltaTime;
    // Each frame covers the fraction t of the distance still left, and t itself grows with time.
    // With `smooting` at 4 it is 0.4 after 0.1 s and reaches 1 after 0.25 s; the cap prevents
    // overshooting.
    const float t = std::min(1.0f, startTime * smooting);
    const float now = Position();
    SetPosition(now + (targethorizontal - now) * t);
    if (t >= 1) {
        SetPosition(targethorizontal);
        stopMove = true;
    }
}

// The picture rocks 5 degrees each way, folds to zero width, changes while it can't be seen and
// unfolds: 3 * 0.05 + 2 * 0.2 = 0.55 s in all.
void PageView::DoChangeTitleAnim(int index) {
    engine::Image* picture = image.Get();
    // Index and picture are captured by value because this may run after the method has returned.
    auto apply = [this, index, picture] {
        if (picture)
            if (const engine::SpriteRef* sprite = At(TitleImage, index)) picture->sprite = *sprite;
        if (engine::Text* title = text.Get()) {
            if (const std::string* key = At(TitleString, index)) title->SetText(Localisation::GetString(*key));
            if (const engine::Color* colour = At(TitleColor, index)) title->color = *colour;
        }
    };
    if (!picture) {
        apply();
        return;
    }
    engine::Transform& t = picture->transform();
    // A flip still under way is finished first, so that two sequences do not turn the same
    // picture.
    engine::Tweens::Complete(t);
    engine::Sequence& flip = engine::Tweens::NewSequence();
    flip.SetTarget(&picture->gameObject());
    flip.SetUnscaledTime();
    flip.Append(engine::Tweens::RotateLocal(t, 5, UpTime));
    flip.Append(engine::Tweens::RotateLocal(t, -5, UpTime));
    flip.Append(engine::Tweens::RotateLocal(t, 0, UpTime));
    flip.Append(engine::Tweens::ScaleX(t, 0, FlipTime).SetEase(engine::Ease::OutQuint));
    // Reached about 0.35 s in. The view may be gone by then, and `apply` reads its members, hence
    // the token.
    flip.AppendCallback([life = Token(), apply] {
        if (life->alive) apply();
    });
    flip.Append(engine::Tweens::ScaleX(t, 1, FlipTime).SetEase(engine::Ease::InOutQuint));
}

void PageView::TurnBy(int step) {
    if (!gameObject().activeInHierarchy() || PageCount() == 0) return;
    const int from = std::max(0, currentPageIndex);
    // The ends do not wrap: on page 3 of 4 a step of +1 clamps back to 3 and the method returns.
    // An index still at -1 is treated as page 0.
    const int to = std::clamp(from + step, 0, PageCount() - 1);
    if (to == from) return;
    SetPageIndex(to);
    GetIndex(to);
    isDrag = false;
    startTime = 0;
    stopMove = false;
    targethorizontal = posList[static_cast<size_t>(to)];
    FocusPage(to, step);
}

// Keys and controllers keep their focus: it moves onto the new page, on the side it came in.
void PageView::FocusPage(int index, int step) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    // With no control focused there is no focus to carry over, and none is created.
    if (!ui || !ui->Focused() || !content) return;
    const std::vector<engine::GameObject*> pages = LivePages(*content);
    if (index >= static_cast<int>(pages.size())) return;
    const auto* from = ui->Focused()->GetComponent<engine::RectTransform>();
    const float y = from ? from->CanvasRect().Center().y : 0;
    engine::Selectable* best = nullptr;
    float bestScore = 0;
    for (auto* s : pages[static_cast<size_t>(index)]->GetComponentsInChildren<engine::Selectable>()) {
        auto* rt = s->GetComponent<engine::RectTransform>();
        if (!rt || !s->navigable) continue;
        const engine::Vec2 c = rt->CanvasRect().Center();
        // Same row first, then the edge it came in by.
        const float score = std::fabs(c.y - y) * 10 + (step > 0 ? c.x : -c.x);
        // The lowest score wins. Stepping forward, a control in the same row at x = 300 scores 300
        // and beats one 50 off the row at x = 100, which scores 600. The page may still be off to
        // the side, but that shifts all its controls alike and leaves their order unchanged.
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    if (best) ui->SetFocus(best);
}

ZAN_REGISTER_COMPONENT(PageView) {
    type.Field("content", &PageView::content)
        .Field("smooting", &PageView::smooting)
        .Field("sensitivity", &PageView::sensitivity)
        .Field("toggleList", &PageView::toggleList)
        .Field("image", &PageView::image)
        .Field("text", &PageView::text)
        .Field("TitleImage", &PageView::TitleImage)
        .Field("TitleString", &PageView::TitleString)
        .Field("TitleColor", &PageView::TitleColor)
        .Field("UI", &PageView::UI)
        .Method("SetScroll", &PageView::SetScroll)
        .Method("Pageto", &PageView::Pageto);
}

}  // namespace zantrope
