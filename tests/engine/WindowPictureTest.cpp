/*
 * Draws one scene twice, through a real window's renderer and through a software target of the
 * same size, and compares the pixels. The scene is built once and not stepped between the two
 * draws, so a difference can only come from the drawing. The comparison works on two figures: the
 * mean difference per colour channel, which catches a general shift, and the share of pixels that
 * are far apart, which catches misplaced shapes. Without a display the test is skipped, unless the
 * environment demands one.
 */
#include "TestAssets.h"

#include "engine/app/WindowBackend.h"
#include "engine/base/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// CI runs this under xvfb-run with ZAN_REQUIRE_DISPLAY=1: there a missing
// display is a failure, not a skip.
bool DisplayRequired() {
    const char* v = std::getenv("ZAN_REQUIRE_DISPLAY");
    return v && std::string(v) == "1";
}

// The pieces mix rotation, uneven scale, tint, transparency and mirroring, so that each of these
// passes through both renderers. Objects are created in the current world, so a World must exist
// before the call.
void BuildScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = {0.106f, 0.122f, 0.231f, 1};
    struct Piece {
        Vec3 at;
        float rotation;
        Vec3 scale;
        Color color;
        bool flip;
    };
    Piece pieces[] = {{{-2, 4, 0}, 0, {1, 1, 1}, {1, 1, 1, 1}, false},
                      {{2, 4, 0}, 30, {1.5f, 1, 1}, {1, 0.5f, 0.5f, 1}, true},
                      {{0, 0, 0}, -75, {2, 2, 1}, {1, 1, 1, 0.6f}, false},
                      {{-3, -5, 0}, 180, {0.7f, 0.7f, 1}, {0.5f, 1, 0.5f, 1}, true}};
    int order = 0;
    for (auto& p : pieces) {
        GameObject* go = GameObject::Create("piece");
        go->transform().localPosition = p.at;
        go->transform().localRotation = p.rotation;
        go->transform().localScale = p.scale;
        auto* s = go->AddComponent<SpriteRenderer>();
        s->SetSprite("Sprites/piece");
        s->color = p.color;
        s->flipX = p.flip;
        // Each piece gets its own order, 0 to 3, so overlaps are drawn the same way in both
        // pictures; the light at 10 comes after them.
        s->sortingOrder = order++;
    }
    GameObject* light = GameObject::Create("light");
    light->transform().localPosition = {1, -2, 0};
    auto* l = light->AddComponent<Light2D>();
    l->color = {1, 0.9f, 0.6f, 1};
    l->radius = 3;
    l->intensity = 0.8f;
    l->sortingOrder = 10;
    GameObject* line = GameObject::Create("line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->positions = {{-4, -8, 0}, {4, 8, 0}};
    lr->width = 0.3f;
    lr->texture.path = "Sprites/dot";
    lr->textureScale = {2, 1};
    GameObject* fx = GameObject::Create("fx");
    fx->transform().localPosition = {0, 6, 0};
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->StopAndClear();
    ps->bursts = {{0, 40}};
    ps->spreadAngle = 360;
    ps->startSize = {0.2f, 0.5f};
    ps->startColor = {1, 0.8f, 0.2f, 1};
    ps->Play();
    // Moves the burst on by 0.3 s, so the particles have spread out from their origin when the
    // picture is taken.
    ps->Simulate(0.3f);
}

TEST(WindowPicture, WindowAndSoftwareRendererDrawTheSamePicture) {
    TestAssets assets;
    assets.Write("Sprites/piece.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="160">)"
                 R"(<rect x="6" y="6" width="108" height="148" rx="24" fill="#3FA9F5" stroke="#1F5A85")"
                 R"( stroke-width="6"/><rect x="20" y="20" width="16" height="100" rx="8" fill="#FFFFFF")"
                 R"( fill-opacity="0.6"/></svg>)");
    // The circle spans x 1 to 19 of 40, so the right half of the tile is empty and the repeats
    // along the line are visible as gaps.
    assets.Write("Sprites/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                                    R"(<circle cx="10" cy="20" r="9" fill="#FFFFFF"/></svg>)");
    std::string error;
    auto window = WindowBackend::Open("picture test", 270, 480, "", error);
    if (!window) {
        if (DisplayRequired()) FAIL() << error;
        GTEST_SKIP() << error;
    }
    World world;
    // The particles are simulated while the scene is being built, so the seed has to be set before
    // that for a repeatable picture.
    Random::Seed(11);
    BuildScene();
    world.Step(0.01f);
    window->PumpEvents();

    int w = 0, h = 0;
    // The window's actual output may differ from the size asked for, so the software target is
    // made to this size and the pixels can be compared one to one.
    window->OutputSize(w, h);
    ASSERT_GT(w, 0);
    auto& render = RenderSystem::Of(world);
    render.DrawScene(window->Renderer(), window->Textures(), w, h);
    SDL_Surface* fromWindow = RenderSystem::ReadPixels(window->Renderer(), w, h);
    ASSERT_NE(fromWindow, nullptr) << SDL_GetError();
    auto soft = SoftwareTarget::Create(w, h, error);
    ASSERT_TRUE(soft) << error;
    render.DrawScene(soft->Renderer(), soft->Textures(), w, h, soft->Surface());
    SDL_Surface* fromSoftware = RenderSystem::ReadPixels(soft->Renderer(), w, h);
    ASSERT_NE(fromSoftware, nullptr);

    if (const char* dir = std::getenv("ZAN_PICTURE_DIR")) {  // to look at them
        IMG_SavePNG(fromWindow, (std::string(dir) + "/window.png").c_str());
        IMG_SavePNG(fromSoftware, (std::string(dir) + "/software.png").c_str());
    }
    // Edges may be sampled a little differently; the picture must not be.
    double total = 0;
    long far = 0;
    for (int y = 0; y < h; ++y) {
        // Rows are found by pitch, as a surface may pad them, and each surface has its own. Pixels
        // are read as four bytes, of which the first three are compared.
        auto* a = static_cast<Uint8*>(fromWindow->pixels) + y * fromWindow->pitch;
        auto* b = static_cast<Uint8*>(fromSoftware->pixels) + y * fromSoftware->pitch;
        for (int x = 0; x < w; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                int d = std::abs(a[x * 4 + c] - b[x * 4 + c]);
                total += d;
                worst = std::max(worst, d);
            }
            // A pixel counts once however many channels differ: differences of 10, 60 and 5 add 75
            // to the total and one to this count.
            if (worst > 48) ++far;
        }
    }
    double mean = total / (3.0 * w * h);
    double farShare = static_cast<double>(far) / (w * h);
    SDL_FreeSurface(fromWindow);
    SDL_FreeSurface(fromSoftware);
    EXPECT_LT(mean, 2.0);
    // At 270 x 480 there are 129600 pixels, so this allows just under 2592 of them to be far
    // apart.
    EXPECT_LT(farShare, 0.02);  // SDL's own software window: rotated edges fall on other pixels
    RecordProperty("meanDifference", std::to_string(mean));
    RecordProperty("farPixels", std::to_string(farShare));
    std::printf("mean channel difference %.3f, pixels far apart %.4f\n", mean, farShare);
}

}  // namespace
