/*
 * Tests transparency and scale effects on sprites and UI controls. The group tests build an object
 * tree, step the world, then read materials and combined alphas back from the sprites. The step
 * tests set a fixed frame time and call Tween directly, so the values can be worked out by hand.
 * The pointer tests replay a scripted finger and check the effects at chosen frames; frames add up
 * over the calls in a test.
 */
#include "kestrix/features/AlphaGroup.h"
#include "kestrix/features/AlphaGroupIgnore.h"
#include "kestrix/tween/ColorWrapper.h"
#include "kestrix/tween/Tween.h"
#include "kestrix/tween/TweenRoutine.h"
#include "kestrix/ui/fx/UIFX_MouseAlpha.h"
#include "kestrix/ui/fx/UIFX_MouseScale.h"

#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace Kestrix;
using engine::GameObject;

namespace {

// No material, or one without _Color, counts as fully opaque.
float MaterialAlpha(const engine::SpriteRenderer* r) {
    const engine::Material* m = r->sharedMaterial();
    return m ? m->GetColor("_Color", {1, 1, 1, 1}).a : 1;
}

// Outer group 0.5 with: a plain sprite, an ignored sprite, a sprite below an
// ignore that covers its children, and an inner group 0.4 with its own sprite.
class Groups : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* root = world.CreateObject("Outer");
        outer = root->AddComponent<AlphaGroup>();
        outer->editorAlpha = 0.5f;
        plain = world.CreateObject("Plain", root)->AddComponent<engine::SpriteRenderer>();
        GameObject* ignoredObject = world.CreateObject("Ignored", root);
        ignoredObject->AddComponent<AlphaGroupIgnore>();
        ignored = ignoredObject->AddComponent<engine::SpriteRenderer>();
        GameObject* shield = world.CreateObject("Shield", root);
        auto* cover = shield->AddComponent<AlphaGroupIgnore>();
        // The shield keeps its own sprite in the outer group and takes only what is below it out;
        // the Ignored object, with its settings left at the defaults, takes out its own sprite.
        cover->includeSelf = false;
        cover->includeChildren = true;
        shieldOwn = shield->AddComponent<engine::SpriteRenderer>();
        shielded = world.CreateObject("Shielded", shield)->AddComponent<engine::SpriteRenderer>();
        GameObject* innerObject = world.CreateObject("Inner", root);
        inner = innerObject->AddComponent<AlphaGroup>();
        inner->editorAlpha = 0.4f;
        nested = world.CreateObject("Nested", innerObject)->AddComponent<engine::SpriteRenderer>();
    }
    engine::World world;
    AlphaGroup *outer = nullptr, *inner = nullptr;
    engine::SpriteRenderer *plain = nullptr, *ignored = nullptr, *shieldOwn = nullptr, *shielded = nullptr,
                           *nested = nullptr;
};

}  // namespace

TEST_F(Groups, MaterialsGoToTheGroupsSpritesAndSkipTheIgnoredOnes) {
    world.Step(1.0f / 60);
    // Pointers are compared, not colours: the sprites of a group must share its one material, and
    // ignored sprites the common default one.
    EXPECT_EQ(plain->sharedMaterial(), outer->AlphaMaterial().get());
    EXPECT_EQ(shieldOwn->sharedMaterial(), outer->AlphaMaterial().get());
    EXPECT_EQ(ignored->sharedMaterial(), AlphaGroup::DefaultMaterial().get());
    EXPECT_EQ(shielded->sharedMaterial(), AlphaGroup::DefaultMaterial().get());
    EXPECT_EQ(nested->sharedMaterial(), inner->AlphaMaterial().get());
    EXPECT_EQ(outer->AlphaMaterialName(), "Alpha Material - Outer");
    EXPECT_FLOAT_EQ(MaterialAlpha(ignored), 1);
}

TEST_F(Groups, NestedAlphasMultiplyUnlessTheInnerIgnoresItsParents) {
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(MaterialAlpha(plain), 0.5f);
    EXPECT_FLOAT_EQ(MaterialAlpha(nested), 0.2f);

    // A change of the outer group alone reaches the inner one.
    outer->SetAlpha(0.25f);
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(MaterialAlpha(plain), 0.25f);
    EXPECT_FLOAT_EQ(MaterialAlpha(nested), 0.1f);

    // From the next step the nested alpha is the inner 0.4 alone, no longer 0.25 * 0.4 = 0.1, with
    // no new SetAlpha needed.
    inner->ignoreParentGroups = true;
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(MaterialAlpha(nested), 0.4f);
    outer->SetAlpha(1);
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(MaterialAlpha(nested), 0.4f);
}

// Steps at a fixed frame time of 0.5 s.
class Steps : public ::testing::Test {
protected:
    // deltaTime is global, so the old value is saved here and put back in TearDown; otherwise the
    // 0.5 s would leak into tests that run later.
    void SetUp() override {
        saved = engine::Time::deltaTime;
        engine::Time::deltaTime = 0.5f;
    }
    void TearDown() override { engine::Time::deltaTime = saved; }
    engine::World world;
    float saved = 0;
};

TEST_F(Steps, AlphaGroupWritesClampAndItsStepArrives) {
    auto* group = world.CreateObject("G")->AddComponent<AlphaGroup>();
    group->SetAlpha(3);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    group->SetAlpha(-1);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // A step may move 1 * 0.5 = 0.5: from 0 that stops short of 0.8, and the second one has only
    // 0.3 left and lands on it.
    EXPECT_FALSE(Tween::Alpha(*group, 0.8f, 1, LerpType::Towards));
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_TRUE(Tween::Alpha(*group, 0.8f, 1, LerpType::Towards));
    EXPECT_FLOAT_EQ(group->alpha(), 0.8f);
}

TEST_F(Steps, UiGraphicsCanvasGroupsAndMaterialsTakeColourSteps) {
    GameObject* go = world.CreateObject("Button");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* image = go->AddComponent<engine::Image>();
    image->color = {0, 0, 0, 1};
    // The graphic is found before the canvas group that came first.
    ColorWrapper wrapper(go);
    EXPECT_TRUE(Tween::Color(wrapper, {1, 0, 0, 1}, 2));
    EXPECT_FLOAT_EQ(image->color.r, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    group->alpha = 0;
    // The target 2 is cut to 1, so the second step of 0.5 can arrive; measured against 2 it would
    // still be 1 short.
    EXPECT_FALSE(Tween::Alpha(*group, 2, 1, LerpType::Towards));
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_TRUE(Tween::Alpha(*group, 2, 1, LerpType::Towards));  // clamped to 1
    EXPECT_FLOAT_EQ(group->alpha, 1);

    // A material without a colour starts from white.
    engine::Material material;
    EXPECT_FALSE(Tween::Alpha(material, 0, 1, LerpType::Towards));
    EXPECT_FLOAT_EQ(material.Tint().a, 0.5f);
    EXPECT_FLOAT_EQ(material.Tint().r, 1);
    EXPECT_TRUE(Tween::Color(material, {0, 0, 1, 0}, 2));
    EXPECT_FLOAT_EQ(material.Tint().b, 1);
}

namespace {

// A 200 x 100 control in the middle of a screen canvas, pressed by finger 0
// through an input script (reference screen points).
class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        // AddSystem takes ownership, so only a plain pointer is kept; the cast gets back the type
        // that Script needs.
        input = static_cast<engine::InputSystem*>(&world.AddSystem(std::make_unique<engine::InputSystem>()));
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        control = world.CreateObject("Control", canvas);
        auto* rect = control->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {200, 100};
        image = control->AddComponent<engine::Image>();
        image->color = {1, 1, 1, 0.5f};
    }
    // Each script line holds a frame, an action, a finger and a point. 540 960 hits the control in
    // the middle and 100 300 misses it.
    void Script(const std::string& text) { input->SetScript(engine::InputScript::Parse(text, "test.txt")); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
    }
    engine::World world;
    engine::InputSystem* input = nullptr;
    GameObject* control = nullptr;
    engine::Image* image = nullptr;
};

}  // namespace

TEST_F(Pointer, MouseAlphaRisesWhileOnTheControlAndFadesBackWhenItLeaves) {
    auto* fx = control->AddComponent<UIFX_MouseAlpha>();
    // Down on the control, slid off at frame 60, lifted at 120; a press elsewhere does nothing.
    Script("1 down 0 540 960\n60 move 0 100 300\n120 up 0 100 300\n150 down 0 100 300\n160 up 0 100 300\n");
    // At frame 3 the press from frame 1 has started the rise. By frame 53 it has arrived, and
    // pointerType goes back to None once a fade is over.
    Frames(3);
    EXPECT_EQ(fx->pointerType, PointerType::Enter);
    float rising = image->color.a;
    EXPECT_GT(rising, 0.5f);
    EXPECT_LT(rising, 1);
    Frames(50);
    EXPECT_FLOAT_EQ(image->color.a, 1);  // arrived: set exactly
    EXPECT_EQ(fx->pointerType, PointerType::None);
    // Frame 63, just after the finger slid off at 60: leaving is enough to start the fade back,
    // with the finger still down.
    Frames(10);
    EXPECT_EQ(fx->pointerType, PointerType::Exit);
    EXPECT_LT(image->color.a, 1);
    Frames(60);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(fx->pointerType, PointerType::None);
    // Runs to frame 173, past the press at 150 and its lift at 160, neither of which may touch the
    // effect.
    Frames(50);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(fx->pointerType, PointerType::None);
}

TEST_F(Pointer, MouseScaleShrinksWhilePressedAndLetsGoOnReleaseAnywhere) {
    auto* fx = control->AddComponent<UIFX_MouseScale>();
    Script("1 down 0 540 960\n10 move 0 100 300\n20 move 0 540 960\n30 move 0 100 300\n40 up 0 100 300\n");
    auto scale = [&] { return control->transform().localScale.x; };
    Frames(2);
    EXPECT_TRUE(fx->isPressed);
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    // Frame 12. The press outlives the slide off at 10, which lets the control shrink again at
    // frame 20 without a new down.
    Frames(10);  // slid off: default size, still pressed
    EXPECT_TRUE(fx->isPressed);
    EXPECT_FLOAT_EQ(scale(), 1);
    Frames(10);  // back on
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    // Frame 42. Leaving at 30 already restores the size; the release at 40 has to clear isPressed
    // although the finger is elsewhere.
    Frames(20);  // released off the control
    EXPECT_FALSE(fx->isPressed);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST(MouseScalePicture, GrowsByTheShrinkRoundedToEvenPixels) {
    struct Case {
        engine::Vec2 pixels;
        float pressedSize;
        engine::Vec2 grown;
    };
    // The growth is the side times 1 - pressedSize, brought to an even number: 99 * 0.1 = 9.9
    // gives 10 and 31 * 0.1 = 3.1 gives 4. A pressed size of 1 adds nothing.
    for (const Case& c :
         {Case{{100, 50}, 0.8f, {120, 60}}, Case{{99, 31}, 0.9f, {109, 35}}, Case{{64, 64}, 1, {64, 64}}}) {
        engine::Vec2 g = UIFX_MouseScale::PressedPictureSize(c.pixels, c.pressedSize);
        EXPECT_FLOAT_EQ(g.x, c.grown.x) << c.pixels.x;
        EXPECT_FLOAT_EQ(g.y, c.grown.y) << c.pixels.y;
    }
}

TEST_F(Steps, RoutinesFadeCanvasGroupsAndAlphaGroupsToTheExactTarget) {
    GameObject* go = world.CreateObject("Panel");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* fade = go->AddComponent<AlphaGroup>();
    int done = 0;
    // The object has no graphic, so the wrapper drives the CanvasGroup, while the other call
    // drives the AlphaGroup. Both routines must run side by side on one host component.
    fade->StartCoroutine(TweenRoutine::Alpha(ColorWrapper(go), 0.25f, 5, LerpType::Simple,
                                             TimeMode::UnscaledTime, [&] { ++done; }));
    fade->StartCoroutine(
        TweenRoutine::Alpha(*fade, 0.25f, 5, LerpType::Simple, TimeMode::UnscaledTime, [&] { ++done; }));
    // Simple steps take a share of the gap, so the exact 0.25 depends on the routines setting the
    // target at the end. The loop stops after both callbacks or at 200 frames.
    for (int i = 0; i < 200 && done < 2; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_FLOAT_EQ(fade->alpha(), 0.25f);
}
