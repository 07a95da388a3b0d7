#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/arena/Roulette.h"
#include "game/arena/WheelDemo.h"
#include "game/state/Boot.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The classic play field with a crazy layout on both wheels and the Gatling gun
// held down (a bullet every 0.1 s): one whole frame, turning, physics, hits,
// shatters, shells and tweens; range(0) = 1 also draws it in software at 540 x 960.
void BM_CrazyBothWheels(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    engine::World world;
    engine::Random::Seed(1);
    world.AddSystem(std::make_unique<engine::InputSystem>());
    world.AddSystem(std::make_unique<engine::PhysicsSystem>());
    if (!zantrope::Boot("WheelDemo")) {
        state.SkipWithError("the WheelDemo scene does not load");
        return;
    }
    constexpr int kCrazyRowWithSmallWheel = 22;
    auto* demo = engine::GameObject::Find("WheelDemo")->GetComponent<zantrope::WheelDemo>();
    demo->crazyRow = kCrazyRowWithSmallWheel;
    demo->gun = "Prefab/gun/GatlingGun";
    demo->holdTrigger = true;
    world.Step(1.0f / 120);
    auto* wheel = engine::GameObject::Find("Roulette")->GetComponent<zantrope::Roulette>();
    if (wheel->TargetCount() < 20) {
        state.SkipWithError("the crazy layout did not fill both wheels");
        return;
    }
    std::string error;
    std::unique_ptr<engine::SoftwareTarget> target;
    if (draw) {
        target = engine::SoftwareTarget::Create(540, 960, error);
        if (!target) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    auto& render = engine::RenderSystem::Of(world);
    long bottles = 0, frames = 0;
    for (auto _ : state) {
        // Refill before the wheels run dry, so every frame has a full field.
        if (wheel->TargetCount() < 12) {
            wheel->CleanAllChild();
            wheel->InitCrazyLevel(kCrazyRowWithSmallWheel);
        }
        world.Step(1.0f / 120);
        if (draw) render.DrawScene(target->Renderer(), target->Textures(), 540, 960, target->Surface());
        bottles += wheel->TargetCount();
        ++frames;
    }
    state.counters["bottles"] = frames ? static_cast<double>(bottles) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_CrazyBothWheels)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace
