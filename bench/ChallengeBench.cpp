#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "game/arena/BigRouttle.h"
#include "game/challenge/AccurateRule.h"
#include "game/challenge/BaseRule.h"
#include "game/challenge/ChallengeRun.h"
#include "game/challenge/Controller.h"
#include "game/shooting/GunBase.h"
#include "game/state/Boot.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// Catalogue rows: a ChoseHit level on two wheels, a Fort level on two wheels, an Accurate
// level of eight throws.
constexpr int TwoWheelRow = 51;
constexpr int FortRow = 50;
constexpr int AccurateRow = 20;
constexpr int FramesBetweenShots = 12;
constexpr int AccurateInFlight = 3;

// Whole frames of a challenge level in play: the rule, the wheels and their bottles, the
// HUD, and the gun firing ten shots a second. mode 0: ChoseHit on two wheels; 1: Fort on
// two wheels with a slow-down prop running; 2: Accurate with three bottles in flight.
// draw 0: no drawing; 1: software-drawn at 540 x 960. A level that ends is loaded and
// played in again outside the measurement, so every measured frame is one of play.
void BM_ChallengeFrame(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const bool draw = state.range(1) == 1;
    const int catalogueRow = mode == 1 ? FortRow : mode == 2 ? AccurateRow : TwoWheelRow;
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
    std::string error;
    const auto row = zantrope::ChallengeRow(catalogueRow, error);
    if (!row) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!zantrope::Boot("Challenge")) {
        state.SkipWithError("the Challenge scene does not load");
        return;
    }
    zantrope::GameInstance::instance->ChallengeType = row;

    zantrope::BaseRule* rule = nullptr;
    zantrope::Controller* controller = nullptr;
    zantrope::BigRouttle* wheel = nullptr;
    // Into play the way the player gets there: the scene starts and the opening ends.
    auto play = [&](bool reload) -> bool {
        if (reload && !world->LoadSceneNow("Challenge")) return false;
        for (int i = 0; i < 1200; ++i) {
            world->Step(1.0f / 120);
            rule = engine::FindObjectOfType<zantrope::BaseRule>();
            controller = engine::FindObjectOfType<zantrope::Controller>();
            wheel = engine::FindObjectOfType<zantrope::BigRouttle>();
            const bool inPlay = mode == 2 ? rule && rule->BottleNum > 0 && wheel && !wheel->gameObject().Children().empty()
                                          : wheel && wheel->CanRote;
            if (rule && controller && inPlay && controller->gunShoot) return true;
        }
        return false;
    };
    if (!play(false)) {
        state.SkipWithError("the level never came into play");
        return;
    }
    // The texts' glyphs and the first shots' effects are made before the measurement.
    int frame = 0;
    auto step = [&] {
        if (frame++ % FramesBetweenShots == 0) {
            controller->gunShoot->Shoot();
            rule->Shoot();
        }
        if (mode == 1 && frame % 1080 == 1)  // a new slow-down before the last one wears off
            zantrope::GameEvents::DispatchEvent(zantrope::Events::PropEvent(zantrope::Events::PropEvent::SLOW));
        if (mode == 2)
            while (static_cast<int>(wheel->gameObject().Children().size()) < AccurateInFlight && rule->isGameing &&
                   static_cast<size_t>(rule->BottleNum) > wheel->gameObject().Children().size()) {
                auto* accurate = static_cast<zantrope::AccurateRule*>(rule);
                if (accurate->breakBottleNum >= accurate->BottleNum) accurate->breakBottleNum = 0;
                accurate->ThrowBottle();
            }
        world->Step(1.0f / 120);
    };
    for (int i = 0; i < 120; ++i) step();
    double seconds = 0;
    long long frames = 0;
    int replays = 0;
    for (auto _ : state) {
        if (!rule->isGameing) {
            state.PauseTiming();
            if (!play(true)) {
                state.SkipWithError("a reloaded level never came into play");
                break;
            }
            ++replays;
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    if (frames > 0) state.counters["frame_us"] = 1e6 * seconds / static_cast<double>(frames);
    state.counters["replays"] = replays;
    if (target) engine::RenderSystem::Of(*world).SetTarget(nullptr);
    world.reset();
    zantrope::ChallengeRun::Reset();
    engine::Audio::SetBackend(nullptr);
    engine::Prefs::SetCurrent(nullptr);
}
BENCHMARK(BM_ChallengeFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"mode", "draw"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
