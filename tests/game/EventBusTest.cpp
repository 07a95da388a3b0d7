/*
 * Pins down how game events are delivered: which listeners run, in what order, and what happens
 * when the list changes, a listener throws or its owner dies. Probe objects write each call into a
 * shared log, so most tests compare that log with the expected sequence. The tests climb from
 * single events and listeners to EventDispatcher, then to the GameEvents front with its bus per
 * World, and last to the dispatcher as a component. Throughout, a listener is matched by its owner
 * and method, and a dead owner is skipped, not called.
 */
#include "engine/TestAssets.h"
#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "game/state/EventDispatcher.h"
#include "game/state/EventDispatcherComponent.h"
#include "game/state/GameEvents.h"
#include "game/state/SceneSingleton.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zantrope {
namespace {

using namespace Events;

// Records its calls in a shared log; `onCall` lets a case act from inside a dispatch.
class Probe : public engine::Object {
public:
    Probe(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
    void OnEvent(const Event& e) {
        // Logged before onCall runs, so a call that goes on to throw or to raise another event has
        // already left its entry, and nested calls appear in the order they began.
        log.push_back(name + ":" + std::string(e.Type));
        if (onCall) onCall();
    }
    void OnOther(const Event& e) { log.push_back(name + " other:" + std::string(e.Type)); }
    void OnHit(const HitTargetEvent& e) { log.push_back(name + " hit " + std::to_string(e.score)); }

    // Builds a new listener at each call. Removal still works, because listeners are compared by
    // object and method, not by instance.
    EventListener Listener() { return EventListener(this, &Probe::OnEvent); }

    std::string name;
    // A reference, so the log must outlive every Probe that writes to it.
    std::vector<std::string>& log;
    std::function<void()> onCall;
};

TEST(EventTest, EachTypeKeyIsItsClassName) {
    struct Case {
        std::string className;
        std::string_view TYPE;
        std::string_view constructed;  // a view of the class constant
    };
    // The events here are temporaries that are gone before the loop runs. The views stay valid
    // because Type refers to the class constant, not to storage inside the event.
    const Case cases[] = {
        {"BoomEvent", BoomEvent::TYPE, BoomEvent().Type},
        {"BottleBreakEvent", BottleBreakEvent::TYPE, BottleBreakEvent(2, true).Type},
        {"GameOverEvent", GameOverEvent::TYPE, GameOverEvent().Type},
        {"GameStartEvent", GameStartEvent::TYPE, GameStartEvent().Type},
        {"GameStopEvent", GameStopEvent::TYPE, GameStopEvent().Type},
        {"GunShootEvent", GunShootEvent::TYPE, GunShootEvent().Type},
        {"HitTargetEvent", HitTargetEvent::TYPE, HitTargetEvent(1, 3).Type},
        {"LifeEvent", LifeEvent::TYPE, LifeEvent(1, 1, 0, 0, {}).Type},
        {"MissEvent", MissEvent::TYPE, MissEvent().Type},
        {"PropEvent", PropEvent::TYPE, PropEvent(PropEvent::SLOW).Type},
        {"ShotEvent", ShotEvent::TYPE, ShotEvent().Type},
        {"ShowGiftEvent", ShowGiftEvent::TYPE, ShowGiftEvent().Type},
        {"UpdateUIScoreEvent", UpdateUIScoreEvent::TYPE, UpdateUIScoreEvent().Type},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.TYPE, c.className);
        EXPECT_EQ(c.constructed, c.className);
    }
    // The name derived from the C++ type must equal the hand-written key, with no namespace in
    // front.
    EXPECT_EQ(detail::ReadableTypeName(typeid(BottleBreakEvent)), BottleBreakEvent::TYPE);
    EXPECT_EQ(detail::ReadableTypeName(typeid(UpdateUIScoreEvent)), UpdateUIScoreEvent::TYPE);
}

TEST(EventTest, ConstructorsSetTheirFieldsAndLeaveTheRest) {
    // The argument types pick the constructor: (int, bool) sets type and isHit, while (bool, int)
    // sets SpeccialNum and leaves type at 0. Swapping the arguments compiles but fills another
    // field.
    BottleBreakEvent kind(3, true);
    EXPECT_EQ(kind.type, 3);
    EXPECT_TRUE(kind.isHit);
    EXPECT_EQ(kind.SpeccialNum, 0);
    BottleBreakEvent bonus(true, 40);
    EXPECT_EQ(bonus.SpeccialNum, 40);
    EXPECT_EQ(bonus.type, 0);
    EXPECT_FALSE(BottleBreakEvent(false).isHit);
    EXPECT_FALSE(bonus.isBottleBreak);

    // The string form replaces the key itself, so this event would be dispatched under
    // "SomethingElse" although its class is HitTargetEvent.
    HitTargetEvent renamed("SomethingElse");
    EXPECT_EQ(renamed.Type, "SomethingElse");
    EXPECT_EQ(renamed.score, 0);
    HitTargetEvent crack(2, 5);
    EXPECT_EQ(crack.score, 2);
    EXPECT_EQ(crack.type, 5);

    LifeEvent life(10, 7, 3, 2, {1, 2, 3});
    EXPECT_EQ(life.havelife, 7);
    EXPECT_EQ(life.position.z, 3);
    EXPECT_EQ(PropEvent(PropEvent::SLOW).type, 1);
    EXPECT_EQ(PropEvent().type, PropEvent::FAST);
}

TEST(EventListenerTest, EqualWhenSameObjectAndSameMethod) {
    std::vector<std::string> log;
    Probe a("a", log), b("b", log);
    EXPECT_EQ(EventListener(&a, &Probe::OnEvent), EventListener(&a, &Probe::OnEvent));
    EXPECT_FALSE(EventListener(&a, &Probe::OnEvent) == EventListener(&b, &Probe::OnEvent));
    EXPECT_FALSE(EventListener(&a, &Probe::OnEvent) == EventListener(&a, &Probe::OnOther));
    // OnHit takes a different event class from OnEvent, so the two method pointers have different
    // types; comparing them must give unequal, not an error.
    EXPECT_FALSE(EventListener(&a, &Probe::OnEvent) == EventListener(&a, &Probe::OnHit));
}

TEST(EventListenerTest, ATypedListenerRefusesAnotherEventClass) {
    std::vector<std::string> log;
    Probe a("a", log);
    EventListener hit(&a, &Probe::OnHit);
    hit(HitTargetEvent(2));
    EXPECT_EQ(log, std::vector<std::string>{"a hit 2"});
    // The key matches but the object is a plain Event. The listener checks the class, not the key,
    // because OnHit would otherwise read a score that isn't there.
    EXPECT_THROW(hit(Event("HitTargetEvent")), std::logic_error);
}

// A subscription names its event class once; a method of another event class does not compile.
template <typename E, auto Method>
concept SubscribesTo = requires(Probe* p) { GameEvents::Subscribe<E>(p, Method); };
static_assert(SubscribesTo<HitTargetEvent, &Probe::OnHit>);
// A method that takes the base Event may serve any event class, since each one converts to it.
static_assert(SubscribesTo<MissEvent, &Probe::OnEvent>);
static_assert(!SubscribesTo<MissEvent, &Probe::OnHit>);
// The reverse is refused: a plain Event need not be a HitTargetEvent. These checks run at compile
// time, so a loosened constraint stops the build.
static_assert(!SubscribesTo<Event, &Probe::OnHit>);

TEST(GameEventsTest, ATypedSubscriptionListensUnderItsClassKeyUntilUnsubscribed) {
    std::vector<std::string> log;
    Probe a("a", log);
    // The leading flag chooses the direction: true subscribes, and the same call with false
    // further down unsubscribes.
    GameEvents::Subscribe<HitTargetEvent>(true, &a, &Probe::OnHit);
    GameEvents::Subscribe<MissEvent>(&a, &Probe::OnEvent);
    GameEvents::DispatchEvent(HitTargetEvent(1));
    GameEvents::DispatchEvent(MissEvent());
    GameEvents::Subscribe<HitTargetEvent>(false, &a, &Probe::OnHit);
    GameEvents::Unsubscribe<MissEvent>(&a, &Probe::OnEvent);
    GameEvents::DispatchEvent(HitTargetEvent(2));
    GameEvents::DispatchEvent(MissEvent());
    EXPECT_EQ(log, (std::vector<std::string>{"a hit 1", "a:MissEvent"}));
}

class EventDispatcherTest : public ::testing::Test {
protected:
    // Declared first because the probes keep a reference to it and must be destroyed before it.
    std::vector<std::string> log;
    Probe a{"a", log}, b{"b", log}, c{"c", log};
    EventDispatcher bus;
};

TEST_F(EventDispatcherTest, EveryOperationLeavesAnEntryForItsType) {
    bus.DispatchEvent(MissEvent());
    // Even a removal for a type nobody has used creates an empty entry, and so does the dispatch
    // above. Code that reads TypeToListeners can't take a key as a sign that someone listens.
    bus.RemoveListener("Nobody", a.Listener());
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(bus.TypeToListeners().count("MissEvent"), 1u);
    EXPECT_TRUE(bus.TypeToListeners().at("MissEvent").empty());
    EXPECT_EQ(bus.TypeToListeners().count("Nobody"), 1u);
}

TEST_F(EventDispatcherTest, CallsInOrderOnlyTheListenersOfTheEventsType) {
    bus.AddListener(MissEvent::TYPE, a.Listener());
    bus.AddListener(BoomEvent::TYPE, b.Listener());
    bus.AddListener(MissEvent::TYPE, c.Listener());
    bus.DispatchEvent(MissEvent());
    EXPECT_EQ(log, (std::vector<std::string>{"a:MissEvent", "c:MissEvent"}));
}

TEST_F(EventDispatcherTest, DuplicatesAreCalledTwiceAndRemovedOneAtATime) {
    bus.AddListener(MissEvent::TYPE, a.Listener());
    bus.AddListener(MissEvent::TYPE, b.Listener());
    bus.AddListener(MissEvent::TYPE, a.Listener());
    bus.DispatchEvent(MissEvent());
    EXPECT_EQ(log, (std::vector<std::string>{"a:MissEvent", "b:MissEvent", "a:MissEvent"}));

    // The first match goes: b now comes first.
    log.clear();
    // Takes out one registration per call, starting from the front, so a's second one stays behind
    // b.
    bus.RemoveListener(MissEvent::TYPE, a.Listener());
    bus.DispatchEvent(MissEvent());
    EXPECT_EQ(log, (std::vector<std::string>{"b:MissEvent", "a:MissEvent"}));

    // Removing what was never added, or under another type, changes nothing.
    log.clear();
    bus.RemoveListener(MissEvent::TYPE, c.Listener());
    bus.RemoveListener(BoomEvent::TYPE, b.Listener());
    // Same object as a registered listener but another method, so it is no match and b stays.
    bus.RemoveListener(MissEvent::TYPE, EventListener(&b, &Probe::OnOther));
    bus.DispatchEvent(MissEvent());
    EXPECT_EQ(log, (std::vector<std::string>{"b:MissEvent", "a:MissEvent"}));
}

TEST_F(EventDispatcherTest, ChangesDuringADispatchCountFromTheNextOne) {
    // a removes itself and b; c is added. That dispatch still calls a and b, not c.
    a.onCall = [&] {
        // All three changes happen while the bus is in the middle of delivering, so the running
        // dispatch has to work from the list as it stood at its start.
        bus.RemoveListener(MissEvent::TYPE, a.Listener());
        bus.RemoveListener(MissEvent::TYPE, b.Listener());
        bus.AddListener(MissEvent::TYPE, c.Listener());
    };
    bus.AddListener(MissEvent::TYPE, a.Listener());
    bus.AddListener(MissEvent::TYPE, b.Listener());
    bus.DispatchEvent(MissEvent());
    EXPECT_EQ(log, (std::vector<std::string>{"a:MissEvent", "b:MissEvent"}));

    log.clear();
    bus.DispatchEvent(MissEvent());
    // By now a and b are gone and c is registered once. Since a is not called, its onCall does not
    // run again and adds no second c.
    EXPECT_EQ(log, std::vector<std::string>{"c:MissEvent"});
}

TEST_F(EventDispatcherTest, AListenerMayRaiseAnotherEventThatRunsToTheEndFirst) {
    a.onCall = [&] {
        // a has just written its own entry, so the size is 1 on the first call only. The guard
        // keeps the extra event to a single one.
        if (log.size() == 1) bus.DispatchEvent(BoomEvent());
    };
    bus.AddListener(MissEvent::TYPE, a.Listener());
    bus.AddListener(MissEvent::TYPE, b.Listener());
    bus.AddListener(BoomEvent::TYPE, c.Listener());
    bus.DispatchEvent(MissEvent());
    // c comes before b: DispatchEvent is a plain nested call that finishes before the outer
    // delivery moves on.
    EXPECT_EQ(log, (std::vector<std::string>{"a:MissEvent", "c:BoomEvent", "b:MissEvent"}));
}

TEST_F(EventDispatcherTest, AThrowingListenerEndsTheDispatchAndReachesTheRaiser) {
    b.onCall = [] { throw std::runtime_error("listener failed"); };
    bus.AddListener(MissEvent::TYPE, a.Listener());
    bus.AddListener(MissEvent::TYPE, b.Listener());
    bus.AddListener(MissEvent::TYPE, c.Listener());
    // The exception passes through DispatchEvent unchanged, and c, which comes after b, is not
    // reached.
    EXPECT_THROW(bus.DispatchEvent(MissEvent()), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a:MissEvent", "b:MissEvent"}));

    // The registrations stay as they were.
    log.clear();
    b.onCall = nullptr;
    bus.DispatchEvent(MissEvent());
    // All three are called again, so the throw neither dropped a registration nor left the bus
    // stuck.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(EventDispatcherTest, AListenerWhoseOwnerDiedIsSkipped) {
    auto doomed = std::make_unique<Probe>("doomed", log);
    bus.AddListener(MissEvent::TYPE, a.Listener());
    bus.AddListener(MissEvent::TYPE, doomed->Listener());
    bus.AddListener(MissEvent::TYPE, b.Listener());
    // Dies without removing its listener, which is the case under test.
    doomed.reset();
    bus.DispatchEvent(MissEvent());
    EXPECT_EQ(log, (std::vector<std::string>{"a:MissEvent", "b:MissEvent"}));
    // The dispatch also cleared out the dead registration: three were added and two remain.
    EXPECT_EQ(bus.TypeToListeners().at("MissEvent").size(), 2u);

    // Killed by an earlier listener of the same dispatch: not called either.
    log.clear();
    auto victim = std::make_unique<Probe>("victim", log);
    bus.AddListener(MissEvent::TYPE, victim->Listener());
    // a is first in the list and victim last, so victim is alive when the dispatch starts and dead
    // when its turn comes. Checking for life once at the start would not be enough.
    a.onCall = [&] { victim.reset(); };
    bus.DispatchEvent(MissEvent());
    EXPECT_EQ(log, (std::vector<std::string>{"a:MissEvent", "b:MissEvent"}));
}

TEST_F(EventDispatcherTest, ANewObjectAtADeadOnesAddressIsNotTheSameListener) {
    // Listener identity is the owner's life, not its address.
    auto first = std::make_unique<Probe>("first", log);
    EventListener stale = first->Listener();
    // Freed before second is created, so that the allocator may reuse the address. The
    // expectations hold whether or not it does.
    first.reset();
    auto second = std::make_unique<Probe>("second", log);
    EXPECT_FALSE(stale == second->Listener());
    bus.AddListener(MissEvent::TYPE, second->Listener());
    // Must leave second's registration alone, even if both objects have lived at the same address.
    bus.RemoveListener(MissEvent::TYPE, stale);
    bus.DispatchEvent(MissEvent());
    EXPECT_EQ(log, std::vector<std::string>{"second:MissEvent"});
}

// A scene component that subscribes for its life, as rules and HUDs do.
class Subscriber : public engine::Component {
public:
    // Shared by all instances, and it outlives a world, so a test that counts calls has to reset
    // it first.
    static inline int calls = 0;
    void Awake() override {
        GameEvents::AddListener(GunShootEvent::TYPE, EventListener(this, &Subscriber::OnShot));
    }
    void OnDestroy() override {
        if (unsubscribe)
            GameEvents::RemoveListener(GunShootEvent::TYPE, EventListener(this, &Subscriber::OnShot));
    }
    void OnShot(const GunShootEvent&) { ++calls; }
    // Set to false to play a component that forgets to remove its listener.
    bool unsubscribe = true;
};

TEST(GameEventsTest, ComponentsSubscribeForTheirLifeAndAForgottenOneIsNeverCalledDead) {
    engine::World world;
    Subscriber::calls = 0;
    auto* tidy = engine::GameObject::Create("Tidy")->AddComponent<Subscriber>();
    auto* careless = engine::GameObject::Create("Careless")->AddComponent<Subscriber>();
    careless->unsubscribe = false;
    GameEvents::DispatchEvent(GunShootEvent());
    EXPECT_EQ(Subscriber::calls, 2);

    engine::Destroy(&tidy->gameObject());
    engine::Destroy(&careless->gameObject());
    // The step lets the destruction finish before the next dispatch.
    world.Step(1.0f / 120);
    GameEvents::DispatchEvent(GunShootEvent());
    EXPECT_EQ(Subscriber::calls, 2);
    // The key is still there, but the list is empty: tidy removed itself in OnDestroy and the
    // entry of careless was dropped after its death.
    EXPECT_TRUE(GameEvents::Dispatcher().TypeToListeners().at("GunShootEvent").empty());
}

TEST(GameEventsTest, EachWorldHasItsOwnBus) {
    {
        engine::World world;
        // With unsubscribing turned off, the component doesn't tidy up after itself. An empty bus
        // in the next world must then come from the change of world, not from OnDestroy.
        engine::GameObject::Create("Careless")->AddComponent<Subscriber>()->unsubscribe = false;
        ASSERT_EQ(GameEvents::Dispatcher().TypeToListeners().count("GunShootEvent"), 1u);
    }
    engine::World next;
    EXPECT_TRUE(GameEvents::Dispatcher().TypeToListeners().empty()) << "the last world's entries stayed";
}

TEST(EventDispatcherComponentTest, ADataFileAddsItAndACopyStartsWithAnEmptyBus) {
    TestAssets assets;
    // Names the component only by its type string, which shows that a data file can add it without
    // any code.
    assets.Write("Prefab/Bus.json",
                 R"({"name": "Bus", "components": [{"type": "EventDispatcherComponent"}]})");
    engine::World world;
    const engine::GameObject* prototype = engine::Resources::Load("Prefab/Bus");
    ASSERT_NE(prototype, nullptr);
    auto* bus = engine::Instantiate(prototype)->GetComponent<EventDispatcherComponent>();
    ASSERT_NE(bus, nullptr);

    std::vector<std::string> log;
    Probe a("a", log);
    bus->AddListener(BoomEvent::TYPE, a.Listener());
    bus->DispatchEvent(BoomEvent());
    EXPECT_EQ(log, std::vector<std::string>{"a:BoomEvent"});
    GameEvents::DispatchEvent(BoomEvent());  // a private bus is not the game's
    EXPECT_EQ(log.size(), 1u);

    // Copies the live object while a is still subscribed to it. The dispatch below must not reach
    // a, so listeners are not carried over to the copy.
    auto* copy = engine::Instantiate(&bus->gameObject())->GetComponent<EventDispatcherComponent>();
    ASSERT_NE(copy, nullptr);
    copy->DispatchEvent(BoomEvent());
    EXPECT_EQ(log.size(), 1u);
    bus->RemoveListener(BoomEvent::TYPE, a.Listener());
    bus->DispatchEvent(BoomEvent());
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace zantrope
