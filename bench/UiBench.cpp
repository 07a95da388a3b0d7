#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One frame of the UI gallery (layout, animator, drawing), software-drawn at
// 540 x 960 once the glyph and sprite caches are warm.
void BM_UiGallery540(benchmark::State& state) {
    engine::World world;
    if (!world.LoadSceneNow("UiGallery")) {
        state.SkipWithError("the UiGallery scene does not load");
        return;
    }
    std::string error;
    auto target = engine::SoftwareTarget::Create(540, 960, error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    target->drawEveryFrame = true;
    engine::RenderSystem::Of(world).SetTarget(target.get());
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 120.0f);
    for (auto _ : state) world.Step(1.0f / 120.0f);
    engine::RenderSystem::Of(world).SetTarget(nullptr);
}
BENCHMARK(BM_UiGallery540)->Unit(benchmark::kMillisecond);

}  // namespace
