/*
 * Runs the toolkit's frame-driven helpers in a real engine world: the Executor's job list, the
 * object pool, messages that count per frame, and full-screen flashes. Most tests set something
 * up, advance it with Frames, and compare a log written by the callbacks, because it is their
 * order and timing that matter. The helpers are reached through static access points such as
 * instance() and GetPool, so the fixture's world has to exist before they are used.
 */
#include "kestrix/game/GamePool.h"
#include "kestrix/helpers/Executor.h"
#include "kestrix/helpers/GameMessage.h"
#include "kestrix/helpers/ScreenBlinker.h"

#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Accessibility.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kestrix;
using engine::GameObject;

namespace {

// Frame counts below translate into seconds through this value: 18 frames are 0.3 s.
constexpr float kFrame = 1.0f / 60;

class KestrixWorld : public ::testing::Test {
protected:
    engine::World world;
    void Frames(int n) { world.RunFrames(n, kFrame); }
};

}  // namespace

TEST_F(KestrixWorld, JobsEndingTogetherAreAllVisited) {
    std::vector<std::string> log;
    bool keep = true;
    for (std::string name : {"a", "b", "c"}) {
        // The name is captured by copy because the loop variable is gone when the job runs. keep
        // and log are captured by reference, so a later change to keep reaches the conditions of
        // "a" and "b".
        Executor::NewItem(
            name, [&keep, name] { return name == "c" || keep; },
            [&log, name] { log.push_back("run " + name); }, [&log, name] { log.push_back("end " + name); })
            ->Run();
    }
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"run a", "run b", "run c"}));
    log.clear();
    keep = false;
    Frames(1);
    // A job whose condition has turned false gets its end action instead of another run. "a" and
    // "b" end in the same pass, so taking "a" out of the list must not make the walk skip "b", nor
    // "c" after it.
    EXPECT_EQ(log, (std::vector<std::string>{"end a", "end b", "run c"}));
    EXPECT_EQ(Executor::instance()->items.size(), 1u);
}

TEST_F(KestrixWorld, RunReplaceHonoursPriorityAndNeverEndsTheReplaced) {
    int ended = 0;
    // The fourth argument is the end action and the last one the priority. ended has to stay 0 to
    // the end of the test.
    auto first = Executor::NewItem(
                     "shake", [] { return true; }, {}, [&] { ++ended; }, {}, 5)
                     ->Run();
    Executor::NewItem("other", [] { return true; })->Run();

    auto weaker = Executor::NewItem(
        "shake", [] { return true; }, {}, {}, {}, 4);
    // Priority 4 is below the running 5, so the running job stays and is what the call returns.
    EXPECT_EQ(weaker->RunReplace(), first);

    auto equal = Executor::NewItem(
        "shake", [] { return true; }, {}, {}, {}, 5);
    EXPECT_EQ(equal->RunReplace(), equal);
    // An equal priority is enough to replace. The new job takes over the old one's place, ahead of
    // "other", and the count stays at two. The old job is neither marked broken nor given its end
    // action.
    EXPECT_EQ(Executor::instance()->items.front(), equal);
    EXPECT_EQ(Executor::instance()->items.size(), 2u);
    EXPECT_FALSE(first->isBroken());
    EXPECT_EQ(ended, 0);

    auto unique = Executor::NewItem("shake", [] { return true; });
    // RunUnique hands back the job already running under that name and does not add its own.
    EXPECT_EQ(unique->RunUnique(), equal);
    EXPECT_EQ(Executor::FindItems("shake").size(), 1u);
    EXPECT_EQ(Executor::FindItem("missing"), nullptr);
    EXPECT_THROW(Executor::NewItem("no condition")->Run(), std::invalid_argument);
}

TEST_F(KestrixWorld, JobsAddedOrBrokenDuringThePass) {
    std::vector<std::string> log;
    // Declared ahead of the first job because that job's action refers to it, but filled only
    // after the first job is started. The action touches it on its second call, by which time it
    // is set.
    Executor::ItemPtr second;
    int calls = 0;
    auto first = Executor::NewItem(
        "1", [] { return true; },
        [&] {
            log.push_back("1");
            if (++calls == 1)
                Executor::NewItem(
                    "3", [] { return true; }, [&] { log.push_back("3"); })
                    ->Run();
            else if (calls == 2)
                second->Break();
        });
    first->Run();
    second = Executor::NewItem(
                 "2", [] { return true; }, [&] { log.push_back("2"); })
                 ->Run();
    Frames(1);
    // "3" is added while "1" is running, lands behind "2", and still gets its turn in the same
    // pass.
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));
    log.clear();
    Frames(1);  // "1" breaks "2": "3" moves into its place and still runs
    EXPECT_EQ(log, (std::vector<std::string>{"1", "3"}));

    std::vector<bool> pauses;
    first->SetPauseAction([&](bool p) { pauses.push_back(p); });
    first->SetPaused(true);
    log.clear();
    Frames(1);
    // A paused job keeps silent while the others go on, and its pause action has been told once,
    // with true.
    EXPECT_EQ(log, (std::vector<std::string>{"3"}));
    EXPECT_EQ(pauses, std::vector<bool>{true});
}

TEST_F(KestrixWorld, SingletonIsFoundOrMadeOnceAndSurvivesLoads) {
    Executor* e = Executor::instance();
    EXPECT_EQ(e->gameObject().name, "[Singleton] Executor");
    // Being in the persistent scene is what carries the object over a scene load.
    EXPECT_EQ(e->gameObject().GetScene(), &world.PersistentScene());
    // A Ref turns false once its object is destroyed, so it can be asked afterwards; a raw pointer
    // would dangle.
    engine::Ref<GameObject> copy(world.CreateObject("second"));
    copy->AddComponent<Executor>();
    Frames(1);
    // The second Executor takes its whole object down with it, and the first remains the instance.
    EXPECT_FALSE(copy);
    EXPECT_EQ(Executor::instance(), e);
}

TEST_F(KestrixWorld, PoolReusesParkedCopies) {
    GameObject* prefab = world.CreateObject("Bullet");
    GamePool& pool = GamePool::GetPool(prefab);
    EXPECT_EQ(&GamePool::GetPool(prefab), &pool);

    GameObject* fresh = nullptr;
    // The result tells whether a parked copy was reused. On an empty pool it is false, but a new
    // copy is still handed out.
    EXPECT_FALSE(pool.GetFromPool(fresh));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, prefab);
    pool.AddToPool(fresh);
    // Parking the same copy twice must leave one entry, or two later callers would be given the
    // same object.
    pool.AddToPool(fresh);
    EXPECT_EQ(pool.poolQueue.size(), 1u);
    EXPECT_FALSE(fresh->activeSelf());

    GameObject* again = nullptr;
    EXPECT_TRUE(pool.GetFromPool(again));
    EXPECT_EQ(again, fresh);
    EXPECT_TRUE(again->activeSelf());

    // A parked copy destroyed by someone else is skipped.
    pool.AddToPool(again);
    // The queue still holds an entry for this copy when it is destroyed, so the next request has
    // to pass over it and make a working object.
    engine::Destroy(again);
    Frames(1);
    GameObject* next = pool.GetFromPool();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->activeInHierarchy());
    // The pools are static and belong to a prefab of this test's world, so they are dropped before
    // that world goes.
    GamePool::pools.clear();
}

TEST_F(KestrixWorld, MessagesCountTheirPreviousFrame) {
    GameMessage<> shot;
    GameMessage<int> scored;
    int heard = 0;
    int id = shot.AddListener([&] { ++heard; });
    Frames(1);
    shot.Announce();
    shot.Announce();
    scored.Announce(3);
    scored.Announce(4);
    // Listeners are called inside Announce, while the count lags: it reads 0 in the frame of the
    // two shots, 2 in the next frame and 0 again in the one after.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(shot.GetCount(), 0);
    Frames(1);
    EXPECT_EQ(shot.GetCount(), 2);
    EXPECT_EQ(scored.GetValues(), (std::vector<int>{3, 4}));
    Frames(1);
    EXPECT_EQ(shot.GetCount(), 0);
    shot.RemoveListener(id);
    shot.Announce();
    EXPECT_EQ(heard, 2);
    // Initialise is not given the message, yet empties its listener list, so it reaches messages
    // that already exist.
    GameMessenger::Initialise();
    EXPECT_TRUE(shot.eventList.empty());
}

TEST_F(KestrixWorld, FlashWithoutTimesCallsItsActionsInOneStep) {
    std::vector<std::string> log;
    BlinkImage* image = nullptr;
    // Looks the canvas up on every call, because the first action runs inside Run, before the test
    // could have kept a pointer. It also leaves the image behind for later use.
    auto look = [&] {
        GameObject& canvas = ScreenBlinker::instance()->transform().GetChild(1)->gameObject();
        image = canvas.transform().Find("Image")->gameObject().GetComponent<BlinkImage>();
        return image->color.a;
    };
    ScreenBlinker::NewBlink({1, 0, 0, 0.8f})
        .SetStartAction([&] { log.push_back("start " + std::to_string(look())); })
        .SetMiddleAction([&] { log.push_back("middle " + std::to_string(look())); })
        .SetFinalAction([&] { log.push_back("final " + std::to_string(look())); })
        .Run();
    // All three actions have been called by the time Run returns, without a frame passing: the
    // alpha is 0 at the start, the colour's own 0.8 in the middle and 0 at the end.
    EXPECT_EQ(log, (std::vector<std::string>{"start 0.000000", "middle 0.800000", "final 0.000000"}));
    GameObject& canvas = ScreenBlinker::instance()->transform().GetChild(1)->gameObject();
    EXPECT_EQ(canvas.name, "RGBA(1.000, 0.000, 0.000, 0.800)");
    // A finished flash leaves its canvas switched off.
    EXPECT_FALSE(canvas.activeSelf());
}

TEST_F(KestrixWorld, FlashRisesHoldsAndFadesInGameTime) {
    bool middle = false, done = false;
    ScreenBlinker::NewBlink({1, 1, 1, 1})
        .SetTotalTimeDelay(0.3f)
        .SetMiddleAction([&] { middle = true; })
        .SetFinalAction([&] { done = true; })
        .Run();
    BlinkImage* image = ScreenBlinker::instance()
                            ->transform()
                            .GetChild(1)
                            ->Find("Image")
                            ->gameObject()
                            .GetComponent<BlinkImage>();
    // The checks fall at 3, 9 and 24 frames, or 0.05, 0.15 and 0.4 s, of a flash lasting 0.3 s:
    // still rising, past the middle action, and over.
    Frames(3);
    EXPECT_GT(image->color.a, 0.2f);
    EXPECT_LT(image->color.a, 1.0f);
    EXPECT_FALSE(middle);
    Frames(6);
    EXPECT_TRUE(middle);
    Frames(15);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(image->color.a, 0);

    // Stopped flashes go back to the pool and call nothing more.
    bool stoppedFinal = false;
    // The three times add up to 3 s, or 180 frames. The 200 frames after StopAll would therefore
    // have reached the final action if the flash were still going.
    ScreenBlinker::NewBlink({0, 0, 0, 1}, 1, 1, 1).SetFinalAction([&] { stoppedFinal = true; }).Run();
    Frames(2);
    ScreenBlinker::StopAll();
    Frames(200);
    EXPECT_FALSE(stoppedFinal);
    // One parked canvas after two flashes shows that the second flash reused the first one's.
    EXPECT_EQ(ScreenBlinker::instance()->canvasPool->poolQueue.size(), 1u);
}

TEST_F(KestrixWorld, ReducedMotionKeepsAFlashsActionsButShowsNothing) {
    // Preferences kept in memory stand in for the current ones, so the setting does not leak out
    // of the test; they are removed again at the end.
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    engine::Accessibility::SetReduceMotion(engine::Prefs::Current(), true);
    std::vector<std::string> log;
    ScreenBlinker::NewBlink({1, 1, 1, 1})
        .SetMiddleAction([&] { log.push_back("middle"); })
        .SetFinalAction([&] { log.push_back("final"); })
        .Run();
    BlinkImage* image = ScreenBlinker::instance()
                            ->transform()
                            .GetChild(1)
                            ->Find("Image")
                            ->gameObject()
                            .GetComponent<BlinkImage>();
    // Only the image is switched off. The actions still run, since game code may depend on them.
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "final"}));
    engine::Prefs::SetCurrent(nullptr);
}

// A flash covers the whole screen on its own canvas, over the canvases below its order.
TEST_F(KestrixWorld, FlashCoversTheScreenOnItsSortedCanvas) {
    // The last argument is the sorting order of the flash's canvas, checked below.
    ScreenBlinker::NewBlink({0, 0, 1, 1}, 1, 1, 1, 7)
        .SetRaycastTarget(true)
        .SetSprite("Sprites/UI/panel")
        .Run();
    Frames(1);
    GameObject& canvas = ScreenBlinker::instance()->transform().GetChild(1)->gameObject();
    EXPECT_EQ(canvas.name, "RGBA(0.000, 0.000, 1.000, 1.000)-[Sprites/UI/panel]");
    ASSERT_NE(canvas.GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(canvas.GetComponent<engine::Canvas>()->sortingOrder, 7);
    auto* image = canvas.transform().Find("Image")->gameObject().GetComponent<BlinkImage>();
    EXPECT_EQ(image->sprite.path, "Sprites/UI/panel");
    engine::UiSystem* ui = engine::UiSystem::Current();
    ASSERT_NE(ui, nullptr);
    // Two opposite corners and the middle of a 1080 by 1920 screen; hitting the image at all three
    // means it covers the whole area.
    for (engine::Vec2 p : {engine::Vec2{1, 1}, engine::Vec2{540, 960}, engine::Vec2{1079, 1919}})
        EXPECT_EQ(ui->Raycast(p), image) << p.x << "," << p.y;
    ScreenBlinker::StopAll();
}
