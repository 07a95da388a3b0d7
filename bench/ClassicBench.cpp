#include "ClassicPlay.h"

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
    std::unique_ptr<engine::SoftwareTarget> target;
    if (draw) {
        std::string error;
        target = engine::SoftwareTarget::Create(540, 960, error);
        if (!target) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    bench::ClassicPlay play;
    if (std::string error = play.Start(target.get()); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    double seconds = 0;
    long long frames = 0;
    for (auto _ : state) {
        if (play.NeedsReplay()) {
            state.PauseTiming();
            play.Play();
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        play.Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    state.counters["frame_us"] = 1e6 * seconds / static_cast<double>(frames);
}
BENCHMARK(BM_ClassicFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
