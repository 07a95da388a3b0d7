/*
 * Fires the gun templates in a stepped world and checks what a press yields: bullets and the
 * volley they belong to, shells, sounds, flash, recoil and aim. A typical case makes a gun with
 * MakeGun, calls Shoot, advances time with Frames or Seconds, then reads Bullets, Shells,
 * PlayTimes or the log. The cases that time or count shots by their sound call MakeSoundPlayer
 * before the first Shoot. The closing tests check the prize gun list against the level labels and
 * follow the far end of the aim line.
 */
#include "ShootingFixture.h"

#include "engine/base/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/shooting/PrizeGuns.h"
#include "game/state/GameInstance.h"
#include "levels/LevelBuilder.h"

#include <cmath>

using namespace zantrope;
using engine::Vec2;

namespace {

class GunTest : public shooting_test::ShootingTest {
protected:
    // Direction of flight in the guns' own convention, where 0 is straight up and positive turns
    // anticlockwise. atan2 measures from the x axis, hence the 90 taken off: velocity (0, 5) gives
    // 90 - 90 = 0, and (-5, 0) gives 180 - 90 = 90. The bullet must carry a Rigidbody2D, since the
    // result is used unchecked.
    static float Heading(const Bullet* b) {
        Vec2 v = b->GetComponent<engine::Rigidbody2D>()->velocity();
        return std::atan2(v.y, v.x) * engine::kRadToDeg - 90;
    }
};

TEST_F(GunTest, EachPressFiresItsGunsBulletsShellsAndSound) {
    struct Case {
        const char* path;
        const char* sound;
        size_t bullets;
        int kind;
    } cases[] = {
        {"Prefab/gun/handgun", "Sound/handgun", 1, 0},
        {"Prefab/gun/AwmGun", "Sound/Awm", 4, 1},
        {"Prefab/gun/Kar98Gun", "Sound/Kar98", 3, 1},
        {"Prefab/gun/Win94Gun", "Sound/win94", 2, 1},
        {"Prefab/DoubleGun/Doublehandgun", "Sound/handgun", 1, 0},
    };
    MakeSoundPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GunBase* gun = MakeGun(c.path);
        ASSERT_NE(gun, nullptr);
        // Sounds pile up over the whole loop, and the first and last cases share "Sound/handgun",
        // so each press is measured against the count just before it.
        size_t sounds = PlayTimes(c.sound).size();
        gun->Shoot();
        std::vector<Bullet*> shot = Bullets();
        ASSERT_EQ(shot.size(), c.bullets);
        EXPECT_EQ(Shells(), c.bullets);
        EXPECT_EQ(PlayTimes(c.sound).size(), sounds + 1);
        // The last one made holds the volley, itself included; they fly straight up.
        int last = 0;
        for (Bullet* b : shot) {
            EXPECT_EQ(b->type, c.kind);
            EXPECT_NEAR(Heading(b), 0, 1e-3);
            if (b->isLast) {
                ++last;
                EXPECT_EQ(b->bullets.size(), c.bullets);
                EXPECT_EQ(b->bullets.back().bullet.Get(), b);
            }
        }
        EXPECT_EQ(last, 1);
        EXPECT_TRUE(shot.back()->isLast);
        // The gun goes first, so its bullets and shells have to finish their flight without it.
        // Both counts must be back at zero before the next case, which expects only its own
        // volley.
        engine::Destroy(&gun->gameObject());
        Seconds(1.5f);  // bullets and shells leave the screen
        EXPECT_TRUE(Bullets().empty());
        EXPECT_EQ(Shells(), 0u);
    }
    // Every shell clinked once as it left the screen.
    EXPECT_EQ(PlayTimes("Sound/BullDown").size(), 1u + 4 + 3 + 2 + 1);
}

TEST_F(GunTest, TheShotgunFansThreeBulletsWithOneFlashAndOneRecoil) {
    GunBase* gun = MakeGun("Prefab/gun/Shotgun");
    ASSERT_NE(gun, nullptr);
    engine::Transform* skin = gun->transform().Find("gun/gun_skin");
    ASSERT_NE(skin, nullptr);
    float restY = skin->Position().y;
    gun->Shoot();
    std::vector<Bullet*> shot = Bullets();
    ASSERT_EQ(shot.size(), 3u);
    // Degrees, positive to the left, in the order the bullets are made. The loop checks the
    // picture's rotation and the velocity separately, as either could be wrong alone.
    const float spreads[] = {7, 0, -7};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(shot[i]->transform().Rotation(), spreads[i], 1e-3);
        EXPECT_NEAR(Heading(shot[i]), spreads[i], 1e-3);
    }
    EXPECT_TRUE(shot[2]->isLast);
    EXPECT_FALSE(shot[0]->isLast || shot[1]->isLast);
    EXPECT_EQ(shot[2]->bullets.size(), 3u);
    EXPECT_EQ(Shells(), 3u);
    // A flash per bullet would give 27 particles here instead of 9.
    EXPECT_EQ(gun->GunFire->particleCount(), 9);  // one burst of the flash
    EXPECT_TRUE(gun->doAnim);
    Frames(3);
    EXPECT_LT(skin->Position().y, restY - 0.1f);  // kicked back
    Seconds(0.1f);
    EXPECT_FALSE(gun->doAnim);
    EXPECT_NEAR(skin->Position().y, restY, 1e-4);
    // Only the picture moved: the muzzle stayed put.
    EXPECT_NEAR(gun->bulletFireTransform->transform().Position().y, -7.6f + 1.8f, 1e-4);
}

TEST_F(GunTest, ARecoilRunsOncePerPressHoweverManyBulletsItFires) {
    GunBase* gun = MakeGun("Prefab/gun/AwmGun");
    gun->Shoot();
    // Kill returns how many tweens it ended. No frame has run since the press, so the recoil is
    // still active; one started for each of this gun's four bullets would show up as more than 1.
    EXPECT_EQ(engine::Tweens::Kill(gun->gun->transform()), 1);
}

TEST_F(GunTest, BurstGunsFireEveryTenthOfASecondAndTheLastHoldsTheBurst) {
    struct Case {
        const char* path;
        const char* sound;
        int count;
    } cases[] = {{"Prefab/gun/Mi6Gun", "Sound/M16", 3},
                 {"Prefab/gun/ThomsonSubmachineGun", "Sound/Thomsonsubmachinegun", 2}};
    MakeSoundPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GunBase* gun = MakeGun(c.path);
        double start = engine::Time::time;
        gun->Shoot();
        engine::Ref<Bullet> last;
        // Looks before stepping, so a bullet fired by the press itself is seen, then polls each
        // frame until one is marked last. A marked bullet left over from the previous case would
        // end this loop too early, so the earlier burst must have gone by now.
        for (int f = 0; f < 60; ++f) {
            for (Bullet* b : Bullets())
                if (b->isLast) last.Reset(b);
            if (last) break;
            Frames(1);
        }
        std::vector<double> times = PlayTimes(c.sound);
        ASSERT_EQ(times.size(), static_cast<size_t>(c.count));
        // For a burst of three the shots are due at 0, 0.1 and 0.2 s. The tolerance of 1/120 s
        // leaves room for a shot that falls on a neighbouring step.
        for (int i = 0; i < c.count; ++i) EXPECT_NEAR(times[i] - start, 0.1 * i, 1.0 / 120 + 1e-6);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->bullets.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(last->bullets.back().bullet.Get(), last.Get());
        // The burst is over: nothing more comes.
        Seconds(0.5f);
        EXPECT_EQ(PlayTimes(c.sound).size(), static_cast<size_t>(c.count));
        engine::Destroy(&gun->gameObject());
        // Destruction takes effect when the world steps, so this frame clears the gun away before
        // the next one is made.
        Frames(1);
    }
}

TEST_F(GunTest, APressDuringABurstStartsASecondBurst) {
    GunBase* gun = MakeGun("Prefab/gun/Mi6Gun");
    MakeSoundPlayer();
    gun->Shoot();
    Seconds(0.05f);
    gun->Shoot();
    Seconds(0.5f);
    // Three from each press. The second press comes at 0.05 s, between the first two shots of the
    // first burst, and must neither cancel that burst nor be swallowed by it.
    EXPECT_EQ(PlayTimes("Sound/M16").size(), 6u);
}

TEST_F(GunTest, TheGatlingStreamsTenBulletsASecondUntilReleased) {
    GunBase* gun = MakeGun("Prefab/gun/GatlingGun");
    ASSERT_EQ(gun->GunName, GunBase::GATLING_NAME);
    MakeSoundPlayer();
    gun->Shoot();
    Seconds(1.0f);
    int shots = events->Count(Events::ShotEvent::TYPE);
    // Shots at 0, 0.1 and so on up to 0.9 s make ten; an eleventh due at 1.0 s may or may not fall
    // inside the last step.
    EXPECT_GE(shots, 10);
    EXPECT_LE(shots, 11);
    EXPECT_EQ(PlayTimes("Sound/GatlingGun").size(), static_cast<size_t>(shots));
    gun->StopShoot();
    Seconds(0.5f);
    EXPECT_EQ(events->Count(Events::ShotEvent::TYPE), shots);
    // Each bullet was a volley of one.
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(GunTest, OtherGunsIgnoreTheRelease) {
    GunBase* gun = MakeGun("Prefab/gun/Mi6Gun");
    MakeSoundPlayer();
    gun->Shoot();
    gun->StopShoot();
    // Long enough for the shots at 0, 0.1 and 0.2 s, which must all come although the release
    // followed the press at once.
    Seconds(0.3f);
    EXPECT_EQ(PlayTimes("Sound/M16").size(), 3u);
}

TEST_F(GunTest, ABulletTemplateWithoutABodyIsNamedAndFiresNothing) {
    GunBase* gun = MakeGun("Prefab/gun/GatlingGun");
    gun->bulletPrefab.path = "Prefab/Bullet/BullShell";  // has a body: fine
    gun->Shoot();
    gun->StopShoot();
    EXPECT_EQ(Bullets().size(), 0u);              // the shell template carries no Bullet
    gun->bulletPrefab.path = "Prefab/GameSound";  // no body
    gun->Shoot();
    // Held long enough for several shots at ten a second, which is what gives the single error
    // counted below its meaning.
    Seconds(0.35f);
    gun->StopShoot();
    EXPECT_TRUE(log.Contains("Prefab/GameSound")) << log.Text();
    EXPECT_TRUE(log.Contains("has no Rigidbody2D")) << log.Text();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // said once, not per bullet
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(GunTest, TheAimLineShowsAsTheTemplateSaysAndOnRequest) {
    GunBase* gun = MakeGun("Prefab/gun/handgun");
    ASSERT_TRUE(gun->Laser);
    EXPECT_TRUE(gun->Laser->activeSelf());
    gun->DissMissLaser();
    EXPECT_FALSE(gun->Laser->activeSelf());
    gun->ShowLaserLine();
    EXPECT_TRUE(gun->Laser->activeSelf());
    // The flag alone changes nothing on screen; isShowLaser applies it. The line was switched on
    // just above, so its going dark can only come from the flag.
    gun->ShowLaser = false;
    gun->isShowLaser();
    EXPECT_FALSE(gun->Laser->activeSelf());
}

TEST_F(GunTest, LookTargetAngleTurnsTheGunsUpTowardsTheTarget) {
    struct Case {
        float rotation;
        engine::Vec3 target;
        // Compared modulo a full turn: the target on the right is -90 from a start of 0 but 270
        // from a start of 200, the same direction.
        float expected;
    } cases[] = {
        {0, {0, 5, 0}, 0},      {0, {-5, 0, 0}, 90},   {0, {5, 0, 0}, -90},
        {150, {0, -5, 0}, 180}, {200, {5, 0, 0}, 270},
    };
    engine::GameObject* holder = engine::GameObject::Create("holder");
    for (const Case& c : cases) {
        holder->transform().localRotation = c.rotation;
        engine::Vec3 r = GunBase::LookTargetAngle(holder->transform(), c.target);
        EXPECT_NEAR(std::fmod(r.z - c.expected + 720, 360), 0, 1e-3) << c.rotation;
    }
}

TEST_F(GunTest, DoubleGunsRestFacingInwardsAndTurnToTheirTarget) {
    GameInstance* game = engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
    game->isDoubleGunGame = true;
    engine::GameObject* holder = engine::GameObject::Create("Gun");
    holder->transform().localPosition = {0, 6, 0};
    GunBase* left = MakeGun("Prefab/DoubleGun/Doublehandgun");
    GunBase* right = MakeGun("Prefab/DoubleGun/Doublehandgunright");
    left->transform().SetParent(&holder->transform(), false);
    right->transform().SetParent(&holder->transform(), false);
    left->transform().localPosition = {-3, 0, 0};
    right->transform().localPosition = {3, 0, 0};
    Seconds(1);
    // The rest angles mirror each other around 180, straight down: 210 points the left gun down
    // and to the right, 150 points the right gun down and to the left.
    EXPECT_NEAR(left->transform().localRotation, 210, 0.01);
    EXPECT_NEAR(right->transform().localRotation, 150, 0.01);
    engine::GameObject* target = engine::GameObject::Create("target");
    target->transform().localPosition = {3, 0, 0};
    right->Target.Reset(target);
    Frames(1);
    // Straight down from (3, 6) to (3, 0).
    EXPECT_NEAR(std::fmod(right->transform().Rotation() + 720, 360), 180, 1e-3);
    game->isDoubleGunGame = false;
    // Zero is neither the rest angle nor a turn towards a target, so any turning in the next
    // frames would show.
    left->transform().localRotation = 0;
    Frames(5);
    EXPECT_EQ(left->transform().localRotation, 0);  // outside the level nothing turns
}

TEST(PrizeGunList, FollowsTheLevelTablesLabelsAndEachTemplateNamesItself) {
    engine::World world;
    engine::LogCapture log;
    // Must hold before the loop below, which uses one index for both lists.
    ASSERT_EQ(std::size(levels::PrizeGunNames), PrizeGuns.size());
    for (size_t i = 0; i < PrizeGuns.size(); ++i) EXPECT_EQ(PrizeGuns[i].label, levels::PrizeGunNames[i]);
    for (const PrizeGun& g : PrizeGuns) {
        SCOPED_TRACE(std::string(g.label));
        // Reads the loaded template itself, without instantiating it, so the values checked are
        // those stored in the prefab.
        const engine::GameObject* proto = engine::Resources::Load(std::string(g.path));
        ASSERT_NE(proto, nullptr) << log.Text();
        const GunBase* gun = proto->GetComponent<GunBase>();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->TypeName(), g.label);
        EXPECT_EQ(gun->GunPath, g.path);
        EXPECT_FALSE(gun->GunSkin.Empty());
        EXPECT_FALSE(gun->GunName.empty());
        EXPECT_FALSE(gun->Gundes.empty());
    }
}

}  // namespace

namespace {

class AimLineTest : public shooting_test::ShootingTest {};

TEST_F(AimLineTest, TheFarEndFollowsBreakablePiecesAndStaysOverEmptySpace) {
    GunBase* gun = MakeGun("Prefab/gun/handgun");
    engine::LineRenderer* line = gun->Laser->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    engine::GameObject* bottle = Box("bottle", {0, 2}, {1, 1}, "Destroyable");
    Frames(2);
    float muzzle = -7.6f + 1.6f;
    EXPECT_NEAR(line->GetPosition(0).y, muzzle, 1e-4);
    // The box is centred at y = 2 and 1 high, so its lower face is at 2 - 0.5 = 1.5.
    EXPECT_NEAR(line->GetPosition(1).y, 1.5f, 1e-3);  // the bottle's lower face
    float offset = line->textureOffset.x;
    // A wheel in the way is not a breakable piece: the end stays on the bottle.
    engine::GameObject* wheel = Box("wheel", {0, 0}, {4, 0.5f});
    Frames(2);
    // Had the wheel stopped the line, the end would be at its lower face, 0 - 0.25 = -0.25.
    EXPECT_NEAR(line->GetPosition(1).y, 1.5f, 1e-3);
    engine::Destroy(wheel);
    engine::Destroy(bottle);
    Frames(2);
    EXPECT_NEAR(line->GetPosition(1).y, 1.5f, 1e-3);  // nothing ahead: it stays
    EXPECT_GT(line->textureOffset.x, offset);         // and keeps scrolling
    Box("near", {0, -2}, {1, 1}, "Destroyable");
    Frames(1);
    // The kept end is not frozen: a new breakable piece moves it within one frame, to -2 - 0.5 =
    // -2.5.
    EXPECT_NEAR(line->GetPosition(1).y, -2.5f, 1e-3);
}

}  // namespace
