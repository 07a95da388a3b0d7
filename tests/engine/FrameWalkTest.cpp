// The frame reaches components through lists it keeps current, and teardown finds a
// root, a routine or a delayed call without a search: what those shortcuts must not
// change.
#include "TestAssets.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Counts {
    int updates = 0, lates = 0;
};

// Update and LateUpdate declared in every way a game component might.
class PublicTick : public Component {
public:
    Counts* counts = nullptr;
    void Update() override { ++counts->updates; }
    void LateUpdate() override { ++counts->lates; }
};

// The overrides are not public, but C++ checks access on the static type of the call, so a virtual
// call made through the base still lands here.
class HiddenTick : public Component {
public:
    Counts* counts = nullptr;

protected:
    void Update() override { ++counts->updates; }

private:
    void LateUpdate() override { ++counts->lates; }
};

// Declares neither callback itself, so a check that looked at the members of the final class alone
// would miss it.
class InheritedTick : public PublicTick {};

// An overload beside the callback.
class OverloadTick : public PublicTick {
public:
    void Update() override { PublicTick::Update(); }
    void Update(int times) {
        for (int i = 0; i < times; ++i) Update();
    }
};

// Made by the registry's factory, as scene and template files make components.
class FileTick : public Component {
public:
    // Static, so components built by the factory need no pointer wired in. The case using it
    // resets it first, because the totals would otherwise carry over.
    static inline Counts counts;
    void Update() override { ++counts.updates; }
    void LateUpdate() override { ++counts.lates; }
};

// Turns its target off and on, or itself, in its own Update.
class Toggler : public Component {
public:
    Component* target = nullptr;
    void Update() override {
        Component* t = target ? target : this;
        t->SetEnabled(false);
        t->SetEnabled(true);
    }
};

class RoutineOwner : public Component {
public:
    // Must be set before Tick starts, since the routine dereferences it without a check.
    int* ticks = nullptr;
    int calls = 0;
    // Never returns by itself: it counts once, then suspends until the next frame, so the ticks
    // stop when the engine ends the routine.
    Routine Tick() {
        while (true) {
            ++*ticks;
            co_await NextFrame();
        }
    }
    void Call() { ++calls; }
};

class Farewell : public Component {
public:
    std::function<void()> onDestroy;
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

}  // namespace

ZAN_REGISTER_COMPONENT(FileTick) {}
// The method is registered by name because InvokeRepeating and IsInvoking refer to it as the
// string "Call".
ZAN_REGISTER_COMPONENT(RoutineOwner) {
    type.Method("Call", &RoutineOwner::Call);
}

namespace {

constexpr float kWalkFrame = 1.0f / 120.0f;

class FrameWalkTest : public ::testing::Test {
protected:
    void Frame() { world.Step(kWalkFrame); }
    World world;
};

// A case that adds one component of type T on a fresh object, ticking into fresh counts.
template <typename T>
std::function<Counts*()> AddTick(std::vector<std::unique_ptr<Counts>>& keep) {
    // The Counts are held by unique_ptr, so the raw pointers given to components stay valid when
    // the vector grows. The lambda keeps a reference to the vector, which must therefore outlive
    // it.
    return [&keep] {
        Counts* counts = keep.emplace_back(std::make_unique<Counts>()).get();
        GameObject::Create("tick")->AddComponent<T>()->counts = counts;
        return counts;
    };
}

TEST_F(FrameWalkTest, EveryWayOfDeclaringTheCallbacksIsReached) {
    struct Case {
        const char* name;
        std::function<Counts*()> make;
        // Multiplies the expected totals: the copied case has an original and a clone, so two
        // frames give 2 * 2 = 4 updates.
        int objects = 1;  // ticking into the same counts
    };
    std::vector<std::unique_ptr<Counts>> keep;
    TestAssets assets;
    assets.Write("Prefab/tick.json", R"({"name": "tick", "components": [{"type": "FileTick"}]})");
    std::vector<Case> cases = {
        {"public", AddTick<PublicTick>(keep)},
        {"protected and private", AddTick<HiddenTick>(keep)},
        {"inherited", AddTick<InheritedTick>(keep)},
        {"overloaded", AddTick<OverloadTick>(keep)},
        {"from a file",
         [&] {
             FileTick::counts = {};
             Instantiate(Resources::Load("Prefab/tick"));
             return &FileTick::counts;
         }},
        {"copied",
         [&] {
             Counts* counts = AddTick<HiddenTick>(keep)();
             // The object just created is the last root. Its clone is expected to carry the same
             // counts pointer, which is how both tick into one total.
             Instantiate(world.ActiveScene().Roots().back().get());
             return counts;
         },
         2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Counts* counts = c.make();
        Frame();
        Frame();
        EXPECT_EQ(counts->updates, 2 * c.objects);
        EXPECT_EQ(counts->lates, 2 * c.objects);
    }
}

TEST_F(FrameWalkTest, ATurnOffAndOnWithinAFrameKeepsTheUpdate) {
    Counts before, after;
    GameObject::Create("plain")->AddComponent<PublicTick>()->counts = &before;
    auto* toggler = GameObject::Create("toggler")->AddComponent<Toggler>();
    auto* later = GameObject::Create("later")->AddComponent<PublicTick>();
    later->counts = &after;
    GameObject* target = GameObject::Create("target");  // after the toggler in the walk
    toggler->target = target->AddComponent<PublicTick>();
    static_cast<PublicTick*>(toggler->target)->counts = &before;
    GameObject::Create("self")->AddComponent<Toggler>();  // must not loop
    Frame();
    Frame();
    EXPECT_EQ(after.updates, 2);
    EXPECT_EQ(before.updates, 4);  // the plain one and the toggled one
    EXPECT_EQ(before.lates, 4);
}

TEST_F(FrameWalkTest, DestroyingRootsKeepsTheOrderOfTheRest) {
    std::vector<GameObject*> roots;
    for (const char* name : {"a", "twin", "b", "twin", "c", "d"}) roots.push_back(GameObject::Create(name));
    GameObject* d = roots[5];
    int seenIndex = -1;
    GameObject* seenTwin = nullptr;
    // Seen from inside the teardown, once "a" and "b" have gone.
    roots[4]->AddComponent<Farewell>()->onDestroy = [&] {
        seenIndex = d->transform().GetSiblingIndex();
        seenTwin = GameObject::Find("twin");
    };
    // Marks the first, third and fifth root. The values seen from the callback depend on the
    // teardown taking them in this order during the next frame.
    for (int i : {0, 2, 4}) Destroy(roots[static_cast<size_t>(i)]);
    Frame();
    EXPECT_EQ(seenIndex, 3);  // both twins and "c" itself still stand before "d"
    EXPECT_EQ(seenTwin, roots[1]);
    auto names = [&] {
        std::vector<std::string> out;
        for (auto& r : world.ActiveScene().Roots()) out.push_back(r->name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"twin", "twin", "d"}));
    EXPECT_EQ(d->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(GameObject::Find("twin"), roots[1]);
    // Moves the new root to the front, so the list order no longer matches the order of creation
    // when the first twin goes. The lookup by name must then pass to the second twin, roots[3].
    GameObject::Create("e")->transform().SetSiblingIndex(0);
    Destroy(roots[1]);
    Frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"e", "twin", "d"}));
    EXPECT_EQ(GameObject::Find("twin"), roots[3]);
}

TEST_F(FrameWalkTest, EndingOneOwnerLeavesTheRoutinesAndCallsOfOthers) {
    struct Case {
        const char* name;
        std::function<void(RoutineOwner&)> end;
    };
    std::vector<Case> cases = {{"destroyed", [](RoutineOwner& o) { Destroy(&o.gameObject()); }},
                               {"deactivated", [](RoutineOwner& o) { o.gameObject().SetActive(false); }},
                               {"stopped", [](RoutineOwner& o) {
                                    o.StopAllCoroutines();
                                    o.CancelInvoke();
                                }}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        int endedTicks = 0, keptTicks = 0;
        std::vector<Ref<RoutineOwner>> owners;
        for (int* ticks : {&endedTicks, &keptTicks}) {
            auto* o = GameObject::Create("owner")->AddComponent<RoutineOwner>();
            o->ticks = ticks;
            o->StartCoroutine(o->Tick());
            o->InvokeRepeating("Call", 0, kWalkFrame);
            owners.push_back(o);
        }
        Frame();
        c.end(*owners[0]);
        Frame();
        // Sampled after a full frame, so a tick that slips in while the end is being carried out
        // is tolerated; the later frames must add none.
        int ended = endedTicks;
        Frame();
        Frame();
        EXPECT_EQ(endedTicks, ended);
        // One tick when the routine starts and one in each of the four frames: 1 + 4 = 5.
        EXPECT_EQ(keptTicks, 5);
        EXPECT_TRUE(owners[1]->IsInvoking("Call"));
        // The repeat interval equals the frame length, so rounding may push a call into the
        // following frame; a lower bound allows for that.
        EXPECT_GE(owners[1]->calls, 3);
        // A reference tests false once its object is gone, so the owner destroyed in the first
        // case is not destroyed again. The others go before the next case starts.
        for (auto& o : owners)
            if (o) Destroy(&o->gameObject());
        Frame();
    }
}

}  // namespace
