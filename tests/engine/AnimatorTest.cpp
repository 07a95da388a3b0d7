/*
 * Steps animation controllers through chosen amounts of time and checks their states, the values
 * they pose and the order of hooks and events. The fixture writes one JSON controller and builds a
 * panel with a lid and a glow below it; a test then sets parameters, calls world.Step and reads
 * the result, since a parameter takes effect at the next step. AnimSpy receives events and the
 * colour and fill curves, ClearOnEnter reports state changes, and both append to one shared
 * journal whose order is compared. Later tests load faulty controllers and expect an error that
 * names the file and the place in it.
 */
#include "TestAssets.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/FillTarget.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by the whole file because state behaviours are made from the controller's JSON, so a test
// has no pointer to ask them directly. SetUp empties it.
std::vector<std::string> journal;

// Takes animation events and the colour and fill keys of a clip.
class AnimSpy : public Component, public ColorTarget, public FillTarget {
public:
    Color color;
    float fill = 1;
    // Makes the next event destroy the object whose animator is sending it.
    bool destroyOnPing = false;
    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    float GetFillAmount() const override { return fill; }
    void SetFillAmount(float f) override { fill = f; }
    void Ping(std::string what) {
        // Written before the destruction, so the journal shows the event that caused it.
        journal.push_back("ping " + what);
        if (destroyOnPing) Destroy(&gameObject());
    }
};

// Clears a bool whenever its state is entered, and notes entries and exits.
class ClearOnEnter : public StateBehaviour {
public:
    // Empty means that the hook just writes to the journal, as the one on the Open state does.
    std::string parameter;
    void OnStateEnter(Animator& a, const std::string& s) override {
        journal.push_back("enter " + s);
        // Changes a parameter from inside the state change, so the transitions out of the new
        // state must see the cleared value.
        if (!parameter.empty()) a.SetBool(parameter, false);
    }
    void OnStateExit(Animator&, const std::string& s) override { journal.push_back("exit " + s); }
};

}  // namespace

// Registers Ping under the name that the clips' events use for it.
ZAN_REGISTER_COMPONENT(AnimSpy) {
    type.Method("Ping", &AnimSpy::Ping);
}
// Declares the base type that a state's "behaviours" list asks for; AnimSpy has no such base and
// is refused there in the NotABehaviour case below. The field makes "parameter" a text key in the
// JSON, so a number in its place is an error.
ZAN_REGISTER_COMPONENT(ClearOnEnter) {
    type.Base<StateBehaviour>().Field("parameter", &ClearOnEnter::parameter);
}

namespace {

// Idle -> Open on the bool "open"; Open -> Shut after its clip (exit time 1);
// any state -> Hit on the trigger "hit"; Hit -> Idle when "power" > 2.
const char* kPanel = R"({
  "parameters": [
    {"name": "open", "type": "bool"},
    {"name": "hit", "type": "trigger"},
    {"name": "power", "type": "float", "default": 0}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "behaviours": [{"type": "ClearOnEnter", "parameter": "open"}]},
    {"name": "Open", "clip": "open", "behaviours": [{"type": "ClearOnEnter"}]},
    {"name": "Shut", "clip": "blink"},
    {"name": "Hit"}
  ],
  "transitions": [
    {"from": "Idle", "to": "Open", "conditions": [{"parameter": "open", "mode": "true"}]},
    {"from": "Open", "to": "Shut", "exitTime": 1},
    {"from": "*", "to": "Hit", "conditions": [{"parameter": "hit"}]},
    {"from": "Hit", "to": "Idle", "conditions": [{"parameter": "power", "mode": "greater", "value": 2}]}
  ],
  "clips": {
    "open": {"length": 1, "curves": [
      {"path": "lid", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [10, 20]}]},
      {"path": "lid", "property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 2, "ease": "Step"}]},
      {"path": "lid/glow", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]},
      {"property": "color", "keys": [{"time": 0, "value": "#000000"}, {"time": 1, "value": "#FFFFFF"}]},
      {"property": "fill", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1, "ease": "InQuad"}]}
    ], "events": [{"time": 0, "method": "Ping", "arg": "start"}, {"time": 0.5, "method": "Ping", "arg": "half"}]},
    "blink": {"length": 0.2, "loop": true, "curves": [
      {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.1, "value": 0}, {"time": 0.2, "value": 1}]}
    ], "events": [{"time": 0.1, "method": "Ping", "arg": "blink"}]}
  }
})";

// Controllers are cached, so the cache is emptied before the file is written and again at the end;
// otherwise a test could get a controller loaded by an earlier one.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        AnimatorController::ClearCache();
        assets.Write("Anim/panel.anim.json", kPanel);
    }
    void TearDown() override { AnimatorController::ClearCache(); }

    // A panel with a lid and a glow under it, animated by `controller`.
    Animator* Panel(const std::string& controller = "Anim/panel.anim.json",
                    AnimatorUpdateMode mode = AnimatorUpdateMode::Normal) {
        GameObject* go = GameObject::Create("panel");
        // Calling Panel again overwrites spy, lid and glow, so a test with two panels must keep
        // its own pointer to the first one's parts.
        spy = go->AddComponent<AnimSpy>();
        // The names matter: the clip finds its targets by the paths "lid" and "lid/glow", counted
        // from the object that holds the animator.
        lid = GameObject::Create("lid", go);
        glow = GameObject::Create("glow", lid);
        auto* a = go->AddComponent<Animator>();
        a->controllerPath.path = controller;
        a->updateMode = mode;
        // Added by code, it woke with no controller: enabling it again reads it.
        a->SetEnabled(false);
        a->SetEnabled(true);
        return a;
    }

    // Declared before the world, so it is destroyed after it and the files outlast the objects
    // made from them.
    TestAssets assets;
    World world;
    AnimSpy* spy = nullptr;
    GameObject* lid = nullptr;
    GameObject* glow = nullptr;
};

TEST_F(AnimatorTest, TransitionsFollowBoolsTriggersFloatsAndExitTime) {
    Animator* a = Panel();
    world.Step(0.1f);
    EXPECT_EQ(a->CurrentState(), "Idle");

    a->SetBool("open", true);
    world.Step(0.1f);
    EXPECT_EQ(a->CurrentState(), "Open");

    // Not before the clip's end; then on at once.
    world.Step(0.3f);
    // Three steps of 0.3 s bring the clip to 0.9 s of its 1 s, short of exit time 1; the 0.15 s
    // step further down takes it to 1.05 s and over the end.
    world.Step(0.3f);
    world.Step(0.3f);
    EXPECT_EQ(a->CurrentState(), "Open");
    world.Step(0.15f);
    EXPECT_EQ(a->CurrentState(), "Shut");

    // A trigger is spent by the transition that used it: no second entry.
    a->SetTrigger("hit");
    world.Step(0.1f);
    EXPECT_EQ(a->CurrentState(), "Hit");
    world.Step(0.1f);
    // Hit has one way out, which needs "power" above 2, and the value is still its default of 0.
    EXPECT_EQ(a->CurrentState(), "Hit");

    // "greater" is strict: 2 is not above 2 and the state holds, while 3 lets it go.
    a->SetFloat("power", 2);
    world.Step(0.1f);
    EXPECT_EQ(a->CurrentState(), "Hit");
    a->SetFloat("power", 3);
    world.Step(0.1f);
    EXPECT_EQ(a->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ClipPosesChildrenByPathWithItsCurves) {
    Animator* a = Panel();
    world.Step(0.01f);
    a->SetBool("open", true);
    world.Step(0.01f);  // enters Open at time 0
    ASSERT_EQ(a->CurrentState(), "Open");
    // The key at time 0 applies on the step that enters the state, so the glow is switched off
    // before any clip time has passed.
    EXPECT_FALSE(glow->activeSelf());

    world.Step(0.25f);
    // A quarter of the way through the 1 s clip, x is 10 * 0.25 = 2.5 and y is 20 * 0.25 = 5. The
    // colour goes from black to white at the same even rate, and the in-quad fill is 0.25 * 0.25 =
    // 0.0625.
    EXPECT_NEAR(lid->transform().localPosition.x, 2.5f, 1e-4f);
    EXPECT_NEAR(lid->transform().localPosition.y, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(lid->transform().localScale.x, 1.0f);  // held by the step key
    EXPECT_NEAR(spy->color.r, 0.25f, 1e-4f);
    EXPECT_NEAR(spy->fill, 0.0625f, 1e-4f);  // in-quad
    EXPECT_FALSE(glow->activeSelf());

    // Reaches 0.5 s exactly, the time of the key that switches the glow on, so a key counts as
    // soon as its time is reached.
    world.Step(0.25f);
    EXPECT_TRUE(glow->activeSelf());
    world.Step(0.3f);
    // The four steps add up to 1 s. The end values must be in place even if the animator has
    // already gone on to Shut, whose clip has nothing but an alpha curve and leaves lid and fill
    // as they were.
    world.Step(0.2f);
    EXPECT_FLOAT_EQ(lid->transform().localScale.x, 2.0f);
    EXPECT_NEAR(lid->transform().localPosition.x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(spy->fill, 1.0f);
}

TEST_F(AnimatorTest, EventsFireOnceAsTimePassesThemAndOnEveryLoop) {
    Animator* a = Panel();
    world.Step(0.01f);
    a->SetBool("open", true);
    world.Step(0.01f);
    // Exit comes before entry, and the event at time 0 fires in the same step, after the entry
    // hook.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Open", "ping start"}));
    journal.clear();
    // Ten steps of 0.06 s reach 0.6 s: past the event at 0.5 s, which must fire once although no
    // step lands on it, and short of the clip's end.
    for (int i = 0; i < 10; ++i) world.Step(0.06f);
    EXPECT_EQ(journal, (std::vector<std::string>{"ping half"}));
    journal.clear();

    // Into the looping blink: 0.2 s a loop, its event half-way.
    while (a->CurrentState() != "Shut") world.Step(0.06f);
    journal.clear();
    // The blink event is due at 0.1 s and, one loop later, at 0.3 s, with the next at 0.5 s. A
    // jump of 0.3 s from the start of the clip must send both, not just the last one.
    world.Step(0.3f);  // one long frame passes two loops' events
    EXPECT_EQ(journal, (std::vector<std::string>{"ping blink", "ping blink"}));
}

TEST_F(AnimatorTest, AnEventThatDestroysTheObjectEndsTheStep) {
    Animator* a = Panel();
    spy->destroyOnPing = true;
    world.Step(0.01f);
    a->SetBool("open", true);
    // Enters Open, whose event at time 0 destroys the panel in the middle of the animator's own
    // step. The pointer "a" must not be used from here on.
    world.Step(0.01f);
    world.Step(0.1f);
    // Not even "exit Open" appears, though that state has a behaviour that would note it:
    // destruction is not a state change.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Open", "ping start"}));
    EXPECT_FALSE(GameObject::Find("panel"));
}

TEST_F(AnimatorTest, EnterHooksRunOnEntryOnlyAndMayClearParameters) {
    Animator* a = Panel();
    world.Step(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle"}));
    // Idle's hook has already run for this entry. If it ran again while the state lasts, it could
    // clear "open" before the transition to Open reads it.
    a->SetBool("open", true);
    world.Step(0.01f);
    // Back to Idle through Hit: Idle's hook clears "open", so it stays in Idle.
    a->SetTrigger("hit");
    world.Step(0.01f);
    // Set while in Hit, so the bool is still true when the transition enters Idle. Without the
    // hook, Idle would lead straight on to Open.
    a->SetBool("open", true);
    a->SetFloat("power", 5);
    world.Step(0.01f);
    EXPECT_EQ(a->CurrentState(), "Idle");
    EXPECT_FALSE(a->GetBool("open"));
    // A second step gives the transition from Idle another chance to fire, which it would take if
    // the bool had been cleared too late.
    world.Step(0.01f);
    EXPECT_EQ(a->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, TimeScaleZeroStopsScaledAnimatorsOnly) {
    Animator* scaled = Panel();
    // Kept here because the next call to Panel points lid at the second panel's child.
    GameObject* scaledLid = lid;
    Animator* unscaled = Panel("Anim/panel.anim.json", AnimatorUpdateMode::UnscaledTime);
    world.Step(0.01f);
    scaled->SetBool("open", true);
    unscaled->SetBool("open", true);
    world.Step(0.01f);
    // Set after both animators have entered Open at time 0, since a scaled one could not be
    // expected to move on afterwards.
    Time::timeScale = 0;
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    EXPECT_FLOAT_EQ(scaledLid->transform().localPosition.x, 0.0f);
    // Five steps of 0.1 s are half the clip, so the unscaled lid is at 10 * 0.5 = 5. Six more make
    // 1.1 s, past the exit time, and take that animator to Shut while the scaled one stays in
    // Open.
    EXPECT_NEAR(lid->transform().localPosition.x, 5.0f, 1e-3f);
    for (int i = 0; i < 6; ++i) world.Step(0.1f);
    EXPECT_EQ(scaled->CurrentState(), "Open");
    EXPECT_EQ(unscaled->CurrentState(), "Shut");
    // The time scale is global and would stop the animators of later tests. The checks above do
    // not end the test when they fail, so this line is still reached.
    Time::timeScale = 1;
}

TEST_F(AnimatorTest, MissingTargetsAndParametersAreLoggedOnceAtRunTime) {
    LogCapture log;
    Animator* a = Panel();
    // The glow is a child of the lid, so this takes away the targets of both paths in the clip.
    Destroy(lid);
    world.Step(0.01f);
    a->SetBool("open", true);
    a->SetBool("nope", true);
    a->SetBool("nope", true);
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    // Once per curve that misses its object, once for the parameter.
    EXPECT_EQ(log.Count(LogLevel::Error), 4) << log.Text();
    EXPECT_TRUE(log.Contains(
        "Anim/panel.anim.json: /clips/open/curves/0: Animator on \"panel\" has no child \"lid\""))
        << log.Text();
    EXPECT_TRUE(log.Contains("no bool parameter \"nope\"")) << log.Text();
}

// The name becomes part of the test's name, so it has to be letters, digits or underscores. The
// message is a piece that the error text must contain.
struct BadFile {
    const char* name;
    const char* json;
    const char* message;
};

class BadControllers : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadControllers, NameTheFileAndThePlace) {
    TestAssets assets;
    AnimatorController::ClearCache();
    assets.Write("Anim/bad.anim.json", GetParam().json);
    try {
        AnimatorController::Load("Anim/bad.anim.json");
        // Reached if the load returns without an error. FAIL leaves the function at once and skips
        // the clean-up at the end, which is why the cache is also cleared before loading.
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    AnimatorController::ClearCache();
}

// The places in the messages are JSON paths with indexes from 0, so /transitions/0/to is the
// target of the first transition. The first case also expects the file name in front; the others
// begin at the path.
INSTANTIATE_TEST_SUITE_P(
    Animator, BadControllers,
    ::testing::Values(
        BadFile{"TransitionToNoState",
                R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
                "Anim/bad.anim.json: /transitions/0/to: a transition to no state: \"B\""},
        BadFile{"UnknownParameter",
                R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A",
                   "conditions": [{"parameter": "x", "mode": "true"}]}]})",
                "/transitions/0/conditions/0/parameter: no parameter \"x\""},
        BadFile{"NeverFires", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
                "/transitions/0: a transition needs conditions or an exit time"},
        BadFile{"UnknownProperty",
                R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"curves": [
                   {"property": "wobble", "keys": [{"time": 0, "value": 1}]}]}}})",
                "/clips/c/curves/0/property: unknown property \"wobble\""},
        BadFile{"KeyOutsideClip",
                R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"length": 1, "curves": [
                   {"property": "rotation", "keys": [{"time": 2, "value": 1}]}]}}})",
                "/clips/c/curves/0/keys/0/time: key time 2 is outside the clip"},
        BadFile{"EventNobodyTakes",
                R"({"states": [{"name": "A", "clip": "c"}], "clips": {"c": {"events": [
                   {"time": 0, "method": "NoSuchMethodAnywhere"}]}}})",
                "/clips/c/events/0/method: no component type has a method \"NoSuchMethodAnywhere\""},
        BadFile{"NotABehaviour", R"({"states": [{"name": "A", "behaviours": [{"type": "AnimSpy"}]}]})",
                "/states/0/behaviours/0/type: \"AnimSpy\" is not a state behaviour"},
        BadFile{"BadBehaviourField",
                R"({"states": [{"name": "A", "behaviours": [{"type": "ClearOnEnter", "parameter": 3}]}]})",
                "/states/0/behaviours/0/parameter: expected a text"},
        BadFile{"NoStates", R"({"states": []})", "/states: a controller needs at least one state"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorLoad, ABrokenControllerIsALoadErrorOfTheTemplateNamingIt) {
    TestAssets assets;
    AnimatorController::ClearCache();
    // Valid JSON with a valid state: the one mistake is a default state that the list does not
    // have.
    assets.Write("Anim/bad.anim.json", R"({"states": [{"name": "A"}], "defaultState": "Z"})");
    assets.Write(
        "Prefab/hud.json",
        R"({"name": "hud", "components": [{"type": "Animator", "controller": "Anim/bad.anim.json"}]})");
    LogCapture log;
    World world;
    // Loading a template answers an error with null and a log entry, where loading the controller
    // directly throws a DataError.
    EXPECT_EQ(Resources::Load("Prefab/hud"), nullptr);
    // The two places are chained: first the template's file and the component's field, then the
    // controller's file and the key at fault, so the reader can follow the reference.
    EXPECT_TRUE(
        log.Contains("Prefab/hud.json: /components/0/controller: Anim/bad.anim.json: /defaultState: no "
                     "state \"Z\""))
        << log.Text();
    AnimatorController::ClearCache();
}

}  // namespace
