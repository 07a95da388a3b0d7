#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "game/state/Boot.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/MainUI.h"
#include "game/ui/challenge/ChallengeUI.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The challenge list is built anew each time it is shown: every chapter's page and level.
// Arg 0: hiding it and showing it again (pages, items and their first frames), no drawing;
// arg 1: one frame of the shown list, software-drawn at 540 x 960.
void BM_ChallengeList(benchmark::State& state) {
    const bool draw = state.range(0) == 1;
    engine::LogCapture quiet;
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    engine::Audio::UseRecording();
    zantrope::PlayerSaver::SaveBool(zantrope::PlayerSaver::CAN_CHALLENGE, true);
    auto world = std::make_unique<engine::World>();
    world->AddSystem(std::make_unique<engine::InputSystem>());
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
    if (!zantrope::Boot("Main")) {
        state.SkipWithError("the Main scene does not load");
        return;
    }
    world->Step(1.0f / 120);
    auto* menu = engine::FindObjectOfType<zantrope::MainUI>();
    auto* list = engine::FindObjectOfType<zantrope::ChallengeUI>();
    if (!menu || !list) {
        state.SkipWithError("the Main scene has no menu or challenge list");
        return;
    }
    menu->ShowChallenge();
    for (int i = 0; i < 60; ++i) world->Step(1.0f / 120);  // settled, caches warm
    for (auto _ : state) {
        if (!draw) {
            list->BackToMain();
            world->Step(1.0f / 120);
            menu->ShowChallenge();
            world->Step(1.0f / 120);  // the pages start and make their items
        }
        world->Step(1.0f / 120);
    }
    if (draw) engine::RenderSystem::Of(*world).SetTarget(nullptr);
    world.reset();
    engine::Audio::SetBackend(nullptr);
    engine::Prefs::SetCurrent(nullptr);
}
BENCHMARK(BM_ChallengeList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
