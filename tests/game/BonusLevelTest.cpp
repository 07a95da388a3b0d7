/*
 * Plays the bonus levels of the special table on the arena's wheels: throw levels that launch
 * bottles and a final piece, and double-gun levels that send up targets to shoot. A test adds a
 * row through Throw or DoubleGun, starts it through one of the wheel's entry calls and looks at
 * the wheel's children and the events sent. LifeLog collects the targets' life and break events,
 * while the arena fixture's bus records the break events as text. Hits are made by calling a
 * piece's collision handler directly, so they do not depend on a bullet's flight. The last tests
 * cover the separate thrower and its pieces.
 */
#include "ArenaFixture.h"

#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/arena/BowiControl.h"
#include "game/arena/DoubleGunTarget.h"
#include "game/arena/ThrowTarge.h"
#include "game/arena/Throwbottle.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/PlayController.h"
#include "game/state/GameInstance.h"
#include "game/state/GameSound.h"

#include <cmath>

using namespace zantrope;

namespace {

// The life reports of double-gun targets: "LifeEvent life havelife hitLife bonus".
class LifeLog : public engine::Component {
public:
    std::vector<std::string> seen;
    std::vector<int> breakBonus;  // SpeccialNum of every BottleBreakEvent
    // Separate from construction: the fixture calls it once the component exists. Each listener
    // added here is removed in OnDestroy with the same object and method.
    void Listen() {
        GameEvents::AddListener(Events::LifeEvent::TYPE, EventListener(this, &LifeLog::OnLife));
        GameEvents::AddListener(Events::BottleBreakEvent::TYPE, EventListener(this, &LifeLog::OnBreak));
    }
    void OnLife(const Events::Event& e) {
        auto& l = static_cast<const Events::LifeEvent&>(e);
        // The life values are cut to whole numbers, so the text can be compared exactly.
        seen.push_back("LifeEvent " + std::to_string(static_cast<int>(l.life)) + " " +
                       std::to_string(static_cast<int>(l.havelife)) + " " +
                       std::to_string(static_cast<int>(l.hitLife)) + " " + std::to_string(l.SpeccialNum));
    }
    void OnBreak(const Events::Event& e) {
        breakBonus.push_back(static_cast<const Events::BottleBreakEvent&>(e).SpeccialNum);
    }
    // GameEvents is reached statically and does not belong to this component, so a listener left
    // behind would point at a destroyed object.
    void OnDestroy() override {
        GameEvents::RemoveListener(Events::LifeEvent::TYPE, EventListener(this, &LifeLog::OnLife));
        GameEvents::RemoveListener(Events::BottleBreakEvent::TYPE, EventListener(this, &LifeLog::OnBreak));
    }
};

class SpecialTest : public arena_test::ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        game = engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
        lives = engine::GameObject::Create("lives")->AddComponent<LifeLog>();
        lives->Listen();
        Frames(1);
        // Set after the first frame, so nothing GameInstance does at its start can replace the
        // test's tables.
        game->date = tables;
    }

    // Adds a throw level and returns its row index. The target cell holds "kind,count" pairs. The
    // power cell holds two ranges, sideways and then upwards: "2,3;8,10" throws at 2 to 3 across
    // and 8 to 10 up.
    int Throw(const std::string& target, const std::string& power) {
        const int row = AddSpecial(0, 0, target);
        tables->specialstables[static_cast<size_t>(row)].power = power;
        return row;
    }
    // Adds a double-gun level and returns its row index. The hits of a target come from the first
    // two numbers, and the items cell gives the list its kinds cycle over.
    int DoubleGun(int healthy, int coefficient, const std::string& items) {
        const int row = AddSpecial(2, 0, "1,0");
        auto& r = tables->specialstables[static_cast<size_t>(row)];
        r.healthy = healthy;
        r.weaponCoefficient = coefficient;
        r.hittedItem = items;
        return row;
    }
    // The live targets under the big wheel, with the newest last.
    std::vector<DoubleGunTarget*> Targets() {
        std::vector<DoubleGunTarget*> out;
        for (auto* child : Bottles(*big))
            if (auto* t = child->GetComponent<DoubleGunTarget>()) out.push_back(t);
        return out;
    }
    // A double-gun level plays with the wheels out of the way.
    void ClearTheField() {
        for (auto* wheel : {big, small}) wheel->GetComponent<engine::CircleCollider2D>()->SetEnabled(false);
    }
    // The tag is what the pieces recognise a bullet by. The object has no body or collider, so it
    // can meet a piece only through Touch.
    engine::GameObject* Bullet() {
        engine::GameObject* b = engine::GameObject::Create("bullet");
        b->tag = "Bullet";
        return b;
    }
    // Calls the piece's handler as the physics would, with one contact 0.8 below the piece's
    // centre. Nothing is moved, so a test controls exactly when a hit happens.
    static void Touch(engine::Component& piece, engine::GameObject* other) {
        engine::Collision2D c;
        c.gameObject = other;
        c.contactCount = 1;
        c.contacts[0].point = piece.transform().Position().XY() + engine::Vec2{0, -0.8f};
        piece.OnCollisionEnter2D(c);
    }

    GameInstance* game = nullptr;
    LifeLog* lives = nullptr;
};

}  // namespace

TEST_F(SpecialTest, ThrowLevelLaunchesItsBottlesThenTheFinalPieceThenNothing) {
    // Four bottles of kind 1 and the final piece make the count of 5. The set-up throws the first
    // bottle, three calls throw the rest, the next call makes the final piece and a further one
    // does nothing.
    const int row = Throw("1,4", "2,3;8,10");
    int beforeBowi = 0;
    big->beforeBowi.Add([&] {
        ++beforeBowi;
        EXPECT_TRUE(big->Bowi);  // the piece exists when the rule counts its bullets
    });
    big->initSpactiLevel(row);
    EXPECT_TRUE(big->HappyLevel);
    EXPECT_TRUE(big->GameIsStart);
    EXPECT_EQ(big->CrazyBottleNum, 5);
    EXPECT_EQ(big->TargetCount(), 5);
    EXPECT_FALSE(big->sprite->enabled());
    EXPECT_FALSE(big->GetComponent<engine::CircleCollider2D>()->enabled());
    EXPECT_EQ(Bottles(*big).size(), 1u);  // the first one goes at once

    for (int i = 0; i < 3; ++i) big->ThrowBottle();
    EXPECT_EQ(Bottles(*big).size(), 4u);
    EXPECT_FALSE(big->Bowi);
    EXPECT_EQ(beforeBowi, 0);

    big->ThrowBottle();
    ASSERT_TRUE(big->Bowi);
    EXPECT_NE(big->Bowi->GetComponent<BowiControl>(), nullptr);
    // The final piece is not a child of the wheel, so the wheel still has four bottles after it
    // appears.
    EXPECT_EQ(big->Bowi->transform().Parent(), nullptr);
    EXPECT_EQ(big->bottleNum, 5);
    EXPECT_EQ(beforeBowi, 1);

    // Kept to show that a further call leaves the same piece in place and does not make a second
    // one.
    engine::GameObject* bowi = big->Bowi.Get();
    big->ThrowBottle();
    EXPECT_EQ(Bottles(*big).size(), 4u);
    EXPECT_EQ(big->Bowi.Get(), bowi);
    EXPECT_EQ(big->bottleNum, 5);
    EXPECT_EQ(beforeBowi, 1);
}

TEST_F(SpecialTest, TheEntryLaysOutByTheRowsKind) {
    struct Case {
        const char* name;
        int type;
        bool happy;
        size_t pieces;  // on the wheel right after the entry
        // The target cell asks for 3 bottles of each of 5 kinds. The crazy level lays out all 15
        // at once, the throw level starts with one, and a double-gun level has none yet because
        // its targets come later. An unknown type lays nothing out but still starts both wheels.
        bool doubleGun;
    } cases[] = {
        {"throw", 0, true, 1, false},
        {"crazy", 1, false, 15, false},
        {"double-gun", 2, true, 0, true},
        {"unknown", 5, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tables->specialstables.clear();
        // The flags are cleared by hand, so a value left by the previous case cannot pass for this
        // one.
        big->HappyLevel = false;
        game->isDoubleGunGame = false;
        big->GameIsStart = small->GameIsStart = false;
        big->CleanAllChild();
        // A frame lets the removed pieces go before the new ones are counted.
        Frames(1);
        const int row = AddSpecial(c.type, 0, "1,3;2,3;3,3;4,3;5,3");
        tables->specialstables[0].power = "2,3;8,10";
        big->initSpactiLevel(row);
        EXPECT_TRUE(big->GameIsStart);
        EXPECT_TRUE(small->GameIsStart);
        EXPECT_EQ(big->HappyLevel, c.happy);
        EXPECT_EQ(Bottles(*big).size(), c.pieces);
        EXPECT_EQ(game->isDoubleGunGame, c.doubleGun);
    }
    // A level row of type 3 is laid out as the throw level of the special row with its index.
    tables->specialstables.clear();
    big->HappyLevel = game->isDoubleGunGame = false;
    Throw("1,2", "2,3;8,10");
    // The stage's own cell "1,1" would give 1 bottle and the final piece, a count of 2. The 3
    // checked below comes from the special row's "1,2".
    AddStage(3, 0, "1,1");
    big->InitGameStart(0);
    EXPECT_TRUE(big->HappyLevel);
    EXPECT_EQ(big->TargetCount(), 3);
    EXPECT_EQ(Bottles(*big).size(), 1u);
}

TEST_F(SpecialTest, ThrownBottlesComeFromEitherSideWithinThePowerRanges) {
    // Level 7 plays special row 1: the power of row 0 must not be read.
    Throw("1,0", "50,60;50,60");
    const int row = Throw("1,40", "2,3;8,10");
    game->Level = 7;
    big->InitHappyLevel(row);
    // The set-up threw one, so this makes 40 bottles. One call more would bring the final piece.
    for (int i = 0; i < 39; ++i) big->ThrowBottle();
    int left = 0, right = 0;
    for (engine::GameObject* bottle : Bottles(*big)) {
        const engine::Vec3 p = bottle->transform().Position();
        auto* body = bottle->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        const engine::Vec2 v = body->velocity();  // mass 1: the impulse itself
        ASSERT_EQ(std::abs(p.x), 7.0f);
        EXPECT_EQ(p.y, 0.0f);
        (p.x > 0 ? right : left) += 1;
        // Start and sideways speed have opposite signs: from x = 7 the bottle flies left, from x =
        // -7 right, so the product is negative.
        EXPECT_LT(v.x * p.x, 0.0f) << "thrown towards the middle";
        EXPECT_GE(std::abs(v.x), 2.0f - 1e-4f);
        EXPECT_LE(std::abs(v.x), 3.0f + 1e-4f);
        EXPECT_GE(v.y, 8.0f - 1e-4f);
        EXPECT_LE(v.y, 10.0f + 1e-4f);
        const float turn = bottle->transform().Rotation();
        EXPECT_GE(turn, 30.0f);
        EXPECT_LE(turn, 89.0f);
        // The starting turn is a whole number of degrees from 30 to 89.
        EXPECT_EQ(turn, std::round(turn));
        EXPECT_NEAR(body->angularVelocity(), 300.0f, 1e-3f);
    }
    // More than 5 of the 40 must come from either side, which a thrower stuck on one side would
    // fail.
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);
}

TEST_F(SpecialTest, BrokenThrowCellsLaunchNothingAndNameTheCell) {
    // In each case the level must launch nothing and log the row together with the part of the
    // cell that is wrong. The last case has sound ranges but lists only kind 2, while a throw
    // level throws kind 1.
    struct Case {
        const char* name;
        const char* target;
        const char* power;
        const char* logged;
        int launched;
    } cases[] = {
        {"one range", "1,3", "2,3", "power \"2,3\"", 0},
        {"one number in a range", "1,3", "2,3;8", "range 2", 0},
        {"not a number", "1,3", "2,x;8,10", "power", 0},
        {"no kind 1 to throw", "2,3", "2,3;8,10", "has no kind 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tables->specialstables.clear();
        // Cleared so that a message from the previous case cannot satisfy the checks below.
        log.Clear();
        big->CleanAllChild();
        Frames(1);
        big->initSpactiLevel(Throw(c.target, c.power));
        EXPECT_EQ(static_cast<int>(Bottles(*big).size()), c.launched);
        EXPECT_TRUE(log.Contains("Specialstagetable row 0")) << log.Text();
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
}

TEST_F(SpecialTest, DoubleGunTargetsTakeTheirHitsFromTheRow) {
    struct Case {
        int healthy, coefficient, hits;
    } cases[] = {{100, 3, 33}, {100, 0, 0}, {36, 3, 12}, {2, 3, 0}};
    // The hits are healthy divided by the coefficient, rounded down: 100 / 3 gives 33, 36 / 3
    // gives 12 and 2 / 3 gives 0. A coefficient of 0 gives 0 hits instead of a division.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.healthy) + " / " + std::to_string(c.coefficient));
        tables->specialstables.clear();
        big->CleanAllChild();
        Frames(1);
        big->initSpactiLevel(DoubleGun(c.healthy, c.coefficient, "0,1"));
        EXPECT_TRUE(game->isDoubleGunGame);
        // A double-gun level has no fixed number of pieces, so both counts are -1.
        EXPECT_EQ(big->TargetCount(), -1);
        EXPECT_EQ(big->bottleNum, -1);
        EXPECT_FALSE(big->sprite->enabled());
        Seconds(0.45f);
        EXPECT_TRUE(Targets().empty()) << "half a second after the set-up";
        Frames(8);
        auto targets = Targets();
        ASSERT_EQ(targets.size(), 1u);
        EXPECT_EQ(targets[0]->hitTimes, c.hits);
        EXPECT_EQ(targets[0]->life, c.hits);
        EXPECT_EQ(targets[0]->hitLife, c.coefficient);
        EXPECT_NEAR(targets[0]->transform().Position().x, 0, 1e-4f);
        EXPECT_LT(targets[0]->transform().Position().y, -9.5f);  // below the screen, rising
        // A target reports itself at its start, with full life, no hit and no bonus.
        ASSERT_FALSE(lives->seen.empty());
        EXPECT_EQ(lives->seen.back(),
                  "LifeEvent " + std::to_string(c.hits) + " " + std::to_string(c.hits) + " 0 0");
        // Cleared so that the next case has to set it again.
        game->isDoubleGunGame = false;
    }
}

TEST_F(SpecialTest, TargetKindsCycleOverTheListAndNeverTakeKindZero) {
    struct Case {
        const char* items;
        std::vector<int> kinds;
    } cases[] = {
        {"0,1,2,3", {1, 2, 3, 1, 2, 3, 1}},
        {"0", {1, 1, 1}},
        {"0,1", {1, 1, 1}},
        {"0,1,2,3,4,5,6,7", {1, 2, 3, 4, 5, 6, 7, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        // The cycle's position is kept on the wheel between calls, so each list starts from 0
        // here.
        big->nextIndex = 0;
        std::vector<int> kinds;
        // The kind is a position in the list, and position 0 is passed over. "0,1,2,3" gives 1, 2,
        // 3 and then 1 again, while a list with the single entry "0" still gives 1.
        for (size_t i = 0; i < c.kinds.size(); ++i) kinds.push_back(big->ItemPostion(c.items));
        EXPECT_EQ(kinds, c.kinds);
    }
    // A shorter list after a longer one restarts the cycle.
    big->nextIndex = 0;
    // Three calls leave the cycle at 3, which is past the end of the shorter list, so that list
    // starts again at 1.
    for (int i = 0; i < 3; ++i) big->ItemPostion("0,1,2,3");
    EXPECT_EQ(big->ItemPostion("0,1,2"), 1);

    for (int kind = 0; kind < 8; ++kind) {
        SCOPED_TRACE(kind);
        const engine::GameObject* prototype = big->SwitchDoubleTag(kind);
        ASSERT_NE(prototype, nullptr);
        EXPECT_NE(prototype->GetComponent<DoubleGunTarget>(), nullptr);
    }
    // Kinds 0 to 7 have a template; outside that range the answer is null, which the caller has to
    // handle.
    EXPECT_EQ(big->SwitchDoubleTag(8), nullptr);
    EXPECT_EQ(big->SwitchDoubleTag(-1), nullptr);
}

TEST_F(SpecialTest, TheTargetsSpawnedFollowTheCycleAndTooLongAListSpawnsNone) {
    engine::GameObject* hand = engine::GameObject::Create("PlayController");
    auto* control = hand->AddComponent<PlayController>();
    control->Gun.Reset(engine::GameObject::Create("Gun", hand));
    // The two guns are made from the control's Gun, so that is set first.
    control->CreatDoubleGun({-2, 0, 0}, {2, 0, 0});
    ASSERT_TRUE(control->LeftgunShoot && control->RightgunShoot);
    DoubleGun(30, 3, "0,1,2,3");
    // Called directly in place of waiting for the level's own timing, so the order of the targets
    // is all that is tested.
    for (int i = 0; i < 4; ++i) big->DoubleGunTag();
    std::vector<std::string> names;
    for (auto* t : Targets()) names.push_back(t->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Target 1", "Target 2", "Target 3", "Target 1"}));
    // Both guns turn to the newest target.
    EXPECT_EQ(control->LeftgunShoot->Target.Get(), &Targets().back()->gameObject());
    EXPECT_EQ(control->RightgunShoot->Target.Get(), &Targets().back()->gameObject());

    tables->specialstables[0].hittedItem = "0,1,2,3,4,5,6,7,8";
    // Puts the cycle just before kind 8, which the nine-entry list allows but which has no
    // template. Nothing is spawned, the four targets stay, and the log names the cell.
    big->nextIndex = 7;
    big->DoubleGunTag();
    EXPECT_EQ(Targets().size(), 4u);
    EXPECT_TRUE(log.Contains("hittedItem \"0,1,2,3,4,5,6,7,8\"")) << log.Text();
}

TEST_F(SpecialTest, ATargetReportsEachHitExplodesOnItsLastAndIsGoneOnce) {
    ClearTheField();
    engine::GameObject* player = engine::GameObject::Create("GameSound");
    player->AddComponent<engine::AudioSource>();
    player->AddComponent<GameSound>();
    auto* target = engine::Instantiate(engine::Resources::Load("Prefab/ThrowThing/Target 1"))
                       ->GetComponent<DoubleGunTarget>();
    ASSERT_NE(target, nullptr);
    // Set before the target's first frame, so its start report already shows 3.
    target->hitTimes = target->life = 3;
    target->hitLife = 4;
    target->rigidbody2D->gravityScale = 0;  // held in view for the test
    // The Ref turns empty once the target is destroyed, where the plain pointer would be left
    // dangling.
    engine::Ref<DoubleGunTarget> ref = target;

    engine::GameObject* early = Bullet();
    // Below the view, where the target has not been seen yet. A bullet that meets it there is
    // neither used up nor counted.
    target->transform().SetPosition({0, -11, 0});
    Touch(*target, early);  // not yet seen: no effect
    EXPECT_FALSE(early->IsDestroying());
    Seconds(1.1f);
    ASSERT_TRUE(target->isVisable);
    EXPECT_EQ(lives->seen, (std::vector<std::string>{"LifeEvent 3 3 0 0"}));
    EXPECT_NEAR(target->transform().Position().y, 5, 1e-3f);

    // Drops sounds from the rise, so the list below shows that three hits make a single burst
    // sound.
    audio->Clear();
    // Each bullet takes one hit, and the reports count down 2, 1, 0. Each also carries the
    // target's hitLife of 4 and a bonus of 300.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* b = Bullet();
        Touch(*target, b);
        EXPECT_TRUE(b->IsDestroying());
    }
    EXPECT_EQ(lives->seen, (std::vector<std::string>{"LifeEvent 3 3 0 0", "LifeEvent 3 2 4 300",
                                                     "LifeEvent 3 1 4 300", "LifeEvent 3 0 4 300"}));
    EXPECT_EQ(audio->Played(), (std::vector<std::string>{"Sound/TargetBurst"}));
    // The picture goes at once, but the object stays until the blast has finished.
    EXPECT_TRUE(target->sprite->sprite.Empty());
    engine::ParticleSystem* blast = target->particle.Get();
    ASSERT_NE(blast, nullptr);
    // The blast is detached from the target, so it no longer follows it.
    EXPECT_EQ(blast->transform().Parent(), nullptr);
    EXPECT_TRUE(blast->gameObject().activeSelf());

    engine::GameObject* late = Bullet();  // the finished target swallows it silently
    Touch(*target, late);
    EXPECT_TRUE(late->IsDestroying());
    EXPECT_EQ(lives->seen.size(), 4u);
    EXPECT_TRUE(lives->breakBonus.empty());

    // The break event is sent when the target is destroyed and not at its last hit, so the list of
    // bonuses was still empty above.
    Seconds(blast->duration + 0.05f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(lives->breakBonus, (std::vector<int>{300}));
    EXPECT_EQ(bus->seen, (std::vector<std::string>{"BottleBreakEvent 0 hit"}));
}

TEST_F(SpecialTest, HitsPushATargetUpOnlyUpToTheirHeight) {
    ClearTheField();
    struct Case {
        const char* name;
        float y;
        bool pushed;
    } cases[] = {{"low", 1, true}, {"at 4.2", 4.2f, true}, {"above", 4.5f, false}};
    auto* target = engine::Instantiate(engine::Resources::Load("Prefab/ThrowThing/Target"))
                       ->GetComponent<DoubleGunTarget>();
    // More than the test uses, so no hit here is the last one.
    target->hitTimes = 100;
    target->rigidbody2D->gravityScale = 0;
    // Gives the target time to rise into view; before that a bullet has no effect.
    Seconds(1.1f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->transform().SetPosition({0.5f, c.y, 0});
        // Both parts differ from the result of a push, {0, 10}, so a change in either one shows.
        target->rigidbody2D->SetVelocity({1, -2});
        Touch(*target, Bullet());
        const engine::Vec2 v = target->rigidbody2D->velocity();
        EXPECT_EQ(v.x, c.pushed ? 0.0f : 1.0f);
        EXPECT_EQ(v.y, c.pushed ? 10.0f : -2.0f);
    }
    // Others than bullets change nothing.
    target->transform().SetPosition({0, 1, 0});
    target->rigidbody2D->SetVelocity({0, -2});
    Touch(*target, engine::GameObject::Create("wall"));
    // Three bullets took the 100 down to 97, including the one that did not push. The wall took
    // nothing.
    EXPECT_EQ(target->hitTimes, 97);
    EXPECT_EQ(target->rigidbody2D->velocity().y, -2.0f);
}

TEST_F(SpecialTest, ATargetWithoutHitsOnlySwallowsBulletsAndEndsOffScreen) {
    ClearTheField();
    auto* target = engine::Instantiate(engine::Resources::Load("Prefab/ThrowThing/Target 2"))
                       ->GetComponent<DoubleGunTarget>();
    // With 0 hits from the start there is no last hit to reach, so bullets vanish on the target
    // without a report and it never bursts.
    target->hitTimes = target->life = 0;
    engine::Ref<DoubleGunTarget> ref = target;
    Seconds(1.1f);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* b = Bullet();
        Touch(*target, b);
        EXPECT_TRUE(b->IsDestroying());
    }
    EXPECT_EQ(lives->seen.size(), 1u);  // only its start
    EXPECT_FALSE(target->sprite->sprite.Empty());
    Seconds(3);  // gravity takes it off the bottom
    EXPECT_FALSE(ref);
    // Falling off the screen still sends the one break event, with the same 300 as a target that
    // was shot.
    EXPECT_EQ(lives->breakBonus, (std::vector<int>{300}));
}

TEST_F(SpecialTest, AThrowerKeepsThrowingOnePieceForEveryPieceGone) {
    engine::GameObject* thrower = engine::GameObject::Create("Thrower");
    auto* throws = thrower->AddComponent<Throwbottle>();
    throws->upPower = 9;
    throws->leftpower = 2.5f;
    // The thrower's first frame throws its first piece.
    Frames(1);
    // Destroyed children stay in the list until the frame removes them, so the ones already going
    // are left out of the count.
    auto pieces = [&] {
        std::vector<ThrowTarge*> out;
        for (auto& c : thrower->Children())
            if (!c->IsDestroying())
                if (auto* p = c->GetComponent<ThrowTarge>()) out.push_back(p);
        return out;
    };
    ASSERT_EQ(pieces().size(), 1u);
    ThrowTarge* first = pieces()[0];
    const engine::Vec3 p = first->transform().Position();
    EXPECT_EQ(std::abs(p.x), 7.0f);
    const engine::Vec2 v = first->GetComponent<engine::Rigidbody2D>()->velocity();
    // The sideways power is turned towards the middle: from x = 7 the speed is -2.5, from x = -7
    // it is 2.5.
    EXPECT_NEAR(v.x, p.x > 0 ? -2.5f : 2.5f, 1e-4f);
    EXPECT_NEAR(v.y, 9, 1e-4f);

    engine::GameObject* bullet = Bullet();
    Touch(*first, bullet);
    // Unlike a double-gun target, the piece does not destroy the bullet but takes its tag away, so
    // it no longer counts as one for another piece.
    EXPECT_EQ(bullet->tag, "Untagged");
    EXPECT_EQ(bus->seen, (std::vector<std::string>{}));  // reported when it is gone
    Frames(1);
    EXPECT_EQ(bus->seen, (std::vector<std::string>{"BottleBreakEvent 0 missed"}));
    // The first piece's break event made the thrower throw a new one, so the count is 1 again.
    EXPECT_EQ(pieces().size(), 1u);

    // Any piece gone anywhere throws one more.
    GameEvents::DispatchEvent(Events::BottleBreakEvent(true));
    EXPECT_EQ(pieces().size(), 2u);

    // Its own teardown throws nothing more: the two pieces go with it and report once each.
    const size_t before = bus->seen.size();
    engine::Destroy(thrower);
    Frames(2);
    EXPECT_EQ(bus->seen.size(), before + 2);
}

TEST_F(SpecialTest, AThrownPieceLeavingTheScreenIsGone) {
    engine::GameObject* piece = engine::Instantiate(engine::Resources::Load(Throwbottle::PiecePath));
    ASSERT_NE(piece, nullptr);
    piece->transform().SetPosition({0, 0, 0});
    engine::Ref<ThrowTarge> ref = piece->GetComponent<ThrowTarge>();
    Frames(2);
    // Makes sure the piece has been in view before it is moved out, since this test is about
    // leaving the screen.
    ASSERT_TRUE(ref->isInCamera);
    piece->transform().SetPosition({0, -30, 0});
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(bus->seen, (std::vector<std::string>{"BottleBreakEvent 0 missed"}));
}
