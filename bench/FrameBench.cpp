#include "engine/base/Time.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class Spin : public engine::Component {
public:
    void Update() override { transform().localRotation += 90.0f * engine::Time::deltaTime; }
};

void BM_EmptySceneFrame(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) world.Step(1.0f / 120.0f);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("spinner")->AddComponent<Spin>();
    world.Step(1.0f / 120.0f);  // every Start runs once, outside the measurement
    for (auto _ : state) world.Step(1.0f / 120.0f);
    // Items are object updates, so 1000 objects over 500 iterations report 500000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000);

// Process start to the end of the first headless frame of the real game binary.
void BM_StartToFirstFrame(benchmark::State& state) {
    std::string dataDir = "/tmp/zan-bench-startup";
    std::string cmd = std::string(ZAN_GAME_BINARY) + " --headless --frames 1 --seed 1 --data-dir " + dataDir +
                      " > /dev/null 2>&1";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int rc = std::system(cmd.c_str());
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (rc != 0) state.SkipWithError("the game binary failed");
        // UseManualTime takes the duration from here, so each pass has to set it.
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Its peer: a bare SDL2 + SDL_mixer program opening the mixer (dummy driver, as no run here
// has a sound card) and streaming the same menu music.
void BM_StartPeerMixer(benchmark::State& state) {
    std::string cmd =
        std::string("SDL_AUDIODRIVER=dummy ") + ZAN_START_PEER + " " + ZAN_PEER_MUSIC + " > /dev/null 2>&1";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int rc = std::system(cmd.c_str());
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (rc != 0) state.SkipWithError("the peer program failed");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartPeerMixer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One headless frame of classic play with the bot playing, measured over the real binary's
// repeatable 10-minute run; `speed` is game seconds per real second.
void BM_AutoplayFrame(benchmark::State& state) {
    const std::string report = "/tmp/zan-bench-autoplay.json";
    std::string cmd =
        std::string(ZAN_GAME_BINARY) +
        " --headless --autoplay --frames 72000 --seed 1 --data-dir /tmp/zan-bench-autoplay --report " +
        report + " > /dev/null 2>&1";
    double game = 0, real = 0, frames = 0;
    for (auto _ : state) {
        std::remove("/tmp/zan-bench-autoplay/prefs.db");
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("the game binary failed");
            return;
        }
        std::ifstream in(report);
        auto r = nlohmann::json::parse(in, nullptr, false);
        if (r.is_discarded()) {
            state.SkipWithError("no report");
            return;
        }
        game += r.value("seconds", 0.0);
        real += r.value("realSeconds", 0.0);
        frames += r.value("frames", 0.0);
        state.SetIterationTime(r.value("realSeconds", 0.0) / std::max(1.0, r.value("frames", 0.0)));
    }
    state.counters["speed"] = real > 0 ? game / real : 0;
    state.counters["frame_us"] = frames > 0 ? 1e6 * real / frames : 0;
}
BENCHMARK(BM_AutoplayFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

}  // namespace

// Defines main, so only one such line may be linked into a program.
BENCHMARK_MAIN();
