// Lifecycle and memory edge cases: callbacks that destroy, reparent, deactivate or
// load while the engine is walking its objects.
#include "TestAssets.h"

#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Shared by all hooks and kept outside any World, so callbacks that run while a world is being
// destroyed can still be recorded and checked afterwards. It also outlives each test and has to be
// cleared before the next one counts.
std::vector<std::string> edgeJournal;

// Runs whatever the test hands it at each callback, and records the callback.
class Hook : public Component {
public:
    // Awake can run inside AddComponent, before the caller has the pointer, so its action must
    // come in through the constructor. The other actions can be assigned on the returned hook.
    explicit Hook(std::string name, std::function<void(Hook&)> awake = {})
        : id(std::move(name)), onAwake(std::move(awake)) {}
    std::string id;
    std::function<void(Hook&)> onAwake, onEnable, onDisable, onDestroy;
    // The entry is written before the action runs, here and in the other callbacks, so the journal
    // keeps it whatever the action does to the object.
    void Awake() override {
        edgeJournal.push_back(id + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        edgeJournal.push_back(id + ".OnEnable");
        if (onEnable) onEnable(*this);
    }
    void OnDisable() override {
        edgeJournal.push_back(id + ".OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        edgeJournal.push_back(id + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

class EdgeJumper : public Component {
public:
    static inline std::string jumpTo;
    void Awake() override {
        if (jumpTo.empty()) return;
        // Empties jumpTo before the load starts, so one request gives one jump: any further
        // EdgeJumper that wakes finds it empty and returns.
        std::string name = std::exchange(jumpTo, {});
        World::Current().LoadSceneNow(name);
    }
};

class EdgeProbe : public Component {};

class EdgeSeeker : public Component {
public:
    // Static because the scene loader creates the component, and the test has no pointer to the
    // instance that did the search.
    static inline EdgeProbe* found = nullptr;
    void Awake() override { found = FindObjectOfType<EdgeProbe>(); }
};

}  // namespace

// Scene JSON names its components by type, so the three used in scene files are registered. Hook
// is added directly from code and needs no entry.
ZAN_REGISTER_COMPONENT(EdgeJumper) {}
ZAN_REGISTER_COMPONENT(EdgeProbe) {}
ZAN_REGISTER_COMPONENT(EdgeSeeker) {}

namespace {

// Matches whole entries, so "c.OnDestroy" does not count "abc.OnDestroy".
int Count(const std::string& entry) {
    return static_cast<int>(std::count(edgeJournal.begin(), edgeJournal.end(), entry));
}

Hook* AddHook(GameObject* go, std::string id, std::function<void(Hook&)> awake = {}) {
    return go->AddComponent<Hook>(std::move(id), std::move(awake));
}

class EngineEdgeTest : public ::testing::Test {
protected:
    void SetUp() override { edgeJournal.clear(); }
    void Frame() { world.Step(1.0f / 120.0f); }
    World world;
};

TEST_F(EngineEdgeTest, OnDestroyMayDestroyPartsOfTheDyingTree) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    Hook* part = AddHook(child, "part");
    Hook* h = AddHook(parent, "p");
    // The child and its part already go down with the parent, so both requests are duplicates made
    // in the middle of the teardown. The part must still hear OnDestroy exactly once.
    h->onDestroy = [child, part](Hook&) {
        Destroy(child);
        Destroy(part);
    };
    Destroy(parent);
    Frame();  // the requests name objects freed with the parent: ASan catches a use
    Frame();
    EXPECT_EQ(Count("part.OnDestroy"), 1);
}

TEST_F(EngineEdgeTest, LeavingADyingTreeDuringItsTeardown) {
    struct Case {
        const char* who;  // whose OnDestroy takes the child out
        bool survives;    // out before it heard of its end: it lives on, untouched
    };
    // The parent hears OnDestroy before the child. Taken out by the parent, the child has logged
    // no OnDestroy and stays findable as a root; taken out by its own callback, it has logged one
    // and is gone after the frame.
    for (Case c : {Case{"parent", true}, Case{"child", false}}) {
        SCOPED_TRACE(c.who);
        edgeJournal.clear();
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("trail", parent);
        std::function<void(Hook&)> takeOut = [child](Hook&) { child->transform().SetParent(nullptr); };
        // The nullptr branch becomes an empty std::function, which Hook tests for and skips.
        AddHook(child, "c")->onDestroy = std::string(c.who) == "child" ? takeOut : nullptr;
        AddHook(parent, "p")->onDestroy = std::string(c.who) == "parent" ? takeOut : nullptr;
        // The Ref turns false once the object is gone, so it can be asked when the raw child
        // pointer may no longer be used.
        Ref<GameObject> kept(child);
        Destroy(parent);
        Frame();
        EXPECT_EQ(bool(kept), c.survives);
        EXPECT_EQ(Count("c.OnDestroy"), c.survives ? 0 : 1);
        if (!kept) continue;
        EXPECT_FALSE(child->IsDestroying());
        EXPECT_EQ(GameObject::Find("trail"), child);
        // The survivor must still be destroyable in the normal way, with its single OnDestroy
        // arriving only now.
        Destroy(child);
        Frame();
        EXPECT_FALSE(kept);
        EXPECT_EQ(Count("c.OnDestroy"), 1);
    }
}

TEST_F(EngineEdgeTest, NothingWakesOnAnObjectWhoseTeardownBegan) {
    // Whatever wakes or enables is owed an OnDestroy or OnDisable that would never come.
    std::vector<std::pair<const char*, std::function<void(Hook&)>>> cases = {
        {"adds a component", [](Hook& h) { AddHook(&h.gameObject(), "x"); }},
        {"enables itself again",
         [](Hook& h) {
             h.SetEnabled(false);
             h.SetEnabled(true);
         }},
    };
    for (auto& [name, onDestroy] : cases) {
        SCOPED_TRACE(name);
        edgeJournal.clear();
        GameObject* go = GameObject::Create("dying");
        AddHook(go, "h")->onDestroy = onDestroy;
        Destroy(go);
        Frame();
        // Compares pairs instead of fixed numbers, so a refused component passes with 0 and 0, and
        // one that did wake passes only if it was also torn down.
        for (const char* id : {"h", "x"}) {
            EXPECT_EQ(Count(std::string(id) + ".Awake"), Count(std::string(id) + ".OnDestroy")) << id;
            EXPECT_EQ(Count(std::string(id) + ".OnEnable"), Count(std::string(id) + ".OnDisable")) << id;
        }
    }
}

TEST_F(EngineEdgeTest, AwakeSeesTheWholeCopyActive) {
    GameObject* original = GameObject::Create("enemy");
    GameObject* body = GameObject::Create("body", original);
    AddHook(body, "body");
    bool sawChild = false;
    // The copy carries this same action with its reference to sawChild, so the copy's Awake writes
    // to the local variable checked below.
    AddHook(original, "root", [&](Hook& h) {
        for (Hook* other : h.gameObject().GetComponentsInChildren<Hook>())
            if (other->id == "body") sawChild = other->gameObject().activeInHierarchy();
    });
    sawChild = false;  // the original's own Awake has run: only the copy's counts
    Instantiate(original);
    EXPECT_TRUE(sawChild);
}

TEST_F(EngineEdgeTest, InstantiateAtAPoseSetsItBeforeAwake) {
    GameObject* original = GameObject::Create("bullet");
    Vec3 seen;
    float seenRotation = 0;
    // The original's Awake has already filled both values with its own pose. The copy must
    // overwrite them with (3, 4) and 90, which works only if its pose is set before it wakes.
    AddHook(original, "b", [&](Hook& h) {
        seen = h.transform().Position();
        seenRotation = h.transform().Rotation();
    });
    Instantiate(original, Vec3{3, 4}, 90);
    EXPECT_EQ(seen, Vec3(3, 4));
    EXPECT_FLOAT_EQ(seenRotation, 90);
}

TEST_F(EngineEdgeTest, AwakeThatHidesItsObjectDelaysOnEnable) {
    GameObject* panel = GameObject::Create("panel");
    // Hiding the object inside Awake must hold OnEnable back, not lose it: the count is 0 here and
    // exactly 1 after the object is shown.
    AddHook(panel, "p", [](Hook& h) { h.gameObject().SetActive(false); });
    EXPECT_EQ(Count("p.OnEnable"), 0);
    panel->SetActive(true);
    EXPECT_EQ(Count("p.OnEnable"), 1);
}

TEST_F(EngineEdgeTest, OnDisableThatShowsTheObjectAgainKeepsItsNeighboursEnabled) {
    GameObject* panel = GameObject::Create("panel");
    // Shows the panel again while SetActive(false) is still going through its components, so the
    // outer call must not go on to leave "second" disabled.
    AddHook(panel, "first")->onDisable = [](Hook& h) { h.gameObject().SetActive(true); };
    AddHook(panel, "second");
    panel->SetActive(false);
    ASSERT_TRUE(panel->activeInHierarchy());
    // An enabled component has one more OnEnable than OnDisable. Both 1 - 0 and 2 - 1 pass, so a
    // neighbour may be skipped or switched off and on again, but not left off.
    for (const char* id : {"first", "second"})
        EXPECT_EQ(Count(std::string(id) + ".OnEnable") - Count(std::string(id) + ".OnDisable"), 1) << id;
}

TEST_F(EngineEdgeTest, PrototypesNeverJoinTheWorld) {
    TestAssets assets;
    assets.Write("Prefab/box.json", R"({"name": "box"})");
    // The prototype is handed out as const; the cast lets the test try it as a parent.
    auto* proto = const_cast<GameObject*>(&LoadTemplatePrototype("Prefab/box"));
    GameObject* original = GameObject::Create("thing");
    AddHook(original, "t");
    LogCapture capture;
    GameObject* made = GameObject::Create("x", proto);
    GameObject* copy = Instantiate(original, proto);
    EXPECT_TRUE(proto->Children().empty());
    EXPECT_TRUE(capture.Contains("cannot go under \"box\""));
    // A refused parent does not stop the creation: both objects exist, as roots.
    EXPECT_EQ(made->Parent(), nullptr);
    EXPECT_EQ(copy->Parent(), nullptr);
    // The cache is freed before the world here: live parts inside it would be used after free.
}

TEST_F(EngineEdgeTest, LoadSceneNowFromAwakeDuringALoadWaitsForTheFrameEnd) {
    TestAssets assets;
    assets.Write("Scenes/A.json", R"({"name": "A", "objects": [
        {"name": "a1", "components": [{"type": "EdgeJumper"}]}, {"name": "a2", "components": [{"type": "EdgeJumper"}]}]})");
    assets.Write("Scenes/B.json", R"({"name": "B", "objects": [{"name": "b"}]})");
    EdgeJumper::jumpTo = "B";
    // The Awake of the first jumper asks for B while A is still loading. A must finish and become
    // the active scene, and the frame then brings in B.
    ASSERT_TRUE(world.LoadSceneNow("A"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_NE(GameObject::Find("b"), nullptr);
}

TEST_F(EngineEdgeTest, SceneAwakeFindsObjectsOfLaterRoots) {
    TestAssets assets;
    assets.Write("Scenes/S.json", R"({"name": "S", "objects": [
        {"name": "rule", "components": [{"type": "EdgeSeeker"}]}, {"name": "wheel", "components": [{"type": "EdgeProbe"}]}]})");
    // The seeker's root is listed before the probe's, so the search succeeds only if the objects
    // of all roots exist before the first Awake.
    ASSERT_TRUE(world.LoadSceneNow("S"));
    EXPECT_EQ(EdgeSeeker::found, GameObject::Find("wheel")->GetComponent<EdgeProbe>());
}

TEST_F(EngineEdgeTest, DestroyAskedForDuringAnUnloadIsKept) {
    TestAssets assets;
    assets.Write("Scenes/B.json", R"({"name": "B", "objects": []})");
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> kept(keeper);
    // The load itself spares the keeper, so only this request, made while the old scene is being
    // unloaded, can end it. It must not be lost with the unload.
    AddHook(GameObject::Create("levelThing"), "l")->onDestroy = [keeper](Hook&) { Destroy(keeper); };
    ASSERT_TRUE(world.LoadSceneNow("B"));
    Frame();
    EXPECT_FALSE(kept);
}

TEST(EngineTeardownTest, ObjectsMadeDuringTeardownAreTornDownToo) {
    // This test does not use the fixture, so it clears the journal itself.
    edgeJournal.clear();
    {
        World world;
        GameObject* keeper = GameObject::Create("keeper");
        DontDestroyOnLoad(keeper);
        // Creates a new object while the world is being destroyed at the end of the block. That
        // object wakes, so it is owed an OnDestroy before the world is gone.
        AddHook(keeper, "k")->onDestroy = [](Hook&) { AddHook(GameObject::Create("explosion"), "e"); };
    }
    EXPECT_EQ(Count("e.Awake"), 1);
    EXPECT_EQ(Count("e.OnDestroy"), 1);
}

}  // namespace
