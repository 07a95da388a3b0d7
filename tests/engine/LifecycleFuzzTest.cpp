// Random scripts of creating, copying, destroying, (de)activating, reparenting and
// enabling objects and components, starting routines and delayed calls, done by the
// test and from inside every callback, checked against the lifecycle's rules.
// ZAN_LIFECYCLE_SEEDS=N runs seeds 1..N (default 300); ZAN_LIFECYCLE_FIRST_SEED moves
// the start, to replay one failure.
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Kept in Fuzz::records and not in the probe, so it outlives the component: RunSeed still reads it
// after the world and its probes are gone.
struct Record {
    int awake = 0, start = 0, destroy = 0;
    bool enabled = false;  // OnEnable ran and OnDisable has not yet
    // Frame numbers of the last ticks. -1 lies below frame 0, so a first tick passes the strict
    // comparison in Tick.
    long long lastUpdate = -1, lastLate = -1;
};

// One run's state: the callbacks reach it through this pointer.
struct Fuzz {
    // The source of all the script's choices, so a seed replays its run. Adding, dropping or
    // reordering a draw changes what follows for existing seeds.
    std::mt19937 rng;
    // Indexed by FuzzProbe::id and only ever appended to. Growing it may move the elements, so a
    // Record& must not be used after MaybeAct, which can create probes.
    std::vector<Record> records;
    std::vector<Ref<GameObject>> objects;
    std::string violation;
    int budget = 400;  // random actions left; bounds what callbacks may spawn
    // Act calls now nested: an action fires callbacks, which may act in turn. MaybeAct stops at
    // three.
    int depth = 0;
    bool quiet = false;  // callbacks do nothing: the frame's outcome is predictable

    explicit Fuzz(unsigned seed) : rng(seed) {}
    // Gives 0 to n - 1. n must be above zero, so callers test for an empty list first.
    int Pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }
    // Keeps the first violation only, since later ones are often just its consequences.
    void Check(bool ok, const std::string& what) {
        if (!ok && violation.empty()) violation = what;
    }
    GameObject* AnyObject();
    class FuzzProbe* AnyProbe();
    void Act();
    void MaybeAct() {
        if (!quiet && depth < 3 && Chance(30)) Act();
    }
};

// Set by RunSeed before its World exists and cleared after the World is gone, because probes use
// it from their constructors through to OnDestroy.
Fuzz* fuzz = nullptr;

class FuzzProbe : public Component {
public:
    FuzzProbe() : id(NewId()) {}
    // A copy takes a fresh id and so a Record of its own. Sharing the original's would make the
    // copy's Awake look like a second one.
    FuzzProbe(const FuzzProbe& other) : Component(other), id(NewId()) {}

    int id;

    void Awake() override {
        Record& r = Mine("Awake");
        fuzz->Check(r.awake == 0 && r.destroy == 0, Say("Awake twice or after OnDestroy"));
        fuzz->Check(gameObject().activeInHierarchy(), Say("Awake on an inactive object"));
        // Counted before MaybeAct, here and in the other callbacks: a nested action may run
        // further callbacks of this same probe, which must find the record up to date.
        r.awake++;
        fuzz->MaybeAct();
    }
    void OnEnable() override {
        Record& r = Mine("OnEnable");
        fuzz->Check(r.awake == 1 && !r.enabled && r.destroy == 0, Say("OnEnable out of turn"));
        fuzz->Check(IsActiveAndEnabled(), Say("OnEnable while not active and enabled"));
        r.enabled = true;
        fuzz->MaybeAct();
    }
    void Start() override {
        Record& r = Mine("Start");
        fuzz->Check(r.awake == 1 && r.start == 0 && r.enabled && r.destroy == 0, Say("Start out of turn"));
        fuzz->Check(IsActiveAndEnabled() && !IsDestroying(), Say("Start while not taking part"));
        r.start++;
        fuzz->MaybeAct();
    }
    void Update() override { Tick("Update", &Record::lastUpdate); }
    void LateUpdate() override { Tick("LateUpdate", &Record::lastLate); }
    void OnDisable() override {
        Record& r = Mine("OnDisable");
        fuzz->Check(r.enabled && r.destroy == 0, Say("OnDisable without OnEnable"));
        r.enabled = false;
        fuzz->MaybeAct();
    }
    // Needs enabled to be false, so a probe that was enabled must have heard OnDisable first.
    void OnDestroy() override {
        Record& r = Mine("OnDestroy");
        fuzz->Check(r.awake == 1 && r.destroy == 0 && !r.enabled, Say("OnDestroy out of turn"));
        r.destroy++;
        fuzz->MaybeAct();
    }
    void Poke() {
        Mine("Poke");
        fuzz->Check(!IsDestroying(), Say("delayed call on a dying component"));
        fuzz->MaybeAct();
    }
    // Waits in turn for 0.02 s and for the next frame, starting with the timed wait. At 1/120 s a
    // frame, 0.02 s is 2.4 frames, so each kind of wait must resume in a later frame than the one
    // before.
    Routine Wander(int steps) {
        long long last = Time::frameCount;
        for (int i = 0; i < steps; ++i) {
            if (i % 2)
                co_await NextFrame();
            else
                co_await WaitForSeconds(0.02f);
            fuzz->Check(Time::frameCount > last, Say("routine resumed twice in a frame"));
            fuzz->Check(gameObject().activeInHierarchy() && !IsDestroying(),
                        Say("routine resumed on an inactive or dying object"));
            last = Time::frameCount;
            fuzz->MaybeAct();
        }
    }

private:
    static int NewId() {
        fuzz->records.emplace_back();
        return static_cast<int>(fuzz->records.size()) - 1;
    }
    // Checks that the probe and its object are alive, then finds its record. The reference holds
    // only until another probe is made.
    Record& Mine(const char* what) {
        fuzz->Check(IsAlive() && gameObject().IsAlive(), Say(std::string(what) + " on a dead component"));
        return fuzz->records[static_cast<size_t>(id)];
    }
    // A per-frame callback: started, taking part, once a frame.
    void Tick(const char* what, long long Record::*last) {
        // Shared by Update and LateUpdate; the member pointer picks which frame number to compare
        // and set, so the two are tracked apart.
        Record& r = Mine(what);
        std::string name(what);
        fuzz->Check(r.start == 1 && r.enabled && r.destroy == 0, Say(name + " out of turn"));
        fuzz->Check(IsActiveAndEnabled() && !IsDestroying(),
                    Say(name + " while not active and enabled, or dying"));
        fuzz->Check(r.*last < Time::frameCount, Say(name + " twice in one frame"));
        r.*last = Time::frameCount;
        fuzz->MaybeAct();
    }
    std::string Say(const std::string& what) const {
        return "probe " + std::to_string(id) + " on \"" + gameObject().name + "\": " + what;
    }
};

GameObject* Fuzz::AnyObject() {
    // Drops references to destroyed objects before picking. One marked by Destroy but not yet gone
    // can still be picked, which is a case worth trying.
    std::erase_if(objects, [](const Ref<GameObject>& o) { return !o; });
    return objects.empty() ? nullptr
                           : objects[static_cast<size_t>(Pick(static_cast<int>(objects.size())))].Get();
}

// Picks its own object, so in Act the probe p need not belong to o. Null when that object has no
// probe.
FuzzProbe* Fuzz::AnyProbe() {
    GameObject* o = AnyObject();
    if (!o) return nullptr;
    auto probes = o->GetComponents<FuzzProbe>();
    return probes.empty() ? nullptr : probes[static_cast<size_t>(Pick(static_cast<int>(probes.size())))];
}

void Fuzz::Act() {
    if (budget <= 0) return;
    --budget;
    ++depth;
    World& world = World::Current();
    GameObject* o = AnyObject();
    FuzzProbe* p = AnyProbe();
    // The number must match the count of cases. Creating and switching active have two labels, so
    // each comes up 2 times in 13, the others once.
    switch (Pick(13)) {
        case 0:
        case 1: {
            GameObject* made =
                GameObject::Create("o" + std::to_string(objects.size()), Chance(50) ? o : nullptr);
            // Listed before it gets components, so that actions nested in their Awake can already
            // pick it. Should one destroy it, the pointer still holds, as Destroy waits for the
            // end of a frame.
            objects.emplace_back(made);
            if (Chance(25)) made->SetActive(false);
            for (int i = Pick(3); i > 0; --i) made->AddComponent<FuzzProbe>();
            break;
        }
        case 2:
            if (o) o->AddComponent<FuzzProbe>();
            break;
        case 3:
            if (o) Destroy(o, Chance(30) ? 0.01f * static_cast<float>(Pick(4)) : 0.0f);
            break;
        case 4:
            if (p) Destroy(p, Chance(20) ? 0.02f : 0.0f);
            break;
        case 5:
        case 6:
            if (o) o->SetActive(!o->activeSelf());
            break;
        case 7:
            if (p) p->SetEnabled(!p->enabled());
            break;
        case 8: {
            // May be o itself or one of its descendants. Such a parent is refused with a logged
            // error, which the test captures.
            GameObject* to = AnyObject();
            if (o) o->transform().SetParent(Chance(25) || !to ? nullptr : &to->transform(), Chance(50));
            break;
        }
        case 9:
            if (p && p->gameObject().activeInHierarchy()) p->StartCoroutine(p->Wander(1 + Pick(6)));
            break;
        case 10:
            if (p) {
                if (Chance(70))
                    p->Invoke("Poke", 0.01f * static_cast<float>(Pick(3)));
                else
                    p->CancelInvoke();
            }
            break;
        case 11:
            if (o && Chance(30))
                world.DontDestroyOnLoad(o);
            else if (o)
                o->transform().SetSiblingIndex(Pick(4));
            break;
        case 12:
            // Copying takes children along and could multiply the tree, hence the cap. Only the
            // top copy is listed, so its children are not picked directly.
            if (o && objects.size() < 60)
                objects.emplace_back(world.Instantiate(*o, Chance(50) ? AnyObject() : nullptr));
            break;
    }
    --depth;
}

}  // namespace

ZAN_REGISTER_COMPONENT(FuzzProbe) {
    // Act passes this name to Invoke as a string, so the two spellings must agree.
    type.Method("Poke", &FuzzProbe::Poke);
}

namespace {

// An unset or empty variable gives the fallback; text that is not a number reads as 0.
int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The test's own state of every live probe that should get Update this frame.
std::vector<int> ExpectedToTick() {
    std::vector<int> out;
    for (Component* c : World::Current().LiveComponents()) {
        auto* p = dynamic_cast<FuzzProbe*>(c);
        if (!p) continue;
        const Record& r = fuzz->records[static_cast<size_t>(p->id)];
        // r.start is not asked for: a probe still waiting for Start gets it in the same step,
        // ahead of its first Update, and so is expected to tick too.
        if (r.awake == 1 && r.destroy == 0 && p->IsActiveAndEnabled() && !p->IsDestroying())
            out.push_back(p->id);
    }
    return out;
}

// Runs one script and returns its first violation, or an empty string. Actions come before the
// first frame, between frames and from callbacks; the records are checked once more after
// teardown.
std::string RunSeed(unsigned seed) {
    Fuzz state(seed);
    fuzz = &state;
    {
        // The inner scope destroys the world while fuzz still points at state, as teardown calls
        // OnDisable and OnDestroy.
        World world;
        for (int i = 0; i < 4; ++i) state.Act();
        for (int frame = 0; frame < 40 && state.violation.empty(); ++frame) {
            // Frames 2, 5, 8 and so on are quiet. With no callback acting, nothing can switch off
            // a probe between the forecast and its tick.
            state.quiet = frame % 3 == 2;
            if (state.quiet) {
                // Ids and not pointers, since a delayed Destroy may fall due in this step and take
                // the probe away.
                std::vector<int> expected = ExpectedToTick();
                world.Step(1.0f / 120.0f);
                for (int id : expected) {
                    const Record& r = state.records[static_cast<size_t>(id)];
                    state.Check(r.lastUpdate == Time::frameCount && r.lastLate == Time::frameCount,
                                "probe " + std::to_string(id) + " missed its Update or LateUpdate");
                }
            } else {
                for (int i = state.Pick(4); i > 0; --i) state.Act();
                world.Step(1.0f / 120.0f);
            }
        }
        // Lets teardown callbacks act as well, even when a violation ended the loop on a quiet
        // frame.
        state.quiet = false;
    }
    // The world is gone: everything that woke has heard of its end.
    for (size_t id = 0; id < state.records.size() && state.violation.empty(); ++id) {
        const Record& r = state.records[id];
        // Both counts are 0 for a probe that was never active, and 1 for one that woke.
        state.Check(r.awake == r.destroy && !r.enabled,
                    "probe " + std::to_string(id) + " woke without an end, or ended enabled");
    }
    fuzz = nullptr;
    return state.violation;
}

TEST(LifecycleFuzzTest, RandomScriptsKeepTheLifecycleRules) {
    LogCapture quiet;  // refused reparentings and the like log errors by design
    int first = EnvInt("ZAN_LIFECYCLE_FIRST_SEED", 1);
    int count = EnvInt("ZAN_LIFECYCLE_SEEDS", 300);
    // Runs first to first + count - 1: with the first seed 42 and a count of 1, seed 42 alone.
    for (int seed = first; seed < first + count; ++seed) {
        std::string violation = RunSeed(static_cast<unsigned>(seed));
        if (!violation.empty()) {
            FAIL() << "seed " << seed << ": " << violation;
        }
    }
}

}  // namespace
