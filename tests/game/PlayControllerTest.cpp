/*
 * Drives a PlayController through simulated frames and checks what its guns, its rule and the
 * event log show afterwards. The fixture adds an InputSystem to the world and creates a
 * RecordingRule, which MakeController hands to the controller; finger events pushed into the input
 * take effect as frames are stepped. Results are read from the rule's call list, from Bullets()
 * and from the number of ShotEvents seen. Tests that need a GameInstance create it before the
 * controller, because the controller's starting state depends on it.
 */
#include "ShootingFixture.h"

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerOverControl.h"
#include "game/shooting/PlayController.h"
#include "game/shooting/RangeTarget.h"
#include "game/shooting/ShotRule.h"
#include "game/state/DateManager.h"
#include "game/state/GameInstance.h"

#include <algorithm>
#include <functional>
#include <memory>

using namespace zantrope;
using engine::InputEvent;
using engine::InputEventType;

namespace {

// Writes down what the controller tells the rule, in order.
class RecordingRule : public ShotRule {
public:
    std::vector<std::string> calls;
    void Shoot() override { calls.push_back("Shoot"); }
    void isShootOnBottle() override { calls.push_back("isShootOnBottle"); }
    // Answering false means a hit report here never finds the game finished.
    bool CheckIsGameOver() override {
        calls.push_back("CheckIsGameOver");
        return false;
    }
    // The score becomes part of the text, so a single comparison of the list checks both order and
    // argument: AddSecord(2) is stored as "AddSecord 2".
    void AddSecord(int score) override { calls.push_back("AddSecord " + std::to_string(score)); }
    bool IsGameing() const override { return true; }
    void InitDoubleGun() override { calls.push_back("InitDoubleGun"); }
    // Matches whole entries only, so "AddSecord" alone would not find "AddSecord 2".
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

class PlayControllerTest : public shooting_test::ShootingTest {
protected:
    void SetUp() override {
        ShootingTest::SetUp();
        // The world owns the system; the pointer kept here is borrowed for pushing events.
        input = static_cast<engine::InputSystem*>(&world.AddSystem(std::make_unique<engine::InputSystem>()));
        rule = engine::GameObject::Create("GameRule")->AddComponent<RecordingRule>();
    }
    void TearDown() override {
        // The installed check is shared by the whole program, so one left behind by a test would
        // go on blocking taps in the next.
        engine::PointerOverControl::Install({});
        ShootingTest::TearDown();
    }
    // The controller in a scene with its gun holder; started on the next frame.
    PlayController* MakeController(const std::string& gunPath = "Prefab/gun/handgun") {
        engine::GameObject* go = engine::GameObject::Create("PlayController");
        engine::GameObject* holder = engine::GameObject::Create("Gun", go);
        holder->transform().localPosition = {0, -7.6f, 0};
        auto* c = go->AddComponent<PlayController>();
        // The fields are filled in before the frame is stepped, since the controller starts in
        // that frame and builds its gun from gunPath under the holder.
        c->gunPath = gunPath;
        c->Gun.Reset(holder);
        c->gameRule.Reset(rule);
        Frames(1);
        return c;
    }
    // Step a frame after this before checking its effect. The default y of 1200 counts as over a
    // control where a test installs y > 1000, but not where it installs y > 1500.
    void Down(int finger = 0, engine::Vec2 at = {540, 1200}) {
        input->Push({InputEventType::Down, finger, at, {}});
    }
    void Up(int finger = 0, engine::Vec2 at = {540, 1200}) {
        input->Push({InputEventType::Up, finger, at, {}});
    }
    // Press and release fall in separate frames, so the controller sees the finger held for one
    // frame.
    void Tap(int finger = 0) {
        Down(finger);
        Frames(1);
        Up(finger);
        Frames(1);
    }

    engine::InputSystem* input = nullptr;
    RecordingRule* rule = nullptr;
};

TEST_F(PlayControllerTest, ATapFiresTheGunAndCountsOneShot) {
    PlayController* c = MakeController();
    ASSERT_TRUE(c->gunShoot);
    EXPECT_EQ(c->gun->Parent(), c->Gun.Get());
    EXPECT_EQ(c->_gameStatus, PlayController::GameStatus::Playing);  // no game state: tried alone
    Tap();
    EXPECT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(rule->calls, std::vector<std::string>{"Shoot"});
}

TEST_F(PlayControllerTest, TheGatlingFiresUntilReleaseAndCountsItsOwnBullets) {
    PlayController* c = MakeController("Prefab/gun/GatlingGun");
    ASSERT_EQ(c->gunShoot->GunName, "Gatlin");
    Down();
    Seconds(1);
    Up();
    Frames(1);
    int shots = events->Count(Events::ShotEvent::TYPE);
    // The first shot comes with the press and the next ones about 0.1 s apart, so one second gives
    // 11 shots, or 10 if the last falls just past the end.
    EXPECT_GE(shots, 10);
    EXPECT_LE(shots, 11);
    // A gun that was still firing would add about five shots in this time.
    Seconds(0.5f);
    EXPECT_EQ(events->Count(Events::ShotEvent::TYPE), shots);
    EXPECT_EQ(rule->Count("Shoot"), 0);  // the rule counts the ShotEvents instead
}

TEST_F(PlayControllerTest, GameOverStopsTheStreamAndTheInputUntilTheGameStartsAgain) {
    struct Case {
        const char* name;
        std::function<void()> stop;
    } cases[] = {
        {"game over", [] { GameEvents::DispatchEvent(Events::GameOverEvent()); }},
        {"game stop", [] { GameEvents::DispatchEvent(Events::GameStopEvent()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlayController* c = MakeController("Prefab/gun/GatlingGun");
        Down();
        Seconds(0.45f);
        k.stop();
        // Counted straight after the event with no frame between, so even one late shot would show
        // in the comparison below.
        int shots = events->Count(Events::ShotEvent::TYPE);
        Seconds(0.5f);
        EXPECT_EQ(events->Count(Events::ShotEvent::TYPE), shots);
        EXPECT_EQ(c->_gameStatus, PlayController::GameStatus::Idle);
        // The finger is still down from before the stop; lifting it makes the following tap a new
        // press.
        Up();
        Frames(1);
        Tap();
        EXPECT_EQ(events->Count(Events::ShotEvent::TYPE), shots);  // idle: taps do nothing
        GameEvents::DispatchEvent(Events::GameStartEvent());
        Down();
        Frames(1);
        // Exactly one more shot after one frame: the new press fires at once and does not wait out
        // an interval.
        EXPECT_EQ(events->Count(Events::ShotEvent::TYPE), shots + 1);
        Up();
        Frames(1);
        // The old controller must be gone before the next round makes another, or both would react
        // to the same fingers and events.
        engine::Destroy(&c->gameObject());
        Frames(1);
    }
}

TEST_F(PlayControllerTest, OnlyTheFirstFingerFiresAndNotOverAControl) {
    MakeController();
    Down(0);
    Frames(1);
    Down(1);  // a second finger while the first is held
    Frames(1);
    // The second finger lifts first, while the first is still held; neither its press nor its
    // release may add a shot to the one already fired.
    Up(1);
    Up(0);
    Frames(2);
    EXPECT_EQ(rule->Count("Shoot"), 1);
    // Tap presses at y 1200, which this check reports as covered, so both counts below must stay
    // at one.
    engine::PointerOverControl::Install([](int, engine::Vec2 at) { return at.y > 1000; });
    Tap();  // over a pop-up
    EXPECT_EQ(rule->Count("Shoot"), 1);
    EXPECT_EQ(Bullets().size(), 1u);
}

// A finger that slides onto a HUD control and lifts there still ends the press: the held
// Gatling gun stops with it, the same as a lift anywhere else or a cancelled touch.
TEST_F(PlayControllerTest, EveryReleaseStopsTheGatlingWhereverItHappens) {
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "lifted over a control");
        // The press at y 1200 lies off the control and the move to 1700 lies on it, so only the
        // end of the touch happens over the control.
        engine::PointerOverControl::Install([](int, engine::Vec2 at) { return at.y > 1500; });
        PlayController* c = MakeController("Prefab/gun/GatlingGun");
        Down(0, {540, 1200});
        Frames(1);
        input->Push({InputEventType::Move, 0, {540, 1700}, {}});
        Seconds(0.25f);
        input->Push({cancelled ? InputEventType::Cancel : InputEventType::Up, 0, {540, 1700}, {}});
        Frames(1);
        const int shots = events->Count(Events::ShotEvent::TYPE);
        // Guards against an empty pass: a gun that never fired would also keep an unchanged count
        // afterwards.
        EXPECT_GE(shots, 2);
        Seconds(0.5f);
        EXPECT_EQ(events->Count(Events::ShotEvent::TYPE), shots) << "fires on with no finger down";
        engine::Destroy(&c->gameObject());
        Frames(1);
        // Without this the second round would start with the first round's shots and meet the
        // minimum of two without firing.
        events->seen.clear();
    }
}

TEST_F(PlayControllerTest, WhileTwoGunsAreHeldScreenTapsDoNothingAndTheButtonsFire) {
    GameInstance* game = engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
    PlayController* c = MakeController();
    // With a GameInstance present the controller starts Idle. Continuing first makes sure the tap
    // below is ignored because of the two guns, not because play has not begun.
    c->Continue();
    // A Ref turns false once its object is destroyed, which is how the removal of the single gun
    // is checked after the next frame.
    engine::Ref<engine::GameObject> single = c->gun;
    c->CreatDoubleGun({-3, 0, 0}, {3, 0, 0});
    game->isDoubleGunGame = true;
    Frames(1);
    EXPECT_FALSE(single);
    ASSERT_TRUE(c->LeftgunShoot && c->RightgunShoot);
    EXPECT_EQ(c->LeftgunShoot->transform().localPosition.x, -3);
    EXPECT_EQ(c->RightgunShoot->transform().localPosition.x, 3);
    Tap();
    EXPECT_TRUE(Bullets().empty());
    c->LeftGunShot();
    c->RightGunShot();
    EXPECT_EQ(Bullets().size(), 2u);
    EXPECT_TRUE(rule->calls.empty());  // button shots are not counted
    engine::GameObject* target = engine::GameObject::Create("target");
    c->SetDoubleGunTag(target);
    EXPECT_EQ(c->LeftgunShoot->Target.Get(), target);
    EXPECT_EQ(c->RightgunShoot->Target.Get(), target);
}

TEST_F(PlayControllerTest, HitReportsRunTheEndCheckAndScoreInTheirOrder) {
    // Score 0 runs the end check without the bottle call, 1 the bottle call without the end check,
    // and 2 both, bottle first. AddSecord comes last each time.
    struct Case {
        int score;
        std::vector<std::string> calls;
    } cases[] = {
        {0, {"CheckIsGameOver", "AddSecord 0"}},
        {1, {"isShootOnBottle", "AddSecord 1"}},
        {2, {"isShootOnBottle", "CheckIsGameOver", "AddSecord 2"}},
    };
    MakeController();
    for (const Case& c : cases) {
        rule->calls.clear();
        // No frame is stepped before the check, so the controller has to handle the report during
        // the dispatch itself.
        GameEvents::DispatchEvent(Events::HitTargetEvent(c.score, 3));
        EXPECT_EQ(rule->calls, c.calls) << c.score;
    }
}

TEST_F(PlayControllerTest, WithTheGameStateItWaitsForTheStartAndBringsItsGun) {
    GameInstance* game = engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
    // This path wins over the handgun path that MakeController puts in the controller.
    game->gunPath = "Prefab/gun/Kar98Gun";
    PlayController* c = MakeController();
    EXPECT_EQ(c->gunShoot->TypeName(), "Kar98Gun");
    EXPECT_EQ(c->_gameStatus, PlayController::GameStatus::Idle);
    Tap();
    EXPECT_TRUE(Bullets().empty());
    c->Continue();
    Tap();
    // The first tap was ignored while Idle, so the three bullets all come from the single tap
    // after Continue.
    EXPECT_EQ(Bullets().size(), 3u);
}

TEST_F(PlayControllerTest, APrizeGunIsStoredAndTheSceneGunComesBack) {
    GameInstance* game = engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
    PlayController* c = MakeController();
    const GunBase* offered = engine::Resources::Load("Prefab/gun/Shotgun")->GetComponent<GunBase>();
    // Load hands out a read-only template while SetGun takes a plain pointer, hence the cast.
    c->SetGun(const_cast<GunBase*>(offered));
    Frames(1);
    EXPECT_EQ(c->gunShoot->TypeName(), "Shotgun");
    // One child means that the old gun has left the holder and the new one has not been added
    // twice.
    EXPECT_EQ(c->Gun->Children().size(), 1u);
    EXPECT_EQ(game->gunPath, "Prefab/gun/Shotgun");
    EXPECT_EQ(c->SpeciclGunPath, "Prefab/gun/Shotgun");
    EXPECT_EQ(c->gunPath, "Prefab/gun/handgun");
    // The flag picks the gun on reload: true brings back the stored Shotgun, false the scene's
    // handgun, whose path SetGun left untouched.
    game->isSpecialGun = true;
    c->ReloadGun();
    Frames(1);
    EXPECT_EQ(c->gunShoot->TypeName(), "Shotgun");
    game->isSpecialGun = false;
    c->ReloadGun();
    Frames(1);
    EXPECT_EQ(c->gunShoot->TypeName(), "HandGun");
    EXPECT_EQ(c->Gun->Children().size(), 1u);
}

TEST_F(PlayControllerTest, ALevelWithoutTheAimLineHidesItOnReload) {
    GameInstance* game = engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
    PlayController* c = MakeController();  // the game state has started and read the tables
    auto date = std::make_shared<DateManager>();
    // Level indexes this table directly. Entry 0 keeps its default and shows the line; entry 1 has
    // line set to 1 and hides it.
    date->stagetables.resize(2);
    date->stagetables[1].line = 1;
    game->date = date;
    for (int level : {0, 1}) {
        game->Level = level;
        c->ReloadGun();
        Frames(1);
        EXPECT_EQ(c->gunShoot->Laser->activeSelf(), level == 0) << level;
        EXPECT_EQ(c->gunShoot->ShowLaser, level == 0) << level;
    }
}

TEST_F(PlayControllerTest, ABrokenGunTemplateIsNamedAndTheOldGunStays) {
    // The first path loads nothing; the second loads a prefab that lacks a gun component. Both
    // must be logged with their path.
    struct Case {
        const char* path;
        const char* says;
    } cases[] = {{"Prefab/gun/nothing", "Prefab/gun/nothing"}, {"Prefab/GameSound", "has no gun component"}};
    PlayController* c = MakeController();
    // Held so the test can tell that the very same gun is still alive, not a new one of the same
    // kind.
    engine::Ref<GunBase> held = c->gunShoot;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        log.Clear();
        c->gunPath = k.path;
        c->ReloadGun();
        // The same bad path is tried through the two-gun route as well, which must leave the left
        // gun unset.
        c->leftgunPath = k.path;
        c->CreatDoubleGun({}, {});
        Frames(1);
        EXPECT_TRUE(log.Contains(k.says)) << log.Text();
        EXPECT_TRUE(log.Contains(k.path)) << log.Text();
        EXPECT_EQ(c->gunShoot.Get(), held.Get());
        EXPECT_TRUE(held);
        EXPECT_FALSE(c->LeftgunShoot);
    }
    Tap();
    EXPECT_EQ(Bullets().size(), 1u);
}

// The play scene has no sound player of its own: the controller makes one as it wakes,
// also when the menu's is still registered but going with its scene.
TEST_F(PlayControllerTest, ASoundPlayerIsMadeOnlyWhenMissing) {
    PlayController* c = MakeController();
    GameSound* made = GameSound::Instance;
    ASSERT_NE(made, nullptr);
    // A player already exists, so this call must not add a second.
    c->CheckSoundInstance();
    Frames(1);
    EXPECT_EQ(GameSound::Instance, made);
    EXPECT_EQ(engine::FindObjectsOfType<GameSound>().size(), 1u);

    engine::Destroy(&made->gameObject());
    // Called before any frame has passed, while the destroyed player is still registered. From
    // here on its old pointer is only compared, never followed.
    c->CheckSoundInstance();
    Frames(1);
    ASSERT_NE(GameSound::Instance, nullptr);
    EXPECT_NE(GameSound::Instance, made);
    EXPECT_EQ(engine::FindObjectsOfType<GameSound>().size(), 1u);
}

}  // namespace

namespace {

// The scene brings its own controller, so MakeController is not used here.
class RangeTest : public PlayControllerTest {};

TEST_F(RangeTest, NumberKeysSwitchTheGunAndATapFiresIt) {
    ASSERT_TRUE(world.LoadSceneNow("Range")) << log.Text();
    Frames(1);
    auto* hand = engine::FindObjectOfType<PlayController>();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->gunShoot->TypeName(), "HandGun");
    // The keys are pressed in this order on one controller; "9" comes after "1" and must leave the
    // HandGun in place.
    struct Case {
        const char* key;
        const char* gun;
    } cases[] = {
        {"2", "Shotgun"}, {"8", "GatlingGun"}, {"4", "Kar98Gun"}, {"1", "HandGun"}, {"9", "HandGun"}};
    for (const Case& c : cases) {
        input->Push({InputEventType::Text, 0, {}, c.key});
        Frames(2);
        EXPECT_EQ(hand->gunShoot->TypeName(), c.gun) << c.key;
        EXPECT_EQ(hand->Gun->Children().size(), 1u);
    }
    Tap();
    EXPECT_EQ(Bullets().size(), 1u);
    // Gives the bullet time to reach the target, where it scores one hit and disappears.
    Seconds(0.5f);
    // Straight up from the centre: the middle target of the top row.
    auto* middle = engine::GameObject::Find("Targets/Target02")->GetComponent<RangeTarget>();
    EXPECT_EQ(middle->hits, 1);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

}  // namespace
