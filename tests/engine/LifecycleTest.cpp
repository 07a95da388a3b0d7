/*
 * Steps a World by hand and compares what objects and components do with a fixed expectation.
 * Recorder appends its id and callback name to the global events list, which a test reads after
 * the calls that should have filled it, so the order of entries is itself checked. Awake and
 * OnEnable come at once from AddComponent or SetActive, while Start, Update, LateUpdate and the
 * carrying out of Destroy need a Frame() call. Tests clear events midway where only later
 * callbacks matter.
 */
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Outlives the fixture's world, whose teardown can still add OnDisable and OnDestroy entries after
// a test's body. SetUp clears it for that reason.
std::vector<std::string> events;

class Recorder : public Component {
public:
    Recorder() = default;
    explicit Recorder(std::string name) : id(std::move(name)) {}
    std::string id = "r";
    void Awake() override { events.push_back(id + ".Awake"); }
    void OnEnable() override { events.push_back(id + ".OnEnable"); }
    void Start() override { events.push_back(id + ".Start"); }
    void Update() override { events.push_back(id + ".Update"); }
    void LateUpdate() override { events.push_back(id + ".LateUpdate"); }
    void OnDisable() override { events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { events.push_back(id + ".OnDestroy"); }
};

// Counts before it throws, so updates tells how often the call was made though none returned
// normally.
class CountingThrower : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    void Frame() { world.Step(1.0f / 120.0f); }
    World world;
};

TEST_F(LifecycleTest, CallbacksRunInFrameOrder) {
    GameObject::Create("a")->AddComponent<Recorder>();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

// Awake comes once, at the first activation; switching off and on again gives only OnDisable and
// OnEnable.
TEST_F(LifecycleTest, InactiveObjectWaitsForActivationToAwake) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(events.empty());
    go->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    events.clear();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildren) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>("c");
    events.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays set. Only its activeInHierarchy follows the parent, so the
    // parent's return would bring it back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable"}));
    Frame();
    EXPECT_EQ(events.size(), 1u);  // no Start or Update while inactive
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameWithChildren) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    auto* r = child->AddComponent<Recorder>();
    // Taken before Destroy, since the raw pointers dangle once the frame has ended, while a Ref
    // then reads null.
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> recorderRef(r);
    Frame();
    events.clear();

    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still alive for the rest of the frame
    // Finds pass over a dying object at once, and its children with it, though the Ref above still
    // reads alive.
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    // From the Destroy call on, the object takes no further part in the frame.
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
    Ref<GameObject> go(GameObject::Create("later"));
    Destroy(go.Get(), 0.5f);
    // 59 frames make about 0.492 s, just short of the 0.5 s delay.
    for (int i = 0; i < 59; ++i) Frame();
    EXPECT_TRUE(go);
    // The next 200 frames add no scaled time. This is a static shared with other tests, so it must
    // be back at 1 before this one ends.
    Time::timeScale = 0;
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_TRUE(go);
    Time::timeScale = 1;
    // 60 steps of 1/120 s add up to about 0.5 and may round to either side of it, so a second
    // frame, at about 0.508 s, settles the matter.
    Frame();
    Frame();
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("a");
    Ref<Recorder> r(go->AddComponent<Recorder>());
    Destroy(r.Get());
    Frame();
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), go);
}

TEST_F(LifecycleTest, ComponentAddedDuringFrameStartsNextFrame) {
    class Spawner : public Component {
    public:
        void Update() override {
            if (!done) gameObject().AddComponent<Recorder>("late");
            // Without the flag another Recorder would be added in each frame, and its entries
            // would mix with the first one's.
            done = true;
        }
        bool done = false;
    };
    GameObject::Create("a")->AddComponent<Spawner>();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Frame();
    EXPECT_EQ(events[2], "late.Start");
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    GameObject* go = GameObject::Create("bad");
    auto* t = go->AddComponent<CountingThrower>();
    // Sits on the same object after the thrower, so its two updates show that the exception
    // stopped neither the object's other components nor the next frame.
    go->AddComponent<Recorder>();
    Frame();
    Frame();
    EXPECT_EQ(t->updates, 2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "r.Update"), 2);
}

TEST_F(LifecycleTest, FindByNamePathTagAndType) {
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("panel", root);
    GameObject* button = GameObject::Create("button", panel);
    button->tag = "BottleControl";
    button->AddComponent<Recorder>();

    EXPECT_EQ(GameObject::Find("button"), button);
    EXPECT_EQ(GameObject::Find("Canvas/panel/button"), button);
    // The path is relative to root and leaves out root's own name, unlike the full path given to
    // GameObject::Find.
    EXPECT_EQ(&root->transform().Find("panel/button")->gameObject(), button);
    EXPECT_EQ(root->transform().Find("panel/missing"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("BottleControl"), button);
    EXPECT_EQ(FindObjectOfType<Recorder>(), button->GetComponent<Recorder>());

    panel->SetActive(false);  // finds skip inactive objects; a child path still reaches them
    EXPECT_EQ(GameObject::Find("button"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("BottleControl"), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(&root->transform().Find("panel/button")->gameObject(), button);
}

TEST_F(LifecycleTest, WorldTransformsFollowTheParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().localPosition = {1, 2};
    parent->transform().localRotation = 90;
    parent->transform().localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("child", parent);
    child->transform().localPosition = {1, 0};

    // Scale, then rotation, then offset: (1, 0) doubled is (2, 0), turned by 90 degrees is (0, 2),
    // and moved by (1, 2) is (1, 4).
    Vec3 p = child->transform().Position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_NEAR(child->transform().Rotation(), 90, 1e-5);

    // Works backwards through the parent: the offset (-1, -2), turned back by 90 degrees, is (-2,
    // 1), and halved gives a local position of (-1, 0.5).
    child->transform().SetPosition({0, 0});
    Vec3 back = child->transform().Position();
    EXPECT_NEAR(back.x, 0, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);

    // Reparenting keeps the world pose unless asked not to.
    child->transform().SetParent(nullptr);
    // With no parent, local values equal world ones, so the parent's 90 degrees and scale of 2 now
    // show up in the child's own fields.
    EXPECT_NEAR(child->transform().localPosition.x, 0, 1e-5);
    EXPECT_NEAR(child->transform().localRotation, 90, 1e-5);
    EXPECT_NEAR(child->transform().localScale.x, 2, 1e-5);
}

// DontDestroyOnLoad does not shield an object from an explicit Destroy, and a Ref converted to the
// base type must read null just as the original does.
TEST_F(LifecycleTest, RefToADestroyedComponentOfAPersistentObjectReadsNull) {
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    Ref<Recorder> r(keeper->AddComponent<Recorder>());
    Ref<Component> asBase = r;
    EXPECT_TRUE(asBase);
    Destroy(keeper);
    Frame();
    EXPECT_FALSE(asBase);
}

}  // namespace
