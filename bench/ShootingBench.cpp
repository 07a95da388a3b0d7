/*
 * Measures full world steps of the shooting range under steady Gatling fire. Each iteration loads
 * the scene in a new world, equips gun 8 and starts shooting with the timer paused, then runs 1200
 * frames. Rigidbody counts are sampled along the way to show how crowded the scene was. Prefs and
 * audio are replaced for the whole benchmark and reset after the last world is gone.
 */
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/PlayController.h"
#include "game/shooting/ShootingRange.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// Whole frames of the shooting range (no drawing) while the Gatling gun pours
// bullets at the targets for 10 s: bullets, shells, their contacts and leaving
// the screen, the flash, the aim line's ray and the recoil tweens.
void BM_GatlingFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    engine::Audio::UseRecording();
    constexpr int kFrames = 1200;  // 10 s at 120 frames a second
    double bodiesSum = 0, samples = 0, bodiesMax = 0, frameSeconds = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        world->AddSystem(std::make_unique<engine::PhysicsSystem>());
        world->LoadSceneNow("Range");
        auto* range = engine::FindObjectOfType<zantrope::ShootingRange>();
        world->Step(1.0f / 120);
        range->Equip(8);
        world->Step(1.0f / 120);
        zantrope::GunBase* gun = range->controller->gunShoot.Get();
        gun->Shoot();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) {
            world->Step(1.0f / 120);
            // Samples at frames 59, 119 and so on to 1199: twice per simulated second, 20 times a
            // run.
            if (f % 60 == 59) {
                state.PauseTiming();
                double bodies = static_cast<double>(engine::FindObjectsOfType<engine::Rigidbody2D>().size());
                bodiesSum += bodies;
                bodiesMax = std::max(bodiesMax, bodies);
                ++samples;
                state.ResumeTiming();
            }
        }
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += kFrames;
        state.PauseTiming();
        // The gun belongs to the world, so it is stopped before the reset.
        gun->StopShoot();
        world.reset();
        state.ResumeTiming();
    }
    // Averaged over all runs: 3 s for 6000 frames would give 500.
    state.counters["frame_us"] = 1e6 * frameSeconds / frames;
    state.counters["bodies_mean"] = bodiesSum / samples;
    state.counters["bodies_max"] = bodiesMax;
    state.SetItemsProcessed(static_cast<int64_t>(frames));
    engine::Audio::SetBackend(nullptr);
    engine::Prefs::SetCurrent(nullptr);
}
// The count is fixed, as each iteration already covers 10 simulated seconds.
BENCHMARK(BM_GatlingFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
