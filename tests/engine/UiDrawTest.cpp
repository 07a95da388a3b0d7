/*
 * Draws real UI into a software surface and reads pixels back, and checks text through the layout
 * results. Tests put elements under the fixture's canvas, step the world to lay out and draw a
 * frame, and then sample points. Canvas positions are in units of half a pixel from the screen's
 * centre, while samples are in pixels from the top left, so a 400 x 200 image covers 200 x 100
 * pixels. The language override and the current prefs are shared by the process, so tests that set
 * them clear them at their end.
 */
#include "TestAssets.h"
#include "engine/base/Log.h"
#include "engine/base/SystemLanguage.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Accessibility.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>

using namespace engine;

namespace {

struct UiRgba {
    int r, g, b, a;
};

// A 540 x 960 software screen (half the reference) with a dark camera and one canvas.
class UiDraw : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        target = SoftwareTarget::Create(540, 960, error);
        ASSERT_TRUE(target) << error;
        target->drawEveryFrame = true;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
        root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        RenderSystem::Of(world).SetTarget(target.get());
    }
    // Members are destroyed in reverse order, so the target goes before the world. Detaching it
    // here keeps the render system from holding a dangling pointer while the world is torn down.
    void TearDown() override { RenderSystem::Of(world).SetTarget(nullptr); }

    // Position and size are in canvas units. The image keeps its default colour, which the tests
    // count on to show as lit.
    Image* MakeImage(Vec2 pos, Vec2 size) {
        GameObject* go = GameObject::Create("image", root);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return go->AddComponent<Image>();
    }
    // Reads four bytes per pixel in the order r, g, b, a, and steps rows by the pitch, which may
    // be larger than the width times four. x must lie in 0..539 and y in 0..959.
    UiRgba Pixel(int x, int y) {
        SDL_Surface* s = target->Surface();
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Looks at red alone, so white counts as lit, and black or pure blue does not.
    bool Lit(int x, int y) { return Pixel(x, y).r > 200; }

    World world;
    std::unique_ptr<SoftwareTarget> target;
    GameObject* root = nullptr;
};

struct FillCase {
    const char* name;
    FillMethod method;
    // The side the fill starts from, read per method: for horizontal 0 is left and 1 right, for
    // vertical 0 is bottom and 1 top, and for radial 0 is bottom and 2 top.
    int origin;
    float amount;
    // Screen points inside the image (400 x 200 at the centre: x 170..370, y 430..530)
    // and whether each is filled.
    std::vector<std::pair<Vec2, bool>> points;
};

class UiFill : public UiDraw, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiFill, CoversWhatTheAmountSays) {
    const FillCase& c = GetParam();
    Image* img = MakeImage({0, 0}, {400, 200});
    img->type = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    world.Step(0.01f);
    for (auto& [p, filled] : c.points)
        EXPECT_EQ(Lit(static_cast<int>(p.x), static_cast<int>(p.y)), filled)
            << c.name << " at " << p.x << "," << p.y;
}

// Points sit close to the expected edges. Half of the 200 pixels from x 170 ends at 270, so 265 is
// filled and 275 is not. Pixel rows count downwards, so y 525 is near the bottom of the image and
// 435 near its top. A quarter clockwise from the top fills the upper right only. The case names
// become test names and must stay plain identifiers.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiFill,
    ::testing::Values(
        FillCase{"HorizontalEmpty", FillMethod::Horizontal, 0, 0, {{{175, 480}, false}, {{365, 480}, false}}},
        FillCase{"HorizontalHalfFromLeft",
                 FillMethod::Horizontal,
                 0,
                 0.5f,
                 {{{175, 480}, true}, {{265, 480}, true}, {{275, 480}, false}}},
        FillCase{"HorizontalHalfFromRight",
                 FillMethod::Horizontal,
                 1,
                 0.5f,
                 {{{175, 480}, false}, {{365, 480}, true}}},
        FillCase{"HorizontalFull", FillMethod::Horizontal, 0, 1, {{{172, 480}, true}, {{368, 480}, true}}},
        FillCase{"VerticalHalfFromBottom",
                 FillMethod::Vertical,
                 0,
                 0.5f,
                 {{{270, 525}, true}, {{270, 435}, false}}},
        FillCase{
            "VerticalHalfFromTop", FillMethod::Vertical, 1, 0.5f, {{{270, 525}, false}, {{270, 435}, true}}},
        // Clockwise from the bottom: the left half.
        FillCase{"RadialHalf", FillMethod::Radial360, 0, 0.5f, {{{180, 480}, true}, {{360, 480}, false}}},
        FillCase{"RadialQuarterFromTop",
                 FillMethod::Radial360,
                 2,
                 0.25f,
                 {{{360, 440}, true}, {{360, 520}, false}, {{180, 440}, false}}},
        FillCase{"RadialEmpty", FillMethod::Radial360, 0, 0, {{{180, 480}, false}, {{360, 480}, false}}},
        FillCase{"RadialFull",
                 FillMethod::Radial360,
                 0,
                 1,
                 {{{172, 432}, true}, {{368, 528}, true}, {{270, 480}, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDraw, AScrollViewClipsItsContentAndCanvasGroupsFadeIt) {
    // A view 200 wide at the centre over content 1000 wide: nothing shows outside it.
    Image* view = MakeImage({0, 0}, {200, 200});
    // The view itself is made invisible, so whatever is lit comes from the content, yet it must
    // still clip.
    view->color = {0, 0, 0, 0};
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("content", &view->gameObject());
    auto* rt = content->AddComponent<RectTransform>();
    // Unclipped, 1000 units would cover x 20..520 and light both outer points sampled below.
    rt->sizeDelta = {1000, 200};
    content->AddComponent<Image>();
    scroll->content.Reset(rt);
    world.Step(0.01f);
    EXPECT_TRUE(Lit(270, 480));
    EXPECT_FALSE(Lit(270 - 60, 480));  // 120 canvas units left of centre: outside the view
    EXPECT_FALSE(Lit(270 + 60, 480));

    auto* group = view->gameObject().AddComponent<CanvasGroup>();
    UiTweens::Fade(*group, 0.5f, 0.1f);
    // These 0.2 s outlast the 0.1 s fade. White at half opacity over the black camera gives about
    // 255 * 0.5 = 128, and the group sits on the view, so its fade has to reach the child.
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    UiRgba half = Pixel(270, 480);
    EXPECT_NEAR(half.r, 128, 3);
}

TEST_F(UiDraw, TheFocusRingShowsAroundTheFocusedControlAndPulsesOnlyWithMotion) {
    Prefs::SetCurrent(Prefs::InMemory());
    Image* image = MakeImage({0, 0}, {200, 100});  // 100 x 50 pixels at the centre: x 220..320
    image->color = {0.2f, 0.2f, 0.2f, 1};
    auto* button = image->gameObject().AddComponent<Button>();
    world.Step(0.3f);
    // The image ends at x 320, so this point is 9 pixels outside it and shows the camera's black.
    EXPECT_EQ(Pixel(329, 480).r, 0);  // no focus, no ring
    UiSystem::Of(world).SetFocus(button);
    // Outside the control: a dark line, then an accent one; inside, the control as it was.
    auto accent = [&] { return Pixel(329, 480); };
    std::vector<int> reds;
    // Each mode is sampled twice, 0.3 s apart: entries 0 and 1 with motion, 2 and 3 without. A
    // pulse whose period divided 0.3 s would look still here, so a change to its speed can affect
    // this test.
    for (bool reduced : {false, true}) {
        Accessibility::SetReduceMotion(Prefs::Current(), reduced);
        for (int i = 0; i < 2; ++i) {
            world.Step(0.3f);
            UiRgba ring = accent();
            EXPECT_GT(ring.r, 120);
            EXPECT_GT(ring.r, ring.b + 60);  // yellow, not grey
            EXPECT_LT(Pixel(324, 480).r, 40);
            // The fill of 0.2 is 0.2 * 255 = 51, so the ring must not tint the inside.
            EXPECT_NEAR(Pixel(270, 480).r, 51, 2);
            reds.push_back(ring.r);
        }
    }
    EXPECT_NE(reds[0], reds[1]);  // it pulses
    EXPECT_EQ(reds[2], reds[3]);  // but not with reduced motion
    // With reduced motion the ring rests at full brightness, not at whatever point the pulse had
    // reached.
    EXPECT_EQ(reds[2], 255);
    Prefs::SetCurrent(nullptr);
}

TEST_F(UiDraw, AFlowLightCrossesTheImageAndStaysInsideIt) {
    TestAssets assets;
    assets.Write("Sprites/white.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                 "<rect width='8' height='8' fill='#FFFFFF'/></svg>");
    Image* image = MakeImage({0, 0}, {400, 200});  // x 170..370, y 430..530 on screen
    // Without red in the base colour only the light can count as lit, and the blue lets the last
    // check notice the image itself spilling over its edge.
    image->color = {0, 0, 0.5f, 1};
    Material& m = image->material.Edit();
    m.SetTexture("_FlowTex", "Sprites/white");
    m.SetColor("_FlowlightColor", {1, 1, 1, 1});
    m.SetFloat("_MoveSpeed", 2);
    m.SetFloat("_Width", 0.25f);
    bool litInside = false, litOutside = false, movedAcross = false;
    int firstLitX = -1;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(1.0f / 60);
        // Samples every fourth column of the middle row. The nearest ones outside are 168 and 372,
        // two pixels beyond the image's edges, so even a small overflow of the light is caught.
        for (int x = 100; x < 440; x += 4) {
            const bool inside = x >= 172 && x <= 368;
            if (Lit(x, 480) && !inside) litOutside = true;
            if (Lit(x, 480) && inside) {
                litInside = true;
                // -1 means that nothing has been lit yet. Later hits, in this frame or another,
                // are measured against this first column and must at some point be more than 40
                // pixels from it.
                if (firstLitX < 0) firstLitX = x;
                if (std::abs(x - firstLitX) > 40) movedAcross = true;
            }
        }
        EXPECT_FALSE(Lit(270, 420)) << "above the image";
    }
    EXPECT_TRUE(litInside);
    EXPECT_TRUE(movedAcross);
    EXPECT_FALSE(litOutside);
    EXPECT_EQ(Pixel(150, 480).b, 0);  // the screen beside the image is untouched
}

// Every text of every shipped language is drawn by some face of every role.
TEST(UiText, EveryShippedLanguageShowsWithoutABox) {
    namespace fs = std::filesystem;
    fs::path folder = Resources::Root() / "Localisation";
    int files = 0;
    for (auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".xml") continue;
        std::string language = entry.path().stem().string();
        // The file's stem must be a language name that reads back, or the test stops there.
        auto lang = LanguageFromName(language);
        ASSERT_TRUE(lang) << language;
        // LayoutText takes no language argument, so the language is set through the override
        // before the layout.
        SetSystemLanguageOverride(*lang);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
        std::string all;
        // All strings go into one text, a line each, so a single layout per role covers the whole
        // file.
        for (auto node : doc.select_nodes("//string")) all += std::string(node.node().child_value()) + "\n";
        for (const char* role : {"text", "bold", "title"}) {
            TextStyle style;
            style.role = role;
            style.pixels = 24;
            TextBlock block = LayoutText(all, style, {0, 0}, nullptr);
            EXPECT_EQ(block.missing, 0) << language << " in " << role;
        }
        ++files;
    }
    SetSystemLanguageOverride(std::nullopt);
    // Without a minimum, a folder with no language files would pass with nothing checked.
    EXPECT_GE(files, 7);
}

TEST_F(UiDraw, TextWrapsFitsAndBoxesWhatNoFontHas) {
    GameObject* go = GameObject::Create("label", root);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {300, 400};
    auto* text = go->AddComponent<Text>();
    text->text = "Tap to shoot the bottles on the wheel";
    text->fontSize = 40;
    text->color = {1, 1, 1, 1};
    world.Step(0.01f);
    EXPECT_GE(text->LastBlock().lines, 3);
    EXPECT_EQ(text->LastBlock().missing, 0);
    // Some glyph pixels are lit inside the rectangle (x 195..345, y 380..580).
    int lit = 0;
    for (int y = 380; y < 580; y += 2)
        for (int x = 195; x < 345; x += 2) lit += Lit(x, y) ? 1 : 0;
    // The bound is low because how much ink the glyphs leave depends on the face; it only has to
    // rule out an empty label.
    EXPECT_GT(lit, 20);

    // Without wrapping, all 37 characters must share one line of 300 units, about 8 units each, so
    // the size has to fall below 40. The maximum of 200 leaves room to grow, so the shrinking
    // comes from the box and not from the limit.
    text->bestFit = true;
    text->minSize = 10;
    text->maxSize = 200;
    text->wrap = false;
    world.Step(0.01f);
    EXPECT_LT(text->ShownSize(), 40);
    EXPECT_GE(text->ShownSize(), 10);

    LogCapture log;
    text->bestFit = false;
    // The three bytes E1 88 80 are the UTF-8 form of U+1200, written here twice.
    text->text = "\xE1\x88\x80\xE1\x88\x80";  // Ethiopic: in no shipped face
    world.Step(0.01f);
    world.Step(0.01f);
    EXPECT_EQ(text->LastBlock().missing, 2);
    // Both characters count as missing, but two occurrences drawn over two frames may log only one
    // warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
    EXPECT_TRUE(log.Contains("U+1200")) << log.Text();
}

}  // namespace

namespace {

// Lines break between words, never inside one (anywhere in CJK); a word wider than
// its box stays whole, and best fit shrinks it until it fits.
TEST(UiText, LinesBreakOnlyBetweenWords) {
    struct Case {
        const char* name;
        SystemLanguage language;
        const char* text;
        float width;
        int minLines, maxLines;
    };
    // Line counts are ranges where they depend on the width of the glyphs. The long German word
    // must stay on one line even though it is wider than 150, and after a short word the only
    // break is at the space. The 12 Chinese characters at 40 pixels fit about three to a line of
    // 150, hence at least 4 lines; 12 would be one character each.
    const Case cases[] = {
        {"words wrap at spaces", SystemLanguage::English, "Tap to shoot the bottles", 200, 3, 5},
        {"a long word stays whole", SystemLanguage::German, "Musiklautstärke", 150, 1, 1},
        {"a long word after a short one goes to its own line", SystemLanguage::German, "Die Musiklautstärke", 150,
         2, 2},
        {"CJK breaks between any two characters", SystemLanguage::ChineseSimplified, "设置音乐音量设置音乐音量", 150,
         4, 12},
    };
    for (const Case& c : cases) {
        SetSystemLanguageOverride(c.language);
        TextStyle style;
        style.pixels = 40;
        // The height of 0 sets no limit, as the cases expect several lines from it.
        TextBlock block = LayoutText(c.text, style, {c.width, 0}, nullptr);
        EXPECT_EQ(block.missing, 0) << c.name;
        EXPECT_GE(block.lines, c.minLines) << c.name;
        EXPECT_LE(block.lines, c.maxLines) << c.name;
    }
    SetSystemLanguageOverride(std::nullopt);
}

TEST_F(UiDraw, BestFitShrinksAWordThatIsWiderThanItsBox) {
    GameObject* go = GameObject::Create("label", root);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 120};
    auto* text = go->AddComponent<Text>();
    text->text = "Musiklautstärke";
    text->fontSize = 48;
    world.Step(0.01f);
    // Wrapping is left at its default, and the single word still gives one line that is wider than
    // the box, which is what Overflows reports next.
    EXPECT_EQ(text->LastBlock().lines, 1);
    EXPECT_TRUE(text->Overflows()) << "a wrapping text does not cut the word";
    text->bestFit = true;
    text->minSize = 10;
    // The maximum equals the font size used before, so a smaller shown size can only come from
    // fitting the word into the 200 units.
    text->maxSize = 48;
    world.Step(0.01f);
    EXPECT_EQ(text->LastBlock().lines, 1);
    EXPECT_LT(text->ShownSize(), 48);
    EXPECT_FALSE(text->Overflows());
}

}  // namespace
