/*
 * Builds a paged scroll view by hand in a test world and checks how PageView turns drags, keys and
 * direct calls into page changes. Tests that need a settled view call Open first, then act through
 * Drag, Nav or pageTo. What happened is read from the scroll position, the toggles,
 * GameInstance::PageNum and `noticed`, which OnPageChanged fills. Time moves only through Frame,
 * at 120 steps a second, so glides and title flips can be caught halfway or after they end.
 */
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/state/GameInstance.h"
#include "game/ui/PageView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zantrope;
using engine::UiSystem;
using engine::Vec2;

namespace {

// A view 600 wide over three pages, each with two buttons side by side, three page toggles
// and a title; the view sits in the middle of the reference screen.
class PageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        input = static_cast<engine::InputSystem*>(&world.AddSystem(std::make_unique<engine::InputSystem>()));
        game = engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
        root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        ui = &UiSystem::Of(world);

        engine::RectTransform* view = Element("view", root, {600, 400});
        view->gameObject().AddComponent<engine::Image>();
        scroll = view->gameObject().AddComponent<engine::ScrollRect>();
        // With inertia off the ScrollRect does not coast after a release, so the positions read
        // afterwards come from PageView's glide.
        scroll->inertia = false;
        scroll->movementType = engine::MovementType::Clamped;
        content = Element("content", &view->gameObject(), {600, 400});
        content->SetAnchor({0, 0.5f});
        content->pivot = {0, 0.5f};
        content->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        scroll->content.Reset(content);
        for (int p = 0; p < 3; ++p) {
            // A page starts 100 wide, so the content width of 1800 expected below has to come from
            // the pages being stretched to the view: 3 * 600.
            engine::RectTransform* page = Element("page" + std::to_string(p), &content->gameObject(), {100, 100});
            for (int b = 0; b < 2; ++b) {
                engine::RectTransform* button =
                    Element("b" + std::to_string(b), &page->gameObject(), {150, 150});
                // Centres at -150 and 150 with a width of 150 put the buttons at -225 to -75 and
                // 75 to 225, inside a 600 wide page and with a gap in the middle where Drag
                // presses.
                button->anchoredPosition = {b == 0 ? -150.0f : 150.0f, 0};
                button->gameObject().AddComponent<engine::Image>();
                button->gameObject().AddComponent<engine::Button>();
            }
        }
        toggles = engine::GameObject::Create("toggles", root);
        toggles->AddComponent<engine::RectTransform>()->anchoredPosition = {0, -400};
        for (int t = 0; t < 3; ++t) {
            auto* toggle = Element("t" + std::to_string(t), toggles, {20, 20})->gameObject().AddComponent<engine::Toggle>();
            // Keeps the toggles out of key navigation, so Right at a page's edge finds no
            // neighbour among them and has to turn the page.
            toggle->navigable = false;
        }
        title = Element("title", root, {300, 80})->gameObject().AddComponent<engine::Image>();
        title->GetComponent<engine::RectTransform>()->anchoredPosition = {0, 400};
        titleText = Element("titleText", &title->gameObject(), {300, 80})->gameObject().AddComponent<engine::Text>();
        titleText->raycastTarget = title->raycastTarget = false;

        pages = view->gameObject().AddComponent<PageView>();
        pages->content.Reset(content);
        pages->toggleList.Reset(toggles);
        pages->image.Reset(title);
        pages->text.Reset(titleText);
        pages->sensitivity = 1;
        pages->TitleString = {"Chapter_1", "Chapter_2", "Chapter_3"};
        pages->TitleColor = {engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}, engine::Color{0, 0, 1, 1}};
        pages->OnPageChanged = [this](int i) { noticed.push_back(i); };
        Frame();
    }

    engine::RectTransform* Element(const std::string& name, engine::GameObject* parent, Vec2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchor({0.5f, 0.5f});
        rt->sizeDelta = size;
        return rt;
    }
    void Frame() { world.Step(1.0f / 120); }
    void Seconds(float s) {
        // The 0.5 rounds to the nearest whole frame: 0.1 s * 120 is 12 frames even if the float
        // product falls just under 12, where a plain cast would give 11.
        for (int i = 0; i < static_cast<int>(s * 120 + 0.5f); ++i) Frame();
    }
    // Built and settled on GameInstance::PageNum.
    void Open(int pageNum) {
        // PageNum goes first because it names the page SetScroll opens on.
        game->PageNum = pageNum;
        pages->SetScroll();
        Seconds(0.1f);
    }
    // Flips y on the 1920 high reference screen to get the coordinates Feed takes: {540, 960} maps
    // to itself, {540, 100} to {540, 1820}.
    static Vec2 At(Vec2 canvasPoint) { return {canvasPoint.x, 1920 - canvasPoint.y}; }
    // Drags across the view from its middle by `dx` canvas units and lets go.
    void Drag(float dx) {
        Vec2 from{540, 960};
        ui->Feed(7, UiSystem::Phase::Down, At(from));
        for (int i = 1; i <= 10; ++i) {
            ui->Feed(7, UiSystem::Phase::Move, At({from.x + dx * static_cast<float>(i) / 10, from.y}));
            Frame();
        }
        // No frame follows the release, so what a test reads right after Drag was done while Feed
        // handled the Up.
        ui->Feed(7, UiSystem::Phase::Up, At({from.x + dx, from.y}));
    }
    void Nav(engine::NavDirection d) {
        input->Push({engine::InputEventType::Navigate, static_cast<int>(d), {}, {}});
        Frame();
    }
    std::vector<bool> Toggles() {
        std::vector<bool> on;
        for (const auto& c : toggles->Children()) on.push_back(c->GetComponent<engine::Toggle>()->isOn);
        return on;
    }

    engine::LogCapture log;
    engine::World world;
    engine::InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    GameInstance* game = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* toggles = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Image* title = nullptr;
    engine::Text* titleText = nullptr;
    PageView* pages = nullptr;
    std::vector<int> noticed;
};

TEST_F(PageViewTest, PagesAreAsWideAsTheViewAndItOpensOnTheRememberedPage) {
    Open(1);
    // Three pages of 600 make 1800, of which 1200 can scroll past the 600 wide view. Page p starts
    // at p * 600 / 1200, which gives the 0, 0.5 and 1 in posList.
    EXPECT_EQ(content->sizeDelta.x, 1800);
    EXPECT_EQ(pages->posList, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_EQ(Toggles(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(noticed, (std::vector<int>{1}));
    EXPECT_EQ(game->PageNum, 1);
    Seconds(0.5f);  // the title has flipped to the page's own
    EXPECT_EQ(titleText->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(title->transform().localScale.x, 1);
    EXPECT_EQ(title->transform().localRotation, 0);
}

TEST_F(PageViewTest, AReleaseProjectsTheDragAndGlidesToTheNearestPage) {
    Open(1);
    // From 0.5 to 0.3 (240 of the 1200 the content can move); sensitivity 1 projects to 0.1.
    Drag(240);
    // The drag covered 0.2, and sensitivity 1 adds that much again: 0.3 - 0.2 = 0.1, nearest to
    // page 0. Without the projection 0.3 would be closer to 0.5 and the view would go back to page
    // 1.
    EXPECT_EQ(noticed, (std::vector<int>{1, 0}));
    EXPECT_EQ(game->PageNum, 0);
    EXPECT_EQ(Toggles(), (std::vector<bool>{true, false, false}));
    Frame();
    // Strictly between page 0 and the release point 0.3: the view glides there over several frames
    // instead of jumping.
    const float early = scroll->HorizontalNormalizedPosition();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 0.3f);
    Seconds(0.25f);
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    EXPECT_TRUE(pages->stopMove);

    // A short drag without sensitivity falls back to the page it left.
    pages->sensitivity = 0;
    // From page 0 this scrolls to 100 / 1200, about 0.08, short of the 0.25 that lies halfway to
    // page 1. The view returns to 0 and reports nothing, as the page has not changed.
    Drag(-100);
    Seconds(0.3f);
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    EXPECT_EQ(noticed, (std::vector<int>{1, 0}));
}

TEST_F(PageViewTest, NearestPageTakesTheLowerOnATie) {
    // 0.25, 0.5 and 0.75 are exact in binary, so the two ties below are true ties and not near
    // misses by rounding.
    const std::vector<float> three{0, 0.5f, 1};
    struct Case {
        float p;
        int page;
    } cases[] = {{0.1f, 0}, {0.25f, 0}, {0.26f, 1}, {0.75f, 1}, {0.76f, 2}, {1, 2}};
    for (const Case& c : cases) EXPECT_EQ(PageView::NearestPage(three, c.p), c.page) << c.p;
    EXPECT_EQ(PageView::NearestPage({0}, 0.7f), 0);
}

TEST_F(PageViewTest, PageToOutsideThePagesAndToThePageShownDoNothing) {
    Open(2);
    // Lets the title's opening flip run out; a tween still going would make the IsTweening check
    // below fail for the wrong reason.
    Seconds(0.5f);
    const auto heard = noticed;
    // With three pages the valid numbers are 0 to 2, so 3 is one past the end and -1 one before
    // the start; 2 is the page already shown.
    pages->pageTo(3);
    pages->pageTo(-1);
    pages->pageTo(2);
    Frame();
    EXPECT_EQ(noticed, heard);
    EXPECT_FALSE(engine::Tweens::IsTweening(&title->gameObject()));
    EXPECT_EQ(game->PageNum, 2);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(PageViewTest, ALonePageSitsAtTheStart) {
    // Switched off before Open, so one page is left to count. The content is then no wider than
    // the view and there is no scroll range to divide by; the list must still hold a plain 0.
    for (int p = 1; p < 3; ++p) content->gameObject().Children()[static_cast<size_t>(p)]->SetActive(false);
    Open(0);
    EXPECT_EQ(pages->posList, (std::vector<float>{0}));
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0);
}

TEST_F(PageViewTest, KeysTurnThePageAtItsEdgeAndTakeTheFocusAlong) {
    Open(0);
    Nav(engine::NavDirection::Right);  // shows the focus on the first button
    Nav(engine::NavDirection::Right);  // its neighbour on the same page
    EXPECT_EQ(noticed, (std::vector<int>{0}));
    Nav(engine::NavDirection::Right);  // nothing further on this page: the next one
    EXPECT_EQ(noticed, (std::vector<int>{0, 1}));
    Seconds(0.3f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4f);
    ASSERT_NE(ui->Focused(), nullptr);
    EXPECT_EQ(ui->Focused()->gameObject().transform().Parent()->gameObject().name, "page1");
    EXPECT_EQ(ui->Focused()->gameObject().name, "b0");  // it came in from the left

    Nav(engine::NavDirection::PageOn);
    Nav(engine::NavDirection::PageOn);  // already the last page
    Nav(engine::NavDirection::PageBack);
    EXPECT_EQ(noticed, (std::vector<int>{0, 1, 2, 1}));
    Seconds(0.3f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4f);

    // Hidden, the view lets go of the keys.
    pages->gameObject().SetActive(false);
    Nav(engine::NavDirection::PageOn);
    EXPECT_EQ(game->PageNum, 1);
}

}  // namespace
