#include "engine/core/RunState.h"

namespace engine {
namespace {

RunState* current = nullptr;

// The run of no world: what is set up before a world starts, or without one. Made on first
// use, so it ends at exit among the statics made before and after it, as each module's did.
std::unique_ptr<RunState>& Loose() {
    static std::unique_ptr<RunState> loose;
    return loose;
}

std::vector<void (*)()>& ResetHooks() {
    static std::vector<void (*)()> hooks;  // filled at start-up, before any run
    return hooks;
}

}  // namespace

// Time (in base) falls back to this clock when no run is current; base cannot know the run, so
// the core defines it.
TimeState& detail::LooseClock() {
    return RunState::Current().time;
}

RunState::RunState() : random(Random::State()) {}

RunState::~RunState() {
    // A slot's teardown may ask for another slot (a last save, a last sound): the
    // newest goes first, and anything made meanwhile goes too.
    while (!slots.empty()) {
        std::unique_ptr<RunSlot> last = std::move(slots.back().second);
        slots.pop_back();
        last.reset();
    }
    if (entered) Leave();
}

RunState& RunState::Current() {
    if (!current) {
        Loose() = std::make_unique<RunState>();
        Loose()->Enter();
    }
    return *current;
}

void RunState::Enter() {
    previous = std::exchange(current, this);
    previousRandom = Random::Use(&random);
    detail::runClock = &time;
    entered = true;
}

void RunState::Leave() {
    current = previous;
    Random::Use(previousRandom);
    detail::runClock = previous ? &previous->time : nullptr;
    entered = false;
}

std::unique_ptr<RunState> RunState::StartForWorld() {
    RunResetHooks();
    if (Loose() && current == Loose().get()) return std::move(Loose());
    auto run = std::make_unique<RunState>();
    run->Enter();
    return run;
}

void RunState::EndForWorld(std::unique_ptr<RunState> run) {
    run.reset();
    RunResetHooks();
}

void RunState::RunResetHooks() {
    for (void (*reset)() : ResetHooks()) reset();
}

void AddRunResetHook(void (*reset)()) {
    ResetHooks().push_back(reset);
}

}  // namespace engine
