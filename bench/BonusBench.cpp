/*
 * Puts a double-gun level under steady load and times whole frames of it. Set-up boots the
 * WheelDemo scene, removes its demo object, and has the wheel and the controller build the level
 * and its two guns. From then on one array of eight target references ties the loop together:
 * refill keeps its slots occupied, the shots take their aim from it, and the count after the step
 * reads it. Refilling, firing and counting fall inside the timed loop along with the step and the
 * optional drawing.
 */
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "game/arena/DoubleGunTarget.h"
#include "game/arena/Roulette.h"
#include "game/shooting/PlayController.h"
#include "game/state/Boot.h"
#include "game/state/GameInstance.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

// A double-gun level with all eight target kinds in the air and both guns firing
// (each every 0.05 s at the targets in turn): one whole frame, physics, hits,
// sparks, tweens and the guns' turning; range(0) = 1 also draws it in software
// at 540 x 960. Targets that sink low are tossed up again and lost ones replaced,
// so every frame has the full field.
void BM_DoubleGunFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    engine::World world;
    engine::Random::Seed(1);
    world.AddSystem(std::make_unique<engine::InputSystem>());
    world.AddSystem(std::make_unique<engine::PhysicsSystem>());
    if (!zantrope::Boot("WheelDemo")) {
        state.SkipWithError("the WheelDemo scene does not load");
        return;
    }
    // The benchmark drives the level itself.
    engine::Destroy(engine::GameObject::Find("WheelDemo"));
    // The demo object goes away with this frame, before the level is set up below.
    world.Step(1.0f / 120);
    auto* wheel = engine::GameObject::Find("Roulette")->GetComponent<zantrope::Roulette>();
    auto* controller = engine::GameObject::Find("PlayController")->GetComponent<zantrope::PlayController>();
    constexpr int kDoubleGunRow = 2;
    // Row 2 gives level 10, set before the wheel builds the row.
    zantrope::GameInstance::instance->Level = kDoubleGunRow * 5;
    wheel->initSpactiLevel(kDoubleGunRow);
    // Drops the pending DoubleGunTag call, leaving the supply of targets to refill.
    wheel->CancelInvoke("DoubleGunTag");
    if (!zantrope::GameInstance::instance->isDoubleGunGame) {
        state.SkipWithError("special row 2 is not a double-gun level");
        return;
    }
    controller->CreatDoubleGun({-2.2f, 0, 0}, {2.2f, 0, 0});

    // Slot k belongs to kind k, so a replacement is of the same kind as the target it follows.
    std::array<engine::Ref<zantrope::DoubleGunTarget>, 8> targets;
    auto refill = [&] {
        for (int k = 0; k < 8; ++k) {
            zantrope::DoubleGunTarget* t = targets[static_cast<size_t>(k)].Get();
            if (t && !t->gameObject().IsDestroying()) {
                // The toss overwrites the velocity instead of adding to it, so repeating it on
                // successive frames while a target is still below -4 does not build up speed.
                if (t->transform().Position().y < -4)
                    if (auto* body = t->rigidbody2D.Get()) body->SetVelocity({0, 11});
                continue;
            }
            engine::GameObject* go = engine::Instantiate(wheel->SwitchDoubleTag(k), &wheel->gameObject());
            // Spreads the kinds evenly from x = -4.2 for k = 0 to x = 4.2 for k = 7, so they do
            // not start on top of each other.
            go->transform().SetPosition({-4.2f + 1.2f * static_cast<float>(k), -11, 0});
            t = go->GetComponent<zantrope::DoubleGunTarget>();
            t->hitTimes = t->life = 1000000;
            targets[static_cast<size_t>(k)] = t;
        }
    };
    refill();
    for (int i = 0; i < 150; ++i) world.Step(1.0f / 120);  // all risen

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
    long up = 0, frames = 0, aim = 0;
    for (auto _ : state) {
        refill();
        // Both guns share one aim, which moves on a slot per volley: eight volleys of 6 frames
        // bring it back to the same target after 48 frames, or 0.4 s. The slot is dereferenced
        // unchecked, which relies on refill having just run.
        if (frames % 6 == 0) {
            controller->SetDoubleGunTag(&targets[static_cast<size_t>(aim++ % 8)]->gameObject());
            controller->LeftGunShot();
            controller->RightGunShot();
        }
        world.Step(1.0f / 120);
        if (draw) render.DrawScene(target->Renderer(), target->Textures(), 540, 960, target->Surface());
        // Counts targets with y between -9.3 and 9.9, so one just placed at -11 is left out. The
        // step may have destroyed a target, hence the null test.
        for (auto& t : targets)
            if (t && std::abs(t->transform().Position().y - 0.3f) < 9.6f) ++up;
        ++frames;
    }
    state.counters["targetsUp"] = frames ? static_cast<double>(up) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_DoubleGunFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace
