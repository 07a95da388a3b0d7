/*
 * Draws small scenes into software surfaces and reads single pixels back, and also checks
 * projection, visibility notices, texture sizes, particles and the refusal of bad SVG files. A
 * drawing test writes its assets through TestAssets, builds a World with a camera and renderers,
 * and calls Draw, which has the world's RenderSystem paint into a SoftwareTarget; PixelAt then
 * samples places worked out from the camera's scale. Sprites stay cached under their paths, so
 * where a picture is rewritten under the same path, the cache is cleared before it is read again.
 * Problems in assets are expected as log messages plus a placeholder, not as failures of the call.
 */
#include "TestAssets.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The visibility tests below count this square of 100 pixels as one world unit on each side.
const char* kSquareSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                         R"(<rect width="100" height="100" fill="#3FCF6E"/></svg>)";

// At z = -10 the camera stands before objects on the plane z = 0. Callers construct the World
// first, since GameObject::Create is given none.
Camera* MakeCamera(Vec3 at = {0, 0, -10}) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform().localPosition = at;
    return go->AddComponent<Camera>();
}

struct Rgba {
    int r, g, b, a;
};
Rgba PixelAt(SDL_Surface* s, int x, int y) {
    // Rows are reached through pitch, their length in bytes, which can be more than width * 4. The
    // surface must have four bytes per pixel in the order r, g, b, a, and x and y must lie inside
    // it.
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// --- projection ---

struct WindowSize {
    int w, h;
};

class Projection : public ::testing::TestWithParam<WindowSize> {};

// World -> reference screen -> window -> reference -> world must come back,
// whatever the window's shape, and the view must sit centred in it.
TEST_P(Projection, RoundTripsThroughAnyWindow) {
    World world;
    Camera* camera = MakeCamera({1.5f, -2, -10});
    // Position and shake are both non-zero, so leaving either out of one direction of the
    // conversion would show.
    camera->shakeOffset = {0.1f, 0.2f, 0};
    auto [w, h] = GetParam();
    Letterbox box = Letterbox::Fit(w, h);
    EXPECT_NEAR(box.left * 2 + box.width, static_cast<float>(w), 1e-3f);
    EXPECT_NEAR(box.top * 2 + box.height, static_cast<float>(h), 1e-3f);
    // At least one pair of bars must be empty, which makes the view as large as the window allows.
    // A window of 1920 by 1080 scales the 1080 by 1920 reference by 0.5625: the view is 607.5
    // wide, left is 656.25 and top is 0.
    EXPECT_TRUE(NearlyEqual(box.left, 0, 1e-3f) || NearlyEqual(box.top, 0, 1e-3f));
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{4.9f, 9.1f, 3}, Vec3{-5.4f, -9.6f, 0}, Vec3{123.25f, -77, 0}}) {
        Vec3 screen = camera->WorldToScreenPoint(p);
        Vec2 window = box.ReferenceToWindow(screen.XY());
        Vec2 back = box.WindowToReference(window);
        // The window step knows only x and y, so the depth is handed on from the first conversion
        // and must come back exactly.
        Vec3 world2 = camera->ScreenToWorldPoint({back.x, back.y, screen.z});
        EXPECT_NEAR(world2.x, p.x, 1e-3f);
        EXPECT_NEAR(world2.y, p.y, 1e-3f);
        EXPECT_EQ(world2.z, p.z);
    }
    // The view's corners are the reference screen's corners.
    Vec2 bottomLeft = box.ReferenceToWindow(camera->WorldToScreenPoint(Vec3(camera->ViewBounds().min)).XY());
    EXPECT_NEAR(bottomLeft.x, box.left, 1e-2f);
    // World y grows upwards and window y downwards, so the view's minimum lands at the bottom of
    // the box.
    EXPECT_NEAR(bottomLeft.y, box.top + box.height, 1e-2f);
    // And the input's default projection agrees with the camera at the origin.
    camera->gameObject().transform().localPosition = {0, 0, -10};
    camera->shakeOffset = {};
    Vec2 fromInput = InputSystem::ReferenceScreenToWorld({100, 300});
    EXPECT_NEAR(camera->ScreenToWorldPoint({100, 300, 0}).x, fromInput.x, 1e-5f);
    EXPECT_NEAR(camera->ScreenToWorldPoint({100, 300, 0}).y, fromInput.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Camera, Projection,
                         ::testing::Values(WindowSize{1080, 1920}, WindowSize{540, 960}, WindowSize{1, 1},
                                           WindowSize{1920, 1080}, WindowSize{333, 1999},
                                           WindowSize{1001, 7}),
                         [](const auto& info) {
                             // Gives names such as 1080x1920; the framework accepts only letters,
                             // digits and underscores here.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// At 100 pixels per unit the 1080 by 1920 reference screen shows 10.8 by 19.2 units. The point
// (5.4, -9.6) is its lower right corner: 540 + 540 across and, with y turned over, 960 + 960 down.
TEST(Camera, ReferenceScaleIsOneHundredPixelsPerUnit) {
    World world;
    Camera* camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 100);
    EXPECT_EQ(camera->WorldToScreenPoint({0, 0, 0}), (Vec3{540, 960, 0}));
    EXPECT_EQ(camera->WorldToScreenPoint({5.4f, -9.6f, 0}), (Vec3{1080, 1920, 0}));
    // The upper left corner of the view is the viewport's zero, as y runs downwards there too.
    Vec3 corner = camera->WorldToViewportPoint({-5.4f, 9.6f, 0});
    EXPECT_NEAR(corner.x, 0, 1e-6f);
    EXPECT_NEAR(corner.y, 0, 1e-6f);
}

// --- visibility ---

class Watcher : public Component {
public:
    // Belongs to the test and must be set before the first step, as both notices write through it.
    std::vector<std::string>* log = nullptr;
    bool destroyOnInvisible = false;
    void OnBecameVisible() override { log->push_back("visible"); }
    void OnBecameInvisible() override {
        log->push_back("invisible");
        // Asks for the object's destruction from inside a notice that is still being delivered.
        if (destroyOnInvisible) Destroy(&gameObject());
    }
};

TEST(Visibility, NoticesWhenEnteringAndLeavingTheView) {
    TestAssets assets;
    assets.Write("Sprites/square.svg", kSquareSvg);
    World world;
    MakeCamera();
    std::vector<std::string> log;
    GameObject* go = GameObject::Create("ball");
    go->AddComponent<SpriteRenderer>()->SetSprite("Sprites/square");
    auto* w = go->AddComponent<Watcher>();
    w->log = &log;
    go->transform().localPosition = {0, 20, 0};  // above the view
    world.Step(0.02f);
    EXPECT_TRUE(log.empty());                        // never seen: no notice
    go->transform().localPosition = {0, 10.05f, 0};  // half a unit tall: its lower edge is inside
    world.Step(0.02f);
    go->transform().localPosition = {5.8f, 0, 0};
    world.Step(0.02f);
    go->transform().localPosition = {5.95f, 0, 0};  // just outside on the right
    world.Step(0.02f);
    go->GetComponent<SpriteRenderer>()->SetEnabled(false);  // a hidden renderer is not seen
    go->transform().localPosition = {0, 0, 0};
    world.Step(0.02f);
    go->GetComponent<SpriteRenderer>()->SetEnabled(true);
    world.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"visible", "invisible", "visible"}));
    EXPECT_TRUE(go->GetComponent<SpriteRenderer>()->isVisible());
}

// Three balls leave the view in one step and each destroys its object during the notice, so the
// delivery must bear objects going away under it. Six entries are three of each kind; a further
// notice in the last step would make more.
TEST(Visibility, DestroyingInsideTheNoticeIsSafe) {
    TestAssets assets;
    assets.Write("Sprites/square.svg", kSquareSvg);
    World world;
    MakeCamera();
    std::vector<std::string> log;
    std::vector<GameObject*> balls;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("ball");
        go->AddComponent<SpriteRenderer>()->SetSprite("Sprites/square");
        auto* w = go->AddComponent<Watcher>();
        w->log = &log;
        w->destroyOnInvisible = true;
        balls.push_back(go);
    }
    world.Step(0.02f);
    for (auto* b : balls) b->transform().localPosition = {0, -30, 0};
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(GameObject::Find("ball"), nullptr);
}

// --- drawing ---

struct Drawn {
    // Has to outlive the reading of pixels, because the surface is reached through it.
    std::unique_ptr<SoftwareTarget> target;
    SDL_Surface* surface() const { return target->Surface(); }
};

// The default size of 54 by 96 has the shape of the view at 5 pixels per unit, so there are no
// bars and the world's origin falls on pixel (27, 48). An object at x = 3 is found at column 27 +
// 15 = 42.
Drawn Draw(World& world, int w = 54, int h = 96) {
    std::string error;
    Drawn d{SoftwareTarget::Create(w, h, error)};
    EXPECT_TRUE(d.target) << error;
    // Drawing is separate from World::Step, so a test can draw a scene without letting time pass
    // in it.
    RenderSystem::Of(world).DrawScene(d.target->Renderer(), d.target->Textures(), w, h, d.target->Surface());
    return d;
}

TEST(Drawing, SpritesLetterboxedInTheirSortingOrder) {
    TestAssets assets;
    assets.Write("DataAssets/SortingLayers.json", R"({"layers": ["Back", "Default", "Front"]})");
    assets.Write("Sprites/green.svg", kSquareSvg);
    assets.Write("Sprites/blue.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">)"
                                     R"(<rect width="200" height="200" fill="#3FA9F5"/></svg>)");
    World world;
    Camera* cam = MakeCamera();
    cam->backgroundColor = {0, 0, 0.5f, 1};
    GameObject* a = GameObject::Create("front");
    auto* front = a->AddComponent<SpriteRenderer>();
    front->SetSprite("Sprites/green");
    front->SetSortingLayer("Front");
    GameObject* b = GameObject::Create("back");
    auto* back = b->AddComponent<SpriteRenderer>();
    back->SetSprite("Sprites/blue");
    back->sortingOrder = 100;  // a higher order on a lower layer still goes under
    // A window twice as wide as the view: bars left and right.
    Drawn d = Draw(world, 216, 96);
    // The view is 54 pixels wide inside 216, from column 81 to 135. At 5 pixels per unit the green
    // square reaches 2.5 pixels from the centre at 108 and the blue one 5, so 4 pixels to the
    // right only blue remains.
    Rgba centre = PixelAt(d.surface(), 108, 48);
    EXPECT_EQ(centre.g, 0xCF);
    Rgba ring = PixelAt(d.surface(), 108 + 4, 48);  // inside the big blue square only
    EXPECT_EQ(ring.b, 0xF5);
    // Column 88 is inside the view but beside both squares, where the background's blue of 0.5
    // becomes 128.
    Rgba view = PixelAt(d.surface(), 108 - 20, 5);
    EXPECT_EQ(view.b, 128);
    Rgba bar = PixelAt(d.surface(), 10, 48);
    // Column 10 is left of the view's edge at 81, so the background colour must not have reached
    // it.
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
}

// A missing sprite, a broken SVG and an unknown layer: one message each naming
// the file, a magenta placeholder, no crash, and the same again costs nothing.
TEST(Drawing, BadInputDrawsAMagentaPlaceholder) {
    TestAssets assets;
    assets.Write("DataAssets/SortingLayers.json", R"({"layers": ["Default"]})");
    assets.Write("Sprites/broken.svg", "<svg width='100' height='100'><rect");
    assets.Write("Sprites/nosize.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    assets.Write("Sprites/ok.svg", kSquareSvg);
    // The sprite of this prefab is good and only its layer name is unknown, yet it too must come
    // out magenta, at x = 3.
    assets.Write("Prefab/typo.json", R"({"name": "typo", "components": [)"
                                     R"({"type": "SpriteRenderer", "sprite": {"sprite": "Sprites/ok"},)"
                                     R"( "sortingLayer": "Forground"}]})");
    LogCapture capture;
    World world;
    MakeCamera();
    struct Case {
        const char* sprite;
        float x;
        const char* message;
    };
    std::vector<Case> cases = {{"Sprites/missing", -3, "Sprites/missing.svg"},
                               {"Sprites/broken", -1, "Sprites/broken.svg: not a readable SVG"},
                               {"Sprites/nosize", 1, "Sprites/nosize.svg: the SVG has no usable width"}};
    for (auto& c : cases) {
        GameObject* go = GameObject::Create(c.sprite);
        go->AddComponent<SpriteRenderer>()->SetSprite(c.sprite);
        go->transform().localPosition = {c.x, 0, 0};
    }
    const GameObject* typo = Resources::Load("Prefab/typo");
    ASSERT_NE(typo, nullptr);
    Instantiate(typo)->transform().localPosition = {3, 0, 0};
    // The second frame meets the same bad input again, and the count of four errors after it shows
    // that no problem is reported twice.
    for (int frame = 0; frame < 2; ++frame) {
        world.Step(0.02f);
        Drawn d = Draw(world);
        for (float x : {-3.0f, -1.0f, 1.0f, 3.0f}) {
            // Gives columns 12, 22, 32 and 42 for the four objects.
            Rgba p = PixelAt(d.surface(), static_cast<int>(27 + x * 5), 48);
            EXPECT_EQ(p.r, 255) << x;
            EXPECT_EQ(p.g, 0) << x;
            EXPECT_EQ(p.b, 255) << x;
        }
    }
    for (auto& c : cases) EXPECT_TRUE(capture.Contains(c.message)) << capture.Text();
    EXPECT_TRUE(
        capture.Contains("Prefab/typo.json: /components/0/sortingLayer: unknown sorting layer \"Forground\""))
        << capture.Text();
    EXPECT_EQ(capture.Count(LogLevel::Error), 4) << capture.Text();
}

TEST(Drawing, LightsAddAndLinesTileTheirTexture) {
    TestAssets assets;
    // The left half is white and the right half empty, so one copy of the texture makes a dot and
    // a gap.
    assets.Write("Sprites/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                                    R"(<rect width="50" height="100" fill="#FFFFFF"/></svg>)");
    World world;
    Camera* cam = MakeCamera();
    cam->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    GameObject* l = GameObject::Create("light");
    auto* light = l->AddComponent<Light2D>();
    light->color = {1, 0, 0, 1};
    light->radius = 2;
    l->transform().localPosition = {0, 5, 0};
    GameObject* line = GameObject::Create("line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->positions = {{-5, -5, 0}, {5, -5, 0}};
    lr->width = 1;
    lr->texture.path = "Sprites/dot";
    lr->textureScale = {1, 1};  // one dot and one gap per world unit
    Drawn d = Draw(world, 108, 192);
    // A unit is 10 pixels here, so the light, 5 units above the centre, falls on row 96 - 50 = 46.
    // It is pure red and adds to the background: red rises, while green stays at 0.2 * 255 = 51.
    Rgba lit = PixelAt(d.surface(), 54, 192 / 2 - 50);
    EXPECT_GT(lit.r, 200);
    EXPECT_EQ(lit.g, 51);
    std::string dots;
    // Row 146 is y = -5, where the line runs from column 4 to 104. Steps of 5 pixels are half a
    // unit, so the twenty samples fall on a dot and a gap in turn, and the added 2 takes each near
    // the middle of its half.
    for (int x = 4; x < 104; x += 5) dots += PixelAt(d.surface(), x + 2, 146).r > 200 ? '#' : '.';
    EXPECT_EQ(dots, "#.#.#.#.#.#.#.#.#.#.");
    // Scrolling the offset by half a copy swaps dots and gaps.
    lr->textureOffset = {0.5f, 0};
    Drawn d2 = Draw(world, 108, 192);
    std::string moved;
    for (int x = 4; x < 104; x += 5) moved += PixelAt(d2.surface(), x + 2, 146).r > 200 ? '#' : '.';
    EXPECT_EQ(moved, ".#.#.#.#.#.#.#.#.#.#");
}

// A renderer reads its material's tint and blend; copies share a material until
// one asks for its own, so tinting a clone leaves the template alone.
TEST(Drawing, MaterialsTintAndAddAndCopiesShareUntilChanged) {
    TestAssets assets;
    assets.Write("Sprites/grey.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                                     R"(<rect width="100" height="100" fill="#808080"/></svg>)");
    World world;
    Camera* cam = MakeCamera();
    cam->backgroundColor = {0, 0, 0.4f, 1};
    GameObject* a = GameObject::Create("a");
    a->transform().localPosition = {-2, 0, 0};
    auto* sa = a->AddComponent<SpriteRenderer>();
    sa->SetSprite("Sprites/grey");
    // Set before the copy is made, so the clone starts with the tint as well.
    sa->GetMaterial().SetColor("_Color", {1, 0.5f, 0, 1});
    GameObject* b = Instantiate(a);
    b->transform().localPosition = {2, 0, 0};
    auto* sb = b->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sb->sharedMaterial(), sa->sharedMaterial());
    // GetMaterial is what ends the sharing; sharedMaterial only looks and leaves it as it is. The
    // shader is therefore changed on the clone alone.
    sb->GetMaterial().shader = "Sprites/Additive";
    EXPECT_NE(sb->sharedMaterial(), sa->sharedMaterial());
    EXPECT_EQ(sa->sharedMaterial()->shader, "Sprites/Default");
    Drawn d = Draw(world);
    // The tint multiplies the grey of 128: by 1 for red, 0.5 for green and 0 for blue.
    Rgba tinted = PixelAt(d.surface(), 27 - 10, 48);
    EXPECT_NEAR(tinted.r, 128, 2);
    EXPECT_NEAR(tinted.g, 64, 2);
    EXPECT_EQ(tinted.b, 0);
    // The clone kept the tint, so it adds nothing to blue, which stays at the background's 0.4 *
    // 255 = 102. Untinted grey would have raised it to 230.
    Rgba added = PixelAt(d.surface(), 27 + 10, 48);  // onto the blue background
    EXPECT_NEAR(added.r, 128, 2);
    EXPECT_NEAR(added.b, 102, 2);
}

// The 29 sizes from 9 to 16 may round to at most 8 results, counted as changes from one to the
// next, and none may be smaller than asked. Only a huge size is cut down: 100000 gives 4096.
TEST(TextureCache, SizesRoundUpToFewSteps) {
    EXPECT_EQ(TextureCache::RoundUpSize(0.2f), 1);
    EXPECT_EQ(TextureCache::RoundUpSize(8), 8);
    int last = 0, steps = 0;
    for (float px = 9; px <= 16; px += 0.25f) {
        int s = TextureCache::RoundUpSize(px);
        EXPECT_GE(s, px);
        if (s != last) ++steps;
        last = s;
    }
    EXPECT_LE(steps, 8);
    EXPECT_EQ(TextureCache::RoundUpSize(100000), 4096);
}

// Rasters kept between runs come back pixel for pixel; a kept file that is cut short, or
// one left by an earlier version of the picture, is never used.
TEST(TextureCache, KeptRastersMatchFreshOnesAndBadFilesAreMadeAgain) {
    TestAssets assets;
    std::filesystem::path folder = assets.root / "rasters";
    TextureCache::SetRasterFolder(folder);
    // The raster folder is set for the whole process, so a destructor puts it back even when an
    // assertion ends the test early. Declared after `assets`, it runs before that is destroyed.
    struct Reset {
        ~Reset() { TextureCache::SetRasterFolder({}); }
    } reset;
    const std::string circle = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                               R"(<circle cx="50" cy="50" r="40" fill="#E05A2B"/></svg>)";
    // Each call clears the sprite cache and builds a new TextureCache, so only the raster folder
    // carries anything from one call to the next. An empty result means that there was no texture
    // or no picture.
    auto pixels = [] {
        Sprite::ClearCache();
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
        std::string out;
        {
            // The inner scope destroys the cache while the renderer that its textures belong to
            // still exists.
            TextureCache cache(renderer, true);
            SDL_Texture* t = cache.ForSprite(*Sprite::Get("Sprites/pic"), 37, 37);
            // Rows are copied one at a time without the padding that pitch may include, since
            // those bytes mean nothing and could upset the comparison.
            if (const SDL_Surface* p = t ? cache.Picture(t) : nullptr)
                for (int y = 0; y < p->h; ++y)
                    out.append(static_cast<const char*>(p->pixels) + y * p->pitch, p->w * 4);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        return out;
    };
    auto keptFiles = [&] {
        std::vector<std::filesystem::path> files;
        for (auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
        return files;
    };

    assets.Write("Sprites/pic.svg", kSquareSvg);
    std::string fresh = pixels();
    ASSERT_FALSE(fresh.empty());
    // The first call found the folder without a raster and left one behind; the next call must
    // give the same pixels with that file in place.
    ASSERT_EQ(keptFiles().size(), 1u);
    auto file = keptFiles()[0];
    auto wholeSize = std::filesystem::file_size(file);
    EXPECT_EQ(pixels(), fresh) << "from the kept raster";

    // Cut short: made again from the picture, and kept whole once more.
    std::filesystem::resize_file(file, wholeSize / 2);
    EXPECT_EQ(pixels(), fresh);
    EXPECT_EQ(std::filesystem::file_size(file), wholeSize);

    // The picture changed under the same name: its own raster, not the old one.
    assets.Write("Sprites/pic.svg", circle);
    std::string changed = pixels();
    EXPECT_NE(changed, fresh);
    // The old raster stays beside the new one. Two files for one sprite path show that a kept
    // raster is tied to the picture's content, not merely to its name.
    EXPECT_EQ(keptFiles().size(), 2u);
    EXPECT_EQ(pixels(), changed);
    Sprite::ClearCache();
}

// --- particles ---

TEST(Particles, BurstsRateCapAndSeededRepeat) {
    // Returns the particle count after Play and after each of four quarter-second steps. The last
    // particle's position serves as a fingerprint of the random numbers drawn.
    auto run = [](uint64_t seed) {
        World world;
        Random::Seed(seed);
        GameObject* go = GameObject::Create("fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->StopAndClear();  // it played on waking
        // The later burst is listed first, so the order in the list must not matter.
        ps->bursts = {{0.5f, 5}, {0, 20}};
        ps->rateOverTime = 100;
        ps->duration = 1;
        // Three seconds outlast the one second simulated, so no particle dies. The counts can only
        // grow until the cap: 45 + 25 + 5 would be 75 and becomes 60.
        ps->startLifetime = {3, 3};
        ps->maxParticles = 60;
        ps->simulationSpace = SimulationSpace::World;
        // Play itself fires the burst at time 0, which is why the first count is 20 before any
        // simulation.
        ps->Play();
        std::vector<int> counts{ps->particleCount()};
        for (int i = 0; i < 4; ++i) {
            ps->Simulate(0.25f);
            counts.push_back(ps->particleCount());
        }
        Vec2 p = ps->Particles().back().position;
        return std::make_pair(counts, p);
    };
    auto [counts, p] = run(5);
    // 20 at once, then 25 a quarter second, the 5 at 0.5 s, capped at 60, no more after the duration.
    EXPECT_EQ(counts, (std::vector<int>{20, 45, 60, 60, 60}));
    auto again = run(5);
    EXPECT_EQ(again.second, p);
    EXPECT_NE(run(6).second, p);
}

// With no rate, start speed or spread, each half-second cycle gives one particle that only gravity
// moves. It lives 0.4 s, so the count is 1 at 0.3 s, 0 at 0.45 s and 1 again at 0.55 s, after the
// second cycle began at 0.5 s.
TEST(Particles, LoopingLifetimeGravityAndStop) {
    World world;
    GameObject* go = GameObject::Create("fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->StopAndClear();  // it played on waking
    ps->looping = true;
    ps->duration = 0.5f;
    ps->bursts = {{0, 1}};
    ps->rateOverTime = 0;
    ps->startLifetime = {0.4f, 0.4f};
    ps->startSpeed = {0, 0};
    ps->spreadAngle = 0;
    ps->gravityModifier = 1;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 1);
    ps->Simulate(0.3f);
    EXPECT_LT(ps->Particles()[0].position.y, -0.5f);
    ps->Simulate(0.15f);  // the first died at 0.4 s
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Simulate(0.1f);  // the next cycle's burst
    EXPECT_EQ(ps->particleCount(), 1);
    ps->Stop();
    // Stop ends the emission but lets living particles finish. This one dies at 0.9 s, and a third
    // burst at 1.0 s would still be alive at 1.05 s, so the last check shows that none came.
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.5f);
    EXPECT_FALSE(ps->IsAlive());
}

}  // namespace

// --- hostile sprites ---

// Numbers the rasteriser would overflow on, or cast to int, are refused when the
// sprite is read: one message naming the file, a placeholder, never a crash.
TEST(HostileSprites, OutOfRangeNumbersAreRefusedWhenRead) {
    TestAssets assets;
    struct Case {
        const char* svg;
        const char* message;
    };
    // Each case continues this open root element and closes it itself. The raw strings carry a ~
    // in their delimiter because texts such as url(#g)" contain the two characters that would end
    // a plain one.
    const char* head = R"~(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)~";
    // 1e39 is beyond the largest float, about 3.4e38, while 3e9 fits a float but not a 32-bit int.
    // The nested scales multiply to 10000, and the tangent of 89.9999 degrees is about 573000, so
    // transforms have to be judged by their combined effect and not only by the numbers written.
    std::vector<Case> cases = {
        {R"~(<defs><radialGradient id="g" r="1e39"><stop offset="0" stop-color="red"/>)~"
         R"~(<stop offset="1" stop-color="blue"/></radialGradient></defs>)~"
         R"~(<rect width="100" height="100" fill="url(#g)"/></svg>)~",
         "<radialGradient> r: the number 1e39 is out of range"},
        {R"~(<path d="M0 0L1e39 5L0 9z"/></svg>)~", "<path> d: the number 1e39 is out of range"},
        {R"~(<rect width="100" height="100" style="stroke-width:3e9"/></svg>)~", "the number 3e9"},
        {R"~(<rect width="nan" height="100"/></svg>)~", "the number nan"},
        {R"~(<g transform="scale(100)"><g transform="scale(100)"><rect width="1" height="1"/></g></g></svg>)~",
         "<g>: its transforms scale by more than"},
        {R"~(<g transform="skewX(89.9999)"><rect width="1" height="1"/></g></svg>)~", "scale by more than"},
    };
    LogCapture capture;
    for (size_t i = 0; i < cases.size(); ++i) {
        // A new path for each case, so none is answered from the sprite cache.
        std::string path = "Sprites/bad" + std::to_string(i);
        assets.Write(path + ".svg", std::string(head) + cases[i].svg);
        EXPECT_FALSE(Sprite::Get(path)->Ok()) << cases[i].svg;
        EXPECT_TRUE(capture.Contains(path + ".svg: ")) << capture.Text();
        EXPECT_TRUE(capture.Contains(cases[i].message)) << cases[i].message << "\n" << capture.Text();
    }
    // The root's own size too, however it is written.
    for (const char* root : {R"~(<svg width="1e39" height="100"/>)~", R"~(<svg width="3e9" height="100"/>)~",
                             R"~(<svg viewBox="0 0 nan 100"/>)~", R"~(<svg viewBox="0 0 1e-9 1e-9"/>)~"}) {
        assets.Write("Sprites/root.svg", root);
        // All four roots use one path; without this the first sprite read would answer for the
        // others.
        Sprite::ClearCache();
        EXPECT_FALSE(Sprite::Get("Sprites/root")->Ok()) << root;
    }
    // Colours and references that merely look like numbers are not.
    assets.Write("Sprites/fine.svg",
                 std::string(head) +
                     R"~(<defs><linearGradient id="a1e99"><stop offset="0" stop-color="#1e3e3e"/>)~"
                     R"~(<stop offset="1" stop-color="#2e4e4e"/></linearGradient></defs>)~"
                     R"~(<rect width="100" height="100" fill="url(#a1e99)"/></svg>)~");
    // The id contains 1e99 and a colour 1e3, so a search for number-like text alone would refuse
    // this picture.
    EXPECT_TRUE(Sprite::Get("Sprites/fine")->Ok()) << capture.Text();
    Sprite::ClearCache();
}

// A gradient with one stop is that stop's colour everywhere (the rasteriser alone
// would read past the end of its stops).
TEST(HostileSprites, ASingleStopGradientPaintsItsColour) {
    TestAssets assets;
    assets.Write("DataAssets/SortingLayers.json", R"~({"layers": ["Default"]})~");
    assets.Write(
        "Sprites/one.svg",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><defs>)~"
        R"~(<linearGradient id="g"><stop offset="0.3" stop-color="#20C040"/></linearGradient></defs>)~"
        R"~(<rect width="100" height="100" fill="url(#g)"/></svg>)~");
    World world;
    MakeCamera();
    GameObject::Create("one")->AddComponent<SpriteRenderer>()->SetSprite("Sprites/one");
    world.Step(0.02f);
    Drawn d = Draw(world);
    // The square spans columns 24.5 to 29.5, so these three samples keep clear of its smoothed
    // edges.
    for (int x : {26, 27, 28}) {
        Rgba p = PixelAt(d.surface(), x, 48);
        EXPECT_EQ(p.r, 0x20) << x;
        EXPECT_EQ(p.g, 0xC0) << x;
        EXPECT_EQ(p.b, 0x40) << x;
    }
    Sprite::ClearCache();
}

// A thin picture drawn wide: the texture follows its shape but stays within the
// cache's bound on either side.
TEST(HostileSprites, AThinPictureMakesABoundedTexture) {
    TestAssets assets;
    assets.Write("Sprites/thin.svg", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1000">)~"
                                     R"~(<rect width="1" height="1000" fill="#fff"/></svg>)~");
    std::string error;
    auto target = SoftwareTarget::Create(8, 8, error);
    ASSERT_TRUE(target) << error;
    const Sprite* thin = Sprite::Get("Sprites/thin");
    ASSERT_TRUE(thin->Ok());
    struct Case {
        float w, h;
    };
    // The picture is 1 by 1000. Keeping that shape at a width of 540 would take 540000 rows, so
    // the bound on the height has to narrow the texture as well.
    for (Case c : {Case{540, 54}, Case{540, 960}, Case{1, 4000}, Case{4096, 1}}) {
        SDL_Texture* t = target->Textures().ForSprite(*thin, c.w, c.h);
        ASSERT_NE(t, nullptr) << c.w << "x" << c.h;
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        EXPECT_LE(tw, 4096) << c.w << "x" << c.h;
        EXPECT_LE(th, 4096) << c.w << "x" << c.h;
        // The exact shape would be th = 1000 * tw; one column's worth of slack allows for a width
        // rounded up to whole pixels. With th at most 4096, tw can be 5 at most.
        EXPECT_GE(th, 1000 * tw - 1000) << "keeps the picture's shape";
    }
    const float nan = std::nanf("");
    // A size that is not finite gives null, so callers must expect that. NaN makes ordinary
    // comparisons false and would slip past a plain check for too large a value.
    EXPECT_EQ(target->Textures().ForSprite(*thin, nan, 10), nullptr);
    EXPECT_EQ(target->Textures().ForSprite(*thin, INFINITY, 10), nullptr);
    Sprite::ClearCache();
}
