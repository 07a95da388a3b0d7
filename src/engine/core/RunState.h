#pragma once

#include "engine/base/Random.h"
#include "engine/base/Time.h"

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// A part of the running state that a module above the core keeps in the run (the
// preference store, the host, the sound backend, the game's bus...).
class RunSlot {
public:
    virtual ~RunSlot() = default;
};

// What a running game holds beyond its objects: the clock, the random source and the
// modules' slots. The current world owns one. Before any world starts (start-up, tests
// of one module, tools) a loose run gathers what is set up, and the next world takes it
// over, so what main or a test prepares before the world belongs to that world.
class RunState {
public:
    RunState();
    ~RunState();
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    static RunState& Current();

    // The module's slot, made on first use; slots end with the run, newest first.
    template <typename T>
    T& Slot() {
        for (auto& [type, slot] : slots)
            if (type == typeid(T)) return static_cast<T&>(*slot);
        slots.emplace_back(typeid(T), std::make_unique<T>());
        return static_cast<T&>(*slots.back().second);
    }

    TimeState time;
    RandomState random;

private:
    friend class World;
    // A world's run: the loose one if something was set up before the world, else a new
    // one whose random source goes on from the current one's.
    static std::unique_ptr<RunState> StartForWorld();
    // Ends `run` as its world ends: slots first, while the run is still current.
    static void EndForWorld(std::unique_ptr<RunState> run);
    void Enter();
    void Leave();
    static void RunResetHooks();

    std::vector<std::pair<std::type_index, std::unique_ptr<RunSlot>>> slots;
    RunState* previous = nullptr;
    RandomState* previousRandom = nullptr;
    bool entered = false;
};

// Statics the game's design names as variables (a pause flag, a scene's instance)
// stay variables; their owners register a reset here, run when a world starts and
// when it ends. Register from a static initialiser.
void AddRunResetHook(void (*reset)());

}  // namespace engine
