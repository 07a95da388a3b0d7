// The engine's own cost: a frame against the bare loop over the same components,
// teardown per object, and copying a template.
#include "engine/base/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class BenchSpin : public engine::Component {
public:
    void Update() override { transform().localRotation += 90.0f * engine::Time::deltaTime; }
};

// Holds a reference into its own tree, so copying it has something to remap.
class BenchLink : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float speed = 1;
};

class BenchWaiter : public engine::Component {
public:
    engine::Routine Tick() {
        while (true) co_await engine::NextFrame();
    }
};

}  // namespace

ZAN_REGISTER_COMPONENT(BenchLink) {
    type.Field("target", &BenchLink::target).Field("speed", &BenchLink::speed);
}

namespace {

constexpr float kFrame = 1.0f / 120.0f;

// Per-object cost as a counter, in seconds per object.
void PerObject(benchmark::State& state, double objects) {
    state.counters["per_object"] = benchmark::Counter(
        objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EngineFrame(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("spinner")->AddComponent<BenchSpin>();
    world.Step(kFrame);  // every Start runs once, outside the measurement
    for (auto _ : state) world.Step(kFrame);
    PerObject(state, static_cast<double>(state.range(0)));
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Arg(10000);

// The floor: the same components, made the same way, updated by a bare loop.
void BM_PlainLoop(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Component*> spinners;
    for (int i = 0; i < state.range(0); ++i)
        spinners.push_back(engine::GameObject::Create("spinner")->AddComponent<BenchSpin>());
    world.Step(kFrame);
    for (auto _ : state) {
        for (engine::Component* c : spinners) c->Update();
        benchmark::ClobberMemory();
    }
    PerObject(state, static_cast<double>(state.range(0)));
}
BENCHMARK(BM_PlainLoop)->Arg(100)->Arg(1000)->Arg(10000);

// Destroying every root of the scene, each with one component (and one running
// routine when asked), up to the end of the frame that frees them.
void BM_DestroyRoots(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool routines = state.range(1) != 0;
    engine::World world;
    std::vector<engine::GameObject*> roots;
    for (auto _ : state) {
        state.PauseTiming();
        roots.clear();
        for (int i = 0; i < count; ++i) {
            engine::GameObject* go = engine::GameObject::Create("piece");
            auto* waiter = go->AddComponent<BenchWaiter>();
            if (routines) waiter->StartCoroutine(waiter->Tick());
            roots.push_back(go);
        }
        world.Step(kFrame);
        state.ResumeTiming();
        for (engine::GameObject* go : roots) engine::Destroy(go);
        world.Step(kFrame);
    }
    PerObject(state, count);
}
BENCHMARK(BM_DestroyRoots)
    ->ArgNames({"", "routine"})
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Leaving a scene: every root goes at once, as a scene load or quit tears it down.
void BM_UnloadScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto world = std::make_unique<engine::World>();
            for (int i = 0; i < count; ++i) engine::GameObject::Create("piece")->AddComponent<BenchWaiter>();
            world->Step(kFrame);
            state.ResumeTiming();
            world.reset();
        }
    }
    PerObject(state, count);
}
BENCHMARK(BM_UnloadScene)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A 20-object template: a root, four arms of four pieces each, and three loose
// children, each piece with a component whose reference points into the tree.
std::unique_ptr<engine::GameObject> MakeTemplate() {
    engine::World scratch;
    engine::GameObject* root = engine::GameObject::Create("enemy");
    int made = 1;
    std::vector<engine::GameObject*> all{root};
    for (int arm = 0; arm < 4; ++arm) {
        engine::GameObject* parent = root;
        for (int j = 0; j < 4; ++j, ++made) {
            parent = engine::GameObject::Create("part", parent);
            all.push_back(parent);
        }
    }
    for (; made < 20; ++made) all.push_back(engine::GameObject::Create("loose", root));
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->AddComponent<BenchSpin>();
        all[i]->AddComponent<BenchLink>()->target = all[(i + 1) % all.size()];
    }
    return engine::World::CopyDetached(*root);
}

void BM_Instantiate20(benchmark::State& state) {
    std::unique_ptr<engine::GameObject> prototype = MakeTemplate();
    engine::World world;
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        made.push_back(world.Instantiate(*prototype));
        if (made.size() == 256) {
            state.PauseTiming();
            for (engine::GameObject* go : made) engine::Destroy(go);
            world.Step(kFrame);
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Instantiate20)->Unit(benchmark::kMicrosecond);

}  // namespace
