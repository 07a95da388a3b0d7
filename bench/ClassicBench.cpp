#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "game/classic/GameRule.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/PlayController.h"
#include "game/state/Boot.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/ui/LevelUI.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// Whole frames of a classic level in play: the rule, the wheels and their bottles,
// the HUD and the Gatling gun pouring bullets in. Arg 0: no drawing; arg 1:
// software-drawn at 540 x 960. A cleared level is set up again between frames,
// outside the measurement, so every measured frame is one of play.
void BM_ClassicFrame(benchmark::State& state) {
    const bool draw = state.range(0) == 1;
    engine::LogCapture quiet;
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    engine::Audio::UseRecording();
    auto world = std::make_unique<engine::World>();
    world->AddSystem(std::make_unique<engine::InputSystem>());
    world->AddSystem(std::make_unique<engine::PhysicsSystem>());
    std::unique_ptr<engine::SoftwareTarget> target;
    if (draw) {
        std::string error;
        target = engine::SoftwareTarget::Create(540, 960, error);
        if (!target) {
            state.SkipWithError(error.c_str());
            return;
        }
        target->drawEveryFrame = true;
        engine::RenderSystem::Of(*world).SetTarget(target.get());
    }
    if (!zantrope::Boot("Menu")) {
        state.SkipWithError("the Menu scene does not load");
        return;
    }
    world->Step(1.0f / 120);
    auto* rule = engine::FindObjectOfType<zantrope::GameRule>();
    auto* controller = engine::FindObjectOfType<zantrope::PlayController>();
    if (!rule || !controller) {
        state.SkipWithError("the Menu scene has no GameRule or PlayController");
        return;
    }
    auto* hud = engine::FindObjectOfType<zantrope::LevelUI>();
    if (!hud) {
        state.SkipWithError("the rule made no LevelUI");
        return;
    }
    // Into play the way the player goes: the intro's start, later the level card's end.
    bool started = false;
    auto play = [&] {
        if (!started)
            hud->GameStart();
        else
            hud->NextLevel();
        started = true;
        rule->BullNum = -1;  // bullets never run out
        controller->gunPath = "Prefab/gun/GatlingGun";
        controller->ReloadGun();
        world->Step(1.0f / 120);
        if (zantrope::GunBase* gun = controller->gunShoot.Get()) gun->Shoot();
    };
    play();
    // The stream fills the screen, and the texts' glyphs are made.
    for (int i = 0; i < 600; ++i) world->Step(1.0f / 120);
    double seconds = 0;
    long long frames = 0;
    for (auto _ : state) {
        if (!rule->isGameing) {
            state.PauseTiming();
            play();
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        world->Step(1.0f / 120);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    state.counters["frame_us"] = 1e6 * seconds / static_cast<double>(frames);
    if (target) engine::RenderSystem::Of(*world).SetTarget(nullptr);
    world.reset();
    engine::Audio::SetBackend(nullptr);
    engine::Prefs::SetCurrent(nullptr);
}
BENCHMARK(BM_ClassicFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
