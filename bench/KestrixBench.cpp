/*
 * Times two uses of a neural network: one forward pass through a 16-32-32-4 Tanh net, and one step
 * that mutates 100 such nets and sorts them. Each benchmark seeds the random generator first, so
 * repeated runs start from the same draws.
 */
#include "kestrix/features/NeuralNetwork.h"

#include "engine/base/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using Kestrix::NeuralNetwork;

static void BM_KestrixFeedForward(benchmark::State& state) {
    engine::Random::Seed(1);
    NeuralNetwork net({16, 32, 32, 4}, NeuralNetwork::ActivationType::Tanh);
    std::vector<float> inputs(16);
    for (float& x : inputs) x = engine::Random::Range(-1.0f, 1.0f);
    for (auto _ : state) {
        const auto& out = net.FeedForward(inputs);
        benchmark::DoNotOptimize(out.data());
        // Feeding an output back in makes each pass depend on the last.
        inputs[0] = out[0];
    }
}
BENCHMARK(BM_KestrixFeedForward);

// One generation of an evolution run: every network mutated, then the population
// ordered by efficiency.
static void BM_KestrixPopulationStep(benchmark::State& state) {
    engine::Random::Seed(2);
    std::vector<NeuralNetwork> population;
    for (int i = 0; i < 100; ++i) {
        population.emplace_back(std::vector<int>{16, 32, 32, 4}, NeuralNetwork::ActivationType::Tanh);
        population.back().efficiency = engine::Random::Range(0.0f, 100.0f);
    }
    std::vector<NeuralNetwork*> order;
    // Pointers are taken only once population has stopped growing, as a reallocation would leave
    // them dangling.
    for (auto& n : population) order.push_back(&n);
    for (auto _ : state) {
        for (auto& n : population) {
            n.MutateBiases(0.1f, 0.1f);
            n.MutateWeights(0.1f, 0.1f);
            n.efficiency += engine::Random::Range(-1.0f, 1.0f);
        }
        // The order carries over between iterations, so later sorts start from the last ranking.
        std::sort(order.begin(), order.end(),
                  [](const NeuralNetwork* a, const NeuralNetwork* b) { return a->CompareTo(b) < 0; });
        benchmark::DoNotOptimize(order.front());
    }
}
BENCHMARK(BM_KestrixPopulationStep)->Unit(benchmark::kMicrosecond);
