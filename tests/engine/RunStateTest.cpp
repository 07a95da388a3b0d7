/*
 * Checks that per-run state, meaning slots, the random sequence and the frame clock, belongs to
 * one world at a time. State set before a world exists is taken over by it and ends with it, while
 * a nested world starts afresh and hands the outer state back when it closes.
 */
#include "engine/base/Random.h"
#include "engine/core/RunState.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Random;
using engine::RunState;
using engine::Time;
using engine::World;

namespace {

// Records when the run it lives in ends.
struct Marker : engine::RunSlot {
    int value = 0;
    std::vector<int>* ended = nullptr;
    ~Marker() override {
        if (ended) ended->push_back(value);
    }
};

std::vector<int> Draws() {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000));
    return out;
}

}  // namespace

TEST(RunStateTest, WhatIsSetUpBeforeAWorldBelongsToItAndEndsWithIt) {
    std::vector<int> ended;
    Random::Seed(7);
    const std::vector<int> seeded = Draws();
    Random::Seed(7);
    RunState::Current().Slot<Marker>().value = 1;
    // Asking for the slot again gives the same Marker, so both fields land on one object. The
    // vector is declared outside the world's block because the destructor writes to it as the
    // world ends.
    RunState::Current().Slot<Marker>().ended = &ended;
    {
        World world;
        EXPECT_EQ(RunState::Current().Slot<Marker>().value, 1) << "the world took the loose run over";
        EXPECT_EQ(Draws(), seeded) << "a seed set before the world holds in it";
        world.Step(0.5f);
        EXPECT_EQ(Time::frameCount, 1);
        EXPECT_TRUE(ended.empty());
    }
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_EQ(RunState::Current().Slot<Marker>().value, 0) << "the next run starts clean";
    EXPECT_EQ(Time::frameCount, 0);
}

TEST(RunStateTest, ANestedWorldHasItsOwnRunAndTheOuterOneComesBack) {
    World outer;
    outer.Step(0.25f);
    RunState::Current().Slot<Marker>().value = 3;
    Random::Seed(11);
    // Draws eight numbers ahead and then puts the generator back, so the outer world must still
    // produce these same eight at the end.
    const std::vector<int> next = [] {
        engine::RandomState saved = Random::State();
        std::vector<int> d = Draws();
        Random::State() = saved;
        return d;
    }();
    {
        World inner;
        EXPECT_EQ(Time::frameCount, 0);
        EXPECT_EQ(RunState::Current().Slot<Marker>().value, 0);
        inner.Step(0.25f);
        Random::Seed(99);
        Draws();
    }
    EXPECT_EQ(Time::frameCount, 1);
    EXPECT_FLOAT_EQ(Time::unscaledTime, 0.25f);
    EXPECT_EQ(RunState::Current().Slot<Marker>().value, 3);
    EXPECT_EQ(Draws(), next) << "the inner world's draws leave the outer sequence alone";
}
