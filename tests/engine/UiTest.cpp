/*
 * Drives the engine's canvas UI from simulated fingers, input events and layout files, and checks
 * what the controls do in response. The fixtures build a small element tree under one canvas;
 * tests then feed pointer phases straight to the UI system, or push input events and step the
 * world, which takes the longer path through the input system. Button listeners and the probe
 * component append words to one shared list, so many expectations are simply that list in order.
 * Positions are mostly written in canvas units with y upwards and are flipped to output pixels
 * before they are fed. The last tests write JSON scenes and prefabs first and load them
 * afterwards, to check event wiring and the errors for bad wiring.
 */
#include "TestAssets.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/private/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerOverControl.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Global, because the probe is created by the engine from JSON and has no link to the running
// test. It outlives each test, so it has to be cleared before use.
std::vector<std::string> heard;

// Takes button calls by name, and a scroll view's notices.
class UiProbe : public Component, public DragHandler {
public:
    void Hit(std::string what) { heard.push_back("hit " + what); }
    void Flag(float on) { heard.push_back(on != 0 ? "on" : "off"); }
    bool AcceptsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent&) override { heard.push_back("begin"); }
    // A run of drag notices is stored as a single "drag", so a test can compare the whole list
    // without depending on how many moves it fed.
    void OnDrag(const PointerEvent&) override {
        if (heard.empty() || heard.back() != "drag") heard.push_back("drag");
    }
    void OnEndDrag(const PointerEvent&) override { heard.push_back("end"); }
};

}  // namespace

// Layout files find these methods by the strings given here, so the strings must match the
// "method" entries in the JSON below.
ZAN_REGISTER_COMPONENT(UiProbe) {
    type.Method("Hit", &UiProbe::Hit).Method("Flag", &UiProbe::Flag);
}

namespace {

// Gives each test a fresh world with an empty canvas. The elements belong to that world; the raw
// pointers here are only shortcuts to them.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        // Fetching the UI system here puts it ahead of an input system that a test adds later, an
        // order one of the tests below relies on.
        ui = &UiSystem::Of(world);
    }

    // A null parent places the element directly under the canvas. The anchor is a single point, so
    // sizeDelta is the full size rather than a margin. For an anchor of {1, 1} the aspect test
    // expects the element's top right corner exactly at pos, which needs the pivot to be at that
    // corner too.
    RectTransform* Element(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        GameObject* go = GameObject::Create(name, parent ? parent : root);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchor(anchor);
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    // The position counts from the parent's centre: {-300, 0} on the reference canvas is centred
    // on canvas point {240, 960}. The listener keeps its own copy of the name, as it runs long
    // after this call has returned.
    Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
        RectTransform* rt = Element(name, parent, {0.5f, 0.5f}, pos, size);
        rt->gameObject().AddComponent<Image>();
        auto* b = rt->gameObject().AddComponent<Button>();
        b->listeners.push_back([name] { heard.push_back("click " + name); });
        return b;
    }
    // Output pixels of a canvas point at the reference screen size.
    static Vec2 At(Vec2 canvasPoint) { return {canvasPoint.x, 1920 - canvasPoint.y}; }
    // Down and up at the same point with no frame between them, so a click has to come from the
    // two feeds alone.
    void Tap(int finger, Vec2 canvasPoint) {
        ui->Feed(finger, UiSystem::Phase::Down, At(canvasPoint));
        ui->Feed(finger, UiSystem::Phase::Up, At(canvasPoint));
    }

    World world;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    UiSystem* ui = nullptr;
};

// One screen shape with the canvas size expected for it; the name also becomes the test's suffix,
// so it has to be unique and alphanumeric.
struct AspectCase {
    const char* name;
    Vec2 screen;
    float match;
    Vec2 canvasSize;  // in canvas units
    bool fit = false;
    // Where the canvas's top right corner lies on the output, if not at the screen's.
    std::optional<Vec2> topRightPixel{};
};

// Needs both bases: the canvas from the fixture and the parameter from gtest.
class CanvasAspect : public UiTest, public ::testing::WithParamInterface<AspectCase> {};

// The canvas keeps the reference width (match 0) or height (match 1) and grows the
// other side to the screen's shape; corner-anchored elements stay at their corners.
TEST_P(CanvasAspect, ScalesFromTheReferenceAndKeepsCornersInPlace) {
    const AspectCase& c = GetParam();
    ui->SetScreenSize(c.screen);
    canvas->matchWidthOrHeight = c.match;
    canvas->fitReference = c.fit;
    UiRect rootRect = canvas->RootRect();
    EXPECT_NEAR(rootRect.Size().x, c.canvasSize.x, 0.5f) << c.name;
    EXPECT_NEAR(rootRect.Size().y, c.canvasSize.y, 0.5f) << c.name;

    // 200 x 100 in the top right corner, 20 units in from both edges.
    RectTransform* badge = Element("badge", nullptr, {1, 1}, {-20, -20}, {200, 100});
    UiRect r = badge->CanvasRect();
    EXPECT_NEAR(r.max.x, c.canvasSize.x - 20, 0.5f) << c.name;
    EXPECT_NEAR(r.max.y, c.canvasSize.y - 20, 0.5f) << c.name;
    Vec2 topRight = canvas->CanvasToScreen(r.max);
    float f = canvas->ScaleFactor();
    // Output y runs downwards, so the screen's top right is {width, 0}, and 20 units in from the
    // top is added below while 20 units in from the right is subtracted. The offsets are
    // multiplied by the scale factor because they are canvas units.
    Vec2 corner = c.topRightPixel.value_or(Vec2{c.screen.x, 0});
    EXPECT_NEAR(topRight.x, corner.x - 20 * f, 0.5f) << c.name;
    EXPECT_NEAR(topRight.y, corner.y + 20 * f, 0.5f) << c.name;
    EXPECT_NEAR(canvas->ScreenToCanvas(topRight).x, r.max.x, 0.5f) << c.name;
    EXPECT_NEAR(canvas->ScreenToCanvas(topRight).y, r.max.y, 0.5f) << c.name;

    // Stretched with edge offsets, then scaled about a pivot at its left edge.
    RectTransform* bar = Element("bar", nullptr, {0, 0}, {}, {});
    // Anchored along the whole bottom edge, the bar is the canvas width less 40 on each side. Half
    // scale about the left edge leaves min.x at 40: on a canvas 1080 wide the bar is 1000 before
    // scaling and ends at 40 + 500 = 540.
    bar->anchorMax = {1, 0};
    bar->pivot = {0, 0.5f};
    bar->SetOffsets({40, 10}, {-40, 110});
    bar->transform().localScale = {0.5f, 1, 1};
    UiRect b = bar->CanvasRect();
    EXPECT_NEAR(b.min.x, 40, 0.01f) << c.name;
    EXPECT_NEAR(b.max.x, 40 + (c.canvasSize.x - 80) * 0.5f, 0.5f) << c.name;
    EXPECT_NEAR(b.min.y, 10, 0.01f) << c.name;
    EXPECT_NEAR(b.max.y, 110, 0.01f) << c.name;
}

// The tablet gives 1536 / 1080 = 1.422 by width, so 2048 / 1.422 = 1440 units high. Halfway is a
// geometric mean: 600 / 1080 and 600 / 1920 give 0.4167, and 600 / 0.4167 = 1440; a plain average
// would miss that. For the wide window the scale is 900 / 1920 = 0.469, the view is 506.25 pixels
// wide and its right edge lies at (1600 + 506.25) / 2 = 1053.1. The tall phone with fit set keeps
// 1080 units of width although match is 1.
INSTANTIATE_TEST_SUITE_P(Ui, CanvasAspect,
                         ::testing::Values(AspectCase{"Reference", {1080, 1920}, 0, {1080, 1920}},
                                           AspectCase{"SameShapeBigger", {1440, 2560}, 0, {1080, 1920}},
                                           AspectCase{"TallPhoneMatchWidth", {1080, 2400}, 0, {1080, 2400}},
                                           AspectCase{"TabletMatchWidth", {1536, 2048}, 0, {1080, 1440}},
                                           AspectCase{"TabletMatchHeight", {1536, 2048}, 1, {1440, 1920}},
                                           AspectCase{"SquareHalfway", {600, 600}, 0.5f, {1440, 1440}},
                                           // Over the game: the pillarboxed view of a desktop
                                           // window, a tall phone's whole screen, and no more
                                           // than the tallest view on a taller one.
                                           AspectCase{"FitWideWindow", {1600, 900}, 0, {1080, 1920}, true,
                                                      Vec2{1053.1f, 0}},
                                           AspectCase{"FitTallPhone", {1080, 2400}, 1, {1080, 2400}, true},
                                           AspectCase{"FitTallerThanTheView", {1080, 2640}, 0, {1080, 2520}, true,
                                                      Vec2{1080, 60}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, LayoutGroupsPlaceChildrenInRowsColumnsAndCells) {
    RectTransform* row = Element("row", nullptr, {0.5f, 0.5f}, {}, {500, 100});
    auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->paddingLeft = 10;
    h->paddingTop = 5;
    h->spacing = 20;
    h->childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < 3; ++i) Element("c" + std::to_string(i), &row->gameObject(), {}, {}, {100, 50});
    RectTransform* hidden = Element("hidden", &row->gameObject(), {}, {}, {100, 50});
    // An inactive child must take no room. Were it counted, the row would be 460 wide and each
    // visible child would start 60 further left.
    hidden->gameObject().SetActive(false);
    // No frame is stepped in this test, so the layout has to be applied by hand before any
    // rectangle is read.
    ui->ApplyLayout();
    UiRect rowRect = row->CanvasRect();
    // 3 x 100 + 2 x 20 = 340 wide, centred in the 490 left after the padding.
    float left = rowRect.min.x + 10 + (490 - 340) / 2.0f;
    for (int i = 0; i < 3; ++i) {
        UiRect r = row->transform().GetChild(i)->gameObject().GetComponent<RectTransform>()->CanvasRect();
        EXPECT_NEAR(r.min.x, left + i * 120, 0.01f) << i;
        EXPECT_NEAR(r.Size().x, 100, 0.01f);
        // Top padding leaves 95 of the 100 height, and a child of 50 is centred in that: its top
        // lies 5 + 22.5 = 27.5 below the row's.
        EXPECT_NEAR(r.max.y, rowRect.max.y - 5 - (95 - 50) / 2.0f, 0.01f) << i;
    }

    RectTransform* grid = Element("grid", nullptr, {0.5f, 0.5f}, {}, {330, 400});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    // Three cells and two gaps need 3 x 100 + 2 x 15 = 330, exactly the grid's width, so a fit
    // test that demands spare room would wrap too early. The fifth cell starts 100 + 15 across and
    // 80 + 10 down.
    g->cellSize = {100, 80};
    g->spacing = {15, 10};
    // The children start at 1 x 1, so a height of 80 below can only come from the grid's cell
    // size.
    for (int i = 0; i < 5; ++i) Element("g" + std::to_string(i), &grid->gameObject(), {}, {}, {1, 1});
    ui->ApplyLayout();
    UiRect gridRect = grid->CanvasRect();
    // Three columns fit in 330; the fifth cell is the second of the second row.
    UiRect fifth = grid->transform().GetChild(4)->gameObject().GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(fifth.min.x, gridRect.min.x + 115, 0.01f);
    EXPECT_NEAR(fifth.max.y, gridRect.max.y - 90, 0.01f);
    EXPECT_NEAR(fifth.Size().y, 80, 0.01f);
}

TEST_F(UiTest, TheTopmostControlTakesTheClick) {
    // On the canvas this one spans x 340 to 740 and the next 540 to 740, so x 690 lies in both and
    // x 390 only in this one.
    MakeButton("under", nullptr, {0, 0}, {400, 400});
    MakeButton("over", nullptr, {100, 0}, {200, 200});
    Tap(0, {540 + 150, 960});  // both cover it: the later sibling is on top
    Tap(0, {540 - 150, 960});  // only the lower one
    Tap(0, {20, 20});          // nothing
    EXPECT_EQ(heard, (std::vector<std::string>{"click over", "click under"}));
}

TEST_F(UiTest, AnInputFieldTakesTypedTextOnlyWhileTappedIntoAndBackspaceErases) {
    auto& input = static_cast<InputSystem&>(world.AddSystem(std::make_unique<InputSystem>()));
    RectTransform* box = Element("box", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 100});
    box->gameObject().AddComponent<Image>();
    auto* field = box->gameObject().AddComponent<InputField>();
    field->integerOnly = true;
    // The field is never handed this Text; the expectations below rely on it writing to the one on
    // its child.
    Text* text = Element("text", &box->gameObject(), {0.5f, 0.5f}, {0, 0}, {380, 80})
                     ->gameObject()
                     .AddComponent<Text>();
    text->text = "5";
    // Everything pushed in one call is seen in the same frame, which matters where a touch and
    // typed text arrive together.
    auto frame = [&](std::vector<InputEvent> events) {
        for (auto& e : events) input.Push(e);
        world.Step(1.0f / 120);
    };
    const InputEvent typed{InputEventType::Text, 0, {}, "12"};
    frame({typed});
    EXPECT_EQ(text->text, "5") << "not tapped into yet";
    frame({{InputEventType::Down, 0, {540, 960}, {}}});
    frame({{InputEventType::Up, 0, {540, 960}, {}}});
    EXPECT_TRUE(field->IsEditing());
    // The first backspace removes the "5" and the second finds nothing to erase; the letter is
    // refused because the field takes integers only.
    frame({{InputEventType::Text, 0, {}, "\b\b"}, {InputEventType::Text, 0, {}, "a"}});
    EXPECT_EQ(text->text, "");
    frame({typed});
    EXPECT_EQ(text->text, "12");
    // A finger down elsewhere ends the editing, after the text typed in its frame.
    frame({{InputEventType::Down, 0, {40, 40}, {}}, {InputEventType::Text, 0, {}, "3"}});
    // The "3" came in the same frame as the touch outside and still counts, giving "123". This
    // "12" comes a frame later and must be dropped.
    frame({{InputEventType::Up, 0, {40, 40}, {}}, typed});
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(text->text, "123");

    // A limit of 0 means no limit: the rows that use it accept their text in full, apart from
    // characters refused for other reasons.
    struct Case {
        const char* before;
        const char* typed;
        bool integerOnly;
        int limit;
        const char* after;
    };
    const Case cases[] = {
        {"", "-12", true, 0, "-12"},  // a sign only in front
        {"1", "-2.5", true, 0, "125"},
        {"ab", "\b\b\b", false, 0, ""},                      // erasing past the start is nothing
        {"n\u00e9", "\b", false, 0, "n"},                    // a whole character, not a byte
        {"", "l1\nx\t", false, 0, "l1x"},                    // no control characters
        {"\u00e9\u00e9", "abc", false, 3, "\u00e9\u00e9a"},  // the limit counts characters
    };
    // Edited gets the old content as an argument, so the rows don't depend on each other or on the
    // Text. In the second row the minus is not in front and the point is no digit, so "1" and
    // "-2.5" make "125". In the last, two of three characters are used up and only "a" fits.
    for (const Case& c : cases) {
        field->integerOnly = c.integerOnly;
        field->characterLimit = c.limit;
        EXPECT_EQ(field->Edited(c.before, c.typed), c.after) << c.before << " + " << c.typed;
    }
}

// Here the UI system is made first (a scene with a canvas loaded before the input system was
// added): it must still read each frame's input, not the one before.
TEST_F(UiTest, ClicksOnTheReleaseFrameWhicheverSystemWasAddedFirst) {
    auto& input = static_cast<InputSystem&>(world.AddSystem(std::make_unique<InputSystem>()));
    MakeButton("b", nullptr, {0, 0}, {400, 400});
    input.Push({InputEventType::Down, 0, {540, 960}, {}});
    world.Step(1.0f / 120);
    input.Push({InputEventType::Up, 0, {540, 960}, {}});
    world.Step(1.0f / 120);
    // If the UI lagged one frame behind the input, it would have seen only the press by now and
    // the list would still be empty.
    EXPECT_EQ(heard, (std::vector<std::string>{"click b"}));
}

TEST_F(UiTest, CanvasGroupsLetClicksThroughOrLockTheirControls) {
    MakeButton("under", nullptr, {0, 0}, {400, 400});
    RectTransform* panel = Element("panel", nullptr, {0.5f, 0.5f}, {}, {400, 400});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    MakeButton("top", &panel->gameObject(), {0, 0}, {400, 400});

    // The panel's button covers the other one completely, so the first click reaches "under" only
    // if the group's whole subtree is skipped by the hit test.
    group->blocksRaycasts = false;
    Tap(0, {540, 960});
    group->blocksRaycasts = true;
    // Locked is different from transparent: the tap must not fall through to "under", so three
    // taps leave only two entries.
    group->interactable = false;
    Tap(0, {540, 960});  // hits the locked button: it swallows the press
    group->interactable = true;
    Tap(0, {540, 960});
    EXPECT_EQ(heard, (std::vector<std::string>{"click under", "click top"}));
}

TEST_F(UiTest, TwoFingersPressTwoButtonsAndEachClicksOnItsOwnRelease) {
    Button* left = MakeButton("left", nullptr, {-300, 0}, {200, 200});
    Button* right = MakeButton("right", nullptr, {300, 0}, {200, 200});
    ui->Feed(0, UiSystem::Phase::Down, At({240, 960}));
    ui->Feed(1, UiSystem::Phase::Down, At({840, 960}));
    EXPECT_TRUE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
    // The answer belongs to one finger: finger 2 has touched nothing and gets false while two
    // others are holding buttons.
    EXPECT_TRUE(ui->IsPointerOverControl(1));
    EXPECT_FALSE(ui->IsPointerOverControl(2));
    // The shooting controllers ask through PointerOverControl.
    EXPECT_TRUE(PointerOverControl::IsOver(1, {840, 960}));
    EXPECT_FALSE(PointerOverControl::IsOver(2, {540, 1800}));
    ui->Feed(1, UiSystem::Phase::Up, At({840, 960}));
    EXPECT_EQ(heard, (std::vector<std::string>{"click right"}));
    EXPECT_TRUE(left->IsPressed());
    // Released away from where it went down: no click.
    ui->Feed(0, UiSystem::Phase::Move, At({240, 1400}));
    // The button spans y 860 to 1060, so 1400 is well outside. The press must still be dropped on
    // release, or the button would stay down.
    ui->Feed(0, UiSystem::Phase::Up, At({240, 1400}));
    EXPECT_EQ(heard, (std::vector<std::string>{"click right"}));
    EXPECT_FALSE(left->IsPressed());
}

// A scroll view 600 wide over content three pages of 600 wide, a button on the first page.
class ScrollTest : public UiTest {
protected:
    // The base runs first, as everything here hangs on its canvas. The view covers canvas x 240 to
    // 840. The content is pinned by its left edge, so its position runs from 0 down to 600 - 1800
    // = -1200. The button is 600 left of the content's centre at 900, which puts it at 300, the
    // middle of the first page and canvas x 540.
    void SetUp() override {
        UiTest::SetUp();
        view = Element("view", nullptr, {0.5f, 0.5f}, {}, {600, 400});
        view->gameObject().AddComponent<Image>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        view->gameObject().AddComponent<UiProbe>();
        content = Element("content", &view->gameObject(), {0, 0.5f}, {}, {1800, 400});
        content->pivot = {0, 0.5f};
        scroll->content.Reset(content);
        button = MakeButton("page", &content->gameObject(), {-600, 0}, {200, 200});
    }
    void Frame(float dt = 1 / 60.0f) { world.Step(dt); }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Button* button = nullptr;
};

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsAndNeverClicks) {
    Vec2 start{540, 960};
    ui->Feed(0, UiSystem::Phase::Down, At(start));
    EXPECT_TRUE(button->IsPressed());
    for (int i = 1; i <= 10; ++i) {
        ui->Feed(0, UiSystem::Phase::Move, At({start.x - i * 20.0f, start.y}));
        Frame();
    }
    EXPECT_FALSE(button->IsPressed());
    // Ten moves of 20 to the left shift the content by exactly 200, so no part of the drag may be
    // lost to a start threshold.
    EXPECT_NEAR(scroll->ContentX(), -200, 0.01f);
    ui->Feed(0, UiSystem::Phase::Up, At({340, 960}));
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST_F(ScrollTest, ReleasedItGlidesSlowerAndSlowerAndSpringsBackFromItsEnds) {
    // x 800 is inside the view but clear of the button, which spans 440 to 640.
    ui->Feed(0, UiSystem::Phase::Down, At({800, 960}));
    for (int i = 1; i <= 10; ++i) {
        ui->Feed(0, UiSystem::Phase::Move, At({800 - i * 30.0f, 960}));
        Frame();
    }
    ui->Feed(0, UiSystem::Phase::Up, At({500, 960}));
    float released = scroll->ContentX();
    // 30 units per frame at 60 frames a second is 1800 a second, negative because it goes left.
    // The loose bound leaves room for smoothing, and the glide checks mean nothing without some
    // speed, hence the assertion.
    ASSERT_LT(scroll->velocity, -500);
    Frame();
    float step1 = released - scroll->ContentX();
    for (int i = 0; i < 20; ++i) Frame();
    float before = scroll->ContentX();
    Frame();
    float step2 = before - scroll->ContentX();
    EXPECT_GT(step1, 0);
    EXPECT_GT(step2, 0);
    EXPECT_LT(step2, step1);
    for (int i = 0; i < 300; ++i) Frame();
    // Compared with exactly 0: the glide has to be brought to a stop, not just decay towards it.
    EXPECT_EQ(scroll->velocity, 0);
    float lo, hi;
    scroll->Range(lo, hi);
    EXPECT_GE(scroll->ContentX(), lo - 0.01f);

    // Pulled past the left end it gives less than the finger moved, and springs back.
    scroll->SetHorizontalNormalizedPosition(0);
    ui->Feed(0, UiSystem::Phase::Down, At({300, 960}));
    ui->Feed(0, UiSystem::Phase::Move, At({600, 960}));
    float pulled = scroll->ContentX();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 300);
    ui->Feed(0, UiSystem::Phase::Up, At({600, 960}));
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(scroll->ContentX(), 0, 0.01f);

    // The caller snaps it; notices report the position.
    std::vector<float> seen;
    scroll->onValueChanged.push_back([&](float n) { seen.push_back(n); });
    // Halfway through a range of 0 to -1200 is -600. The listener was added just before, so the
    // single entry shows that one call gives one notice.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll->ContentX(), -600, 0.01f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.5f, 1e-4f);
}

TEST_F(UiTest, TweensMoveSizeFadeAndCountAndDieWithTheirTargets) {
    RectTransform* badge = Element("badge", nullptr, {0.5f, 0.5f}, {}, {100, 100});
    auto* label = badge->gameObject().AddComponent<Text>();
    auto* group = badge->gameObject().AddComponent<CanvasGroup>();
    // All four tweens are linear over 0.2 s, so one step of 0.1 s lands on the midpoints: x 100 of
    // 200, height 75 between 100 and 50, alpha 0.5, count 500.
    UiTweens::AnchorMove(*badge, {200, -100}, 0.2f).SetEase(Ease::Linear);
    UiTweens::Size(*badge, {300, 50}, 0.2f).SetEase(Ease::Linear);
    UiTweens::Fade(*group, 0, 0.2f).SetEase(Ease::Linear);
    UiTweens::Count(*label, *label, 0, 1000, 0.2f, [](int n) {
        return "x" + std::to_string(n);
    }).SetEase(Ease::Linear);
    // The start value is shown at once, before any frame has run.
    EXPECT_EQ(label->GetText(), "x0");
    world.Step(0.1f);
    EXPECT_NEAR(badge->anchoredPosition.x, 100, 0.5f);
    EXPECT_NEAR(badge->sizeDelta.y, 75, 0.5f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
    EXPECT_EQ(label->GetText(), "x500");
    // Killing the transform's tweens stops the move and the size, not the rest.
    Tweens::Kill(badge->transform());
    // This brings the total to 0.25 s, past the end, so the count and the fade must stop at their
    // final values instead of overshooting.
    world.Step(0.15f);
    EXPECT_NEAR(badge->anchoredPosition.x, 100, 0.5f);
    EXPECT_EQ(label->GetText(), "x1000");
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // A tween whose element is gone stops without touching it.
    UiTweens::AnchorMoveX(*badge, 500, 0.2f);
    // Nothing is left to compare; the two steps cover the tween's full 0.2 s and only have to run
    // through.
    Destroy(&badge->gameObject());
    world.Step(0.1f);
    world.Step(0.1f);
}

TEST(UiLayoutFile, ButtonsCallRegisteredMethodsOfObjectsByReferenceOrName) {
    TestAssets assets;
    // Play covers the whole reference screen from its bottom left corner, so the tap below is sure
    // to hit it. Its Button names the same object once by reference and once by name, and the
    // calls are expected in list order.
    assets.Write("Scenes/Menu.json", R"({"name": "Menu", "objects": [
      {"name": "Rule", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Play", "components": [
          {"type": "RectTransform", "sizeDelta": [1080, 1920], "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0]},
          {"type": "Image"},
          {"type": "Button", "onClick": [
            {"target": {"ref": "Rule"}, "method": "Hit", "arg": "ref"},
            {"object": "Rule", "method": "Hit", "arg": "name"}]},
          {"type": "Toggle", "onValueChanged": [{"object": "Rule", "method": "Flag"}]}]}]}]})");
    // This test doesn't use the fixture, so it has to clear the list itself.
    heard.clear();
    World world;
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    world.Step(0.01f);
    UiSystem& ui = UiSystem::Of(world);
    ui.Feed(0, UiSystem::Phase::Down, {100, 100});
    ui.Feed(0, UiSystem::Phase::Up, {100, 100});
    // The first handler on the object takes the click.
    EXPECT_EQ(heard, (std::vector<std::string>{"hit ref", "hit name"}));
    auto* toggle = GameObject::Find("Canvas/Play")->GetComponent<Toggle>();
    // The file gives Flag no argument, so the "on" must come from the toggle's own value, passed
    // as a non-zero number.
    toggle->SetIsOn(true);
    EXPECT_EQ(heard.back(), "on");
}

// The button text is pasted in as the prefab's second component, which is why the expected paths
// start with /components/1.
struct BadLayout {
    const char* name;
    const char* button;
    const char* message;
};

class BadLayouts : public ::testing::TestWithParam<BadLayout> {};

TEST_P(BadLayouts, AreOneLoadErrorNamingFileAndPlace) {
    TestAssets assets;
    // The child Rule exists but has no components, so a reference to it resolves while a method
    // looked up on it does not.
    assets.Write("Prefab/ui.json",
                 std::string(R"({"name": "ui", "components": [{"type": "RectTransform"}, )") +
                     GetParam().button + "], \"children\": [{\"name\": \"Rule\"}]}");
    try {
        LoadTemplatePrototype("Prefab/ui");
        FAIL() << "loaded";
    } catch (const DataError& e) {
        // Only a part of the message is looked for, so a case can pin the whole text or just the
        // telling piece.
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    // Each case writes to the same prefab path, so nothing cached under it may carry over to the
    // next.
    ClearPrototypeCache();
}

// "Nope" is registered by no component, while "Hit" is known through the probe. That lets
// ObjectWithoutTheMethod get past the check on names and fail on the object itself.
INSTANTIATE_TEST_SUITE_P(
    Ui, BadLayouts,
    ::testing::Values(
        BadLayout{"UnknownMethod", R"({"type": "Button", "onClick": [{"object": "Rule", "method": "Nope"}]})",
                  "Prefab/ui.json: /components/1/onClick/0/method: no component type has a method \"Nope\""},
        BadLayout{"UnknownObject",
                  R"({"type": "Button", "onClick": [{"target": {"ref": "Ghost"}, "method": "Hit"}]})",
                  "Prefab/ui.json: /components/1/onClick/0/target"},
        BadLayout{"ObjectWithoutTheMethod",
                  R"({"type": "Button", "onClick": [{"target": {"ref": "Rule"}, "method": "Hit"}]})",
                  "object \"Rule\" has no method \"Hit\""},
        BadLayout{
            "BothTargets",
            R"({"type": "Button", "onClick": [{"target": {"ref": "Rule"}, "object": "Rule", "method": "Hit"}]})",
            "give either \"target\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
