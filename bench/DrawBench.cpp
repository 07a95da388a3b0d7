/*
 * Times drawing alone, on a scene that stands still. The Sandbox scene is loaded, extra sprites
 * and one particle burst are added, and a few frames are stepped so the burst exists. One untimed
 * draw fills the caches, then the loop repeats the same draw without stepping the world, so
 * updates, physics and particle motion stay out of the result.
 */
#include "engine/base/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The sandbox with 200 more sprites and 300 live particles, drawn by the
// software renderer at 540 x 960 (the default screenshot size).
void BM_DrawSoftware540(benchmark::State& state) {
    engine::World world;
    // Must come before the random placement below, so each run scatters the sprites the same way.
    engine::Random::Seed(1);
    world.AddSystem(std::make_unique<engine::InputSystem>());
    world.AddSystem(std::make_unique<engine::PhysicsSystem>());
    if (!world.LoadSceneNow("Sandbox")) {
        state.SkipWithError("the Sandbox scene does not load");
        return;
    }
    const char* sprites[] = {"Sprites/Sandbox/bottle", "Sprites/Sandbox/ball"};
    for (int i = 0; i < 200; ++i) {
        // The shared name lets ZAN_BENCH_OFF=extra switch off the whole group, as fx does for the
        // particles.
        engine::GameObject* go = engine::GameObject::Create("extra");
        go->transform().localPosition = {engine::Random::Range(-5.0f, 5.0f),
                                         engine::Random::Range(-9.0f, 9.0f), 0};
        go->transform().localRotation = engine::Random::Range(0.0f, 360.0f);
        auto* s = go->AddComponent<engine::SpriteRenderer>();
        // Alternates the two pictures, giving 100 of each.
        s->SetSprite(sprites[i % 2]);
        s->sortingLayer.name = "Bottles";
    }
    engine::GameObject* fx = engine::GameObject::Create("fx");
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    // Clears whatever the new component may already be playing, so that Play below starts from
    // these settings.
    ps->StopAndClear();
    ps->sprite.path = "Sprites/Sandbox/glow";
    ps->GetMaterial().shader = "Sprites/Additive";
    ps->sortingLayer.name = "Effects";
    ps->spreadAngle = 360;
    ps->startSpeed = {0.5f, 4};
    // At 100 s, no particle dies during the ten warm-up frames, which last about 0.08 s.
    ps->startLifetime = {100, 100};
    ps->maxParticles = 300;
    // The burst is as large as maxParticles, so the cap cuts nothing off.
    ps->bursts = {{0, 300}};
    ps->Play();
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 120.0f);
    std::string error;
    auto target = engine::SoftwareTarget::Create(540, 960, error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& render = engine::RenderSystem::Of(world);
    render.DrawScene(target->Renderer(), target->Textures(), 540, 960,
                     target->Surface());  // rasterises the sprites once
    // ZAN_BENCH_OFF=Name switches those objects off, to see what each costs.
    if (const char* off = std::getenv("ZAN_BENCH_OFF"))
        while (auto* go = engine::GameObject::Find(off)) go->SetActive(false);
    for (auto _ : state)
        render.DrawScene(target->Renderer(), target->Textures(), 540, 960, target->Surface());
    // Shows whether the intended particle load was really there.
    state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_DrawSoftware540)->Unit(benchmark::kMillisecond);

}  // namespace
