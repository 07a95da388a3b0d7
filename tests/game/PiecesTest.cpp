/*
 * Checks the arena pieces that are shot at or blow up, and the flow light that writes its settings
 * to a graphic's material. The piece tests make prefabs in the arena fixture, let time pass or
 * call the touch handlers directly, and then read the recorded events in `bus->seen`, the audio
 * requests and the piece's own state. Since those records are shared within a test, they are
 * cleared before a step whose effects are to be seen alone. The flow light tests need no arena and
 * build a small world of their own.
 */
#include "ArenaFixture.h"
#include "RecordingLevelUI.h"

#include "engine/data/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arena/BoomControl.h"
#include "game/arena/BowiControl.h"
#include "game/arena/DoubleGunTarget.h"
#include "game/arena/SetFlowTexMaterial.h"
#include "game/arena/ThrowTarge.h"
#include "game/state/GameSound.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace zantrope;
using arena_test::ArenaTest;

namespace {

class BoomCount : public engine::Component {
public:
    int booms = 0;
    void Listen() { GameEvents::AddListener(Events::BoomEvent::TYPE, EventListener(this, &BoomCount::On)); }
    void On(const Events::Event&) { ++booms; }
    void OnDestroy() override {
        // Removes by building an equal listener from the same object and method; left in place,
        // the entry would point at a destroyed component.
        GameEvents::RemoveListener(Events::BoomEvent::TYPE, EventListener(this, &BoomCount::On));
    }
};

// Whether the blast's sound was played at a volume anyone hears.
bool BlastHeard(const engine::RecordingAudioBackend& audio) {
    // One play that stays audible is enough. A silenced one just moves the search on, since
    // another voice may still have carried the blast.
    for (const auto& r : audio.Requests())
        if (r.kind == engine::AudioRequest::Kind::Play && r.clip == "Sound/useBoom" && r.volume > 0) {
            // A voice turned down at once was never heard either.
            bool silenced = false;
            // Matched by voice and frame: a volume of 0 sent a frame later does not count as
            // silencing, since the sound was heard until then.
            for (const auto& later : audio.Requests())
                if (later.kind == engine::AudioRequest::Kind::Volume && later.voice == r.voice &&
                    later.volume == 0 && later.frame == r.frame)
                    silenced = true;
            if (!silenced) return true;
        }
    return false;
}

// The level HUD on its canvas, as the final piece finds it.
class Hud : public engine::Component, public rule_test::RecordingLevelUI {};

// Starts each test with the final piece just made and the event record empty, so what `bus->seen`
// holds afterwards comes from the test's own steps.
class BowiTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        hud = engine::GameObject::Create("UICanvas(Clone)")->AddComponent<Hud>();
        bullet = engine::GameObject::Create("bullet");
        bullet->tag = "Bullet";
        piece = engine::Instantiate(engine::Resources::Load("Prefab/Bowi"))->GetComponent<BowiControl>();
        bus->seen.clear();
    }
    // Calls the collision handler directly with one contact at the piece's own position, so no
    // physics step is needed and the effects can be read at once.
    void Hit() {
        engine::Collision2D c;
        c.gameObject = bullet;
        c.contactCount = 1;
        c.contacts[0].point = piece->transform().Position().XY();
        piece->OnCollisionEnter2D(c);
    }
    Hud* hud = nullptr;
    engine::GameObject* bullet = nullptr;
    BowiControl* piece = nullptr;
};

}  // namespace

TEST_F(ArenaTest, BombBlastsOnceShakesAndGoesAfterTwoSeconds) {
    struct Case {
        const char* name;
        bool sounds;
    } cases[] = {{"sounds on", true}, {"one-shot sounds off", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one world and one audio record. Without the clear, BlastHeard would
        // still find the first case's blast in the second.
        audio->Clear();
        engine::GameObject* player = engine::GameObject::Create("GameSound");
        player->AddComponent<engine::AudioSource>();
        auto* sound = player->AddComponent<GameSound>();
        sound->canPlayOnShot = c.sounds;
        auto* count = engine::GameObject::Create("booms")->AddComponent<BoomCount>();
        count->Listen();
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);

        engine::GameObject* bomb = engine::Instantiate(engine::Resources::Load("Prefab/Boom"));
        ASSERT_NE(bomb, nullptr);
        // A Ref turns false once its component is destroyed, so it can be asked again later, where
        // a plain pointer would dangle.
        engine::Ref<BoomControl> control = bomb->GetComponent<BoomControl>();
        ASSERT_TRUE(control);
        Frames(2);
        EXPECT_EQ(count->booms, 1);
        EXPECT_TRUE(control->Particle->activeSelf());
        Seconds(0.2f);
        EXPECT_GT(camera->shakeOffset.XY().Length(), 0.0f);  // the camera shakes either way
        EXPECT_EQ(BlastHeard(*audio), c.sounds);

        // Two frames plus 0.2 s and 1.7 s make just over 1.9 s, still short of the two seconds;
        // the 0.2 s further down passes them. The shake is over before the component goes.
        Seconds(1.7f);
        EXPECT_TRUE(control);
        EXPECT_EQ(camera->shakeOffset.XY().Length(), 0.0f);
        Seconds(0.2f);
        EXPECT_FALSE(control);  // the component goes; the blast object stays
        EXPECT_FALSE(bomb->IsDestroying());
        EXPECT_EQ(count->booms, 1);

        // The blast object outlives its component, so the test removes it, and the frame lets the
        // destroys finish before the next case.
        engine::Destroy(bomb);
        engine::Destroy(&count->gameObject());
        engine::Destroy(player);
        Frames(1);
    }
}

TEST_F(ArenaTest, BombHitsEveryBottleEvenWhenSilent) {
    engine::GameObject* player = engine::GameObject::Create("GameSound");
    player->AddComponent<engine::AudioSource>();
    player->AddComponent<GameSound>()->canPlayOnShot = false;
    // The rules answer the blast by hitting every bottle; a listener stands in for them.
    struct Hitter : engine::Component {
        Roulette* wheel = nullptr;
        void On(const Events::Event&) {
            for (auto& child : wheel->gameObject().Children())
                if (auto* t = child->GetComponent<Target>()) t->HitOn();
        }
        void OnDestroy() override {
            GameEvents::RemoveListener(Events::BoomEvent::TYPE, EventListener(this, &Hitter::On));
        }
    };
    auto* hitter = engine::GameObject::Create("rule")->AddComponent<Hitter>();
    // Set before the bomb is made, because On follows `wheel` without checking it.
    hitter->wheel = big;
    GameEvents::AddListener(Events::BoomEvent::TYPE, EventListener(hitter, &Hitter::On));
    engine::Instantiate(engine::Resources::Load("Prefab/Bottle/Bottle"), &big->gameObject());
    engine::Instantiate(engine::Resources::Load("Prefab/Bottle/Bottle"), &big->gameObject());
    Frames(1);
    engine::Instantiate(engine::Resources::Load("Prefab/Boom"));
    Frames(2);
    // Each bottle gives a break and then a hit, and one bottle is done before the next; two
    // bottles make four entries.
    EXPECT_EQ(bus->seen, (std::vector<std::string>{"BottleBreakEvent 1 hit", "HitTargetEvent 1 1",
                                                   "BottleBreakEvent 1 hit", "HitTargetEvent 1 1"}));
    EXPECT_FALSE(BlastHeard(*audio));
}

TEST_F(BowiTest, FliesInUntouchableThenSinksAndStartsTheCountdown) {
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform().Position().y, -7.0f);
    // At 0.5 s the piece is still on its way up; by 1.05 s it has arrived near 4.2 and begun to
    // sink.
    Seconds(0.5f);
    Hit();  // still flying: no effect
    EXPECT_TRUE(bus->seen.empty());
    EXPECT_EQ(hud->Count("StartTime"), 0);
    Seconds(0.55f);
    EXPECT_TRUE(piece->startDown);
    EXPECT_EQ(hud->Count("StartTime"), 1);
    const float top = piece->transform().Position().y;
    EXPECT_NEAR(top, 4.2f, 0.2f);
    Seconds(0.5f);
    // 1.5 down in half a second is a sink of 3 a second, and straight down, as x stays 0.
    EXPECT_NEAR(piece->transform().Position().y, top - 1.5f, 0.03f);
    EXPECT_EQ(piece->transform().Position().x, 0.0f);
    EXPECT_EQ(hud->Count("StartTime"), 1);
}

// A hit adds 1 to y, capped at 4.2, and a piece that reaches the cap is also centred. From 3.5 the
// sum 4.5 is cut to 4.2; from 2 it becomes 3 and x stays 0.7; from 3.2 it lands on 4.2 exactly,
// which counts as reaching the top, so x goes from -1 to 0.
TEST_F(BowiTest, AHitLiftsItByOneUpToTheTop) {
    struct Case {
        const char* name;
        engine::Vec3 at;
        engine::Vec3 after;
    } cases[] = {
        {"near the top: to the top, centred", {0.7f, 3.5f, 0}, {0, 4.2f, 0}},
        {"lower: one up, same x", {0.7f, 2, 0}, {0.7f, 3, 0}},
        {"exactly one below the top", {-1, 3.2f, 0}, {0, 4.2f, 0}},
    };
    Seconds(1.1f);
    ASSERT_TRUE(piece->startDown);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bus->seen.clear();
        // No frame runs between placing, hitting and reading, so the sinking does not blur the
        // numbers.
        piece->transform().SetPosition(c.at);
        Hit();
        const engine::Vec3 p = piece->transform().Position();
        EXPECT_NEAR(p.x, c.after.x, 1e-4f);
        EXPECT_NEAR(p.y, c.after.y, 1e-4f);
        EXPECT_EQ(bus->seen, (std::vector<std::string>{"HitTargetEvent 2 1"}));
        EXPECT_EQ(bullet->tag, "Bullet");  // the bullet flies on
    }
    // The flash ends on full alpha.
    Seconds(0.5f);
    EXPECT_EQ(piece->sprite->color.a, 1.0f);
}

TEST_F(BowiTest, StopDownExplodesItAndItReportsOnceWhenGone) {
    engine::GameObject* player = engine::GameObject::Create("GameSound");
    player->AddComponent<engine::AudioSource>();
    player->AddComponent<GameSound>();
    Seconds(1.2f);
    // StopDown does not remove the piece at once: the Ref must still hold 0.3 s later and be empty
    // after one more second.
    engine::Ref<BowiControl> ref = piece;
    piece->StopDown();
    EXPECT_FALSE(piece->startDown);
    EXPECT_TRUE(piece->sprite->sprite.Empty());
    EXPECT_EQ(piece->transform().Rotation(), 0.0f);
    EXPECT_TRUE(piece->system->gameObject().activeSelf());
    EXPECT_EQ(audio->Played(), (std::vector<std::string>{"Sound/BowiExpole"}));
    const float y = piece->transform().Position().y;
    Seconds(0.3f);
    ASSERT_TRUE(ref);
    EXPECT_EQ(piece->transform().Position().y, y);  // no longer sinks
    Hit();
    EXPECT_TRUE(bus->seen.empty());  // nor takes hits
    Seconds(1);
    EXPECT_FALSE(ref);
    // A single entry: the report comes once, when the piece goes, and the ignored hit added none.
    EXPECT_EQ(bus->seen, (std::vector<std::string>{"BottleBreakEvent 0 hit"}));
}

TEST_F(BowiTest, FallingOffScreenEndsIt) {
    engine::Ref<BowiControl> ref = piece;
    Seconds(1.0f);
    // Ten times the usual 3 a second, so from a top near 4.2 the next second takes it far below
    // the screen.
    piece->downSpeed = 30;
    Seconds(1.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(bus->seen, (std::vector<std::string>{"BottleBreakEvent 0 hit"}));
}

// Only a bullet's touch counts, by collision or trigger; the double-gun target takes collisions only.
TEST_F(ArenaTest, EveryShootablePieceCountsOnlyTheTouchesOfABullet) {
    engine::GameObject::Create("UICanvas(Clone)")->AddComponent<Hud>();
    auto saw = [this](const char* line) { return std::ranges::count(bus->seen, line) > 0; };
    // Each row says how to make a piece ready for a touch and how to tell that it took one, as the
    // signs differ: an event, the piece being destroyed or the bullet being destroyed.
    struct Piece {
        const char* name;
        const char* path;
        std::function<void(engine::GameObject&)> ready;
        // Whether the touch was taken, seen from what the piece does with it.
        std::function<bool(engine::GameObject& piece, engine::GameObject& bullet)> counted;
        bool takesTriggers;
    };
    const Piece pieces[] = {
        {"bottle", "Prefab/Bottle/Bottle", [](engine::GameObject&) {},
         [&](engine::GameObject&, engine::GameObject&) { return saw("HitTargetEvent 1 1"); }, true},
        {"thrown piece", "Prefab/Bottle/Bottle_center 1", [](engine::GameObject&) {},
         [](engine::GameObject& piece, engine::GameObject&) { return piece.IsDestroying(); }, true},
        {"double-gun target", "Prefab/ThrowThing/Target",
         [](engine::GameObject& piece) { piece.GetComponent<DoubleGunTarget>()->isVisable = true; },
         [](engine::GameObject&, engine::GameObject& bullet) { return bullet.IsDestroying(); }, false},
        {"final piece", "Prefab/Bowi",
         [](engine::GameObject& piece) { piece.GetComponent<BowiControl>()->startDown = true; },
         [&](engine::GameObject&, engine::GameObject&) { return saw("HitTargetEvent 2 1"); }, true},
    };
    enum class Touch { BulletCollision, BulletTrigger, OtherCollision };
    for (const Piece& p : pieces)
        for (Touch touch : {Touch::BulletCollision, Touch::BulletTrigger, Touch::OtherCollision}) {
            SCOPED_TRACE(std::string(p.name) + " touch " + std::to_string(static_cast<int>(touch)));
            // A new piece and a new toucher for each of the 12 pairings, since a counted touch can
            // destroy either.
            engine::GameObject* piece = engine::Instantiate(engine::Resources::Load(p.path));
            ASSERT_NE(piece, nullptr);
            p.ready(*piece);
            engine::GameObject* other = engine::GameObject::Create("other");
            other->tag = touch == Touch::OtherCollision ? "Untagged" : "Bullet";
            // Cleared after the piece is made and readied, so that just the touch is recorded.
            bus->seen.clear();
            auto* shootable = piece->GetComponent<Shootable>();
            ASSERT_NE(shootable, nullptr);
            if (touch == Touch::BulletTrigger) {
                shootable->OnTriggerEnter2D(*other->AddComponent<engine::CircleCollider2D>());
            } else {
                engine::Collision2D c;
                c.gameObject = other;
                c.contactCount = 1;
                shootable->OnCollisionEnter2D(c);
            }
            // A bullet's collision counts for all four pieces, its trigger for all but the
            // double-gun target, and the untagged collision for none.
            const bool expected =
                touch == Touch::BulletCollision || (touch == Touch::BulletTrigger && p.takesTriggers);
            // Read before the next frame, while an object on its way out can still be asked
            // IsDestroying.
            EXPECT_EQ(p.counted(*piece, *other), expected);
            engine::Destroy(piece);
            engine::Destroy(other);
            Frames(1);
        }
}

TEST(FlowLight, WritesEveryParameterToTheImagesOwnMaterial) {
    engine::World world;
    engine::GameObject* go = engine::GameObject::Create("button");
    go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::Image>();
    auto* flow = go->AddComponent<SetFlowTexMaterial>();
    // Texture, tint and tiling are set here; the other numbers checked before `speed` changes are
    // the component's own defaults, such as 2 for _MoveSpeed.
    flow->flowTex.path = "Sprites/Pieces/flowlight";
    flow->tintCol = {1, 0.8f, 0.2f, 1};
    flow->tiling = {2, 3};
    world.Step(0.01f);
    const engine::Material* m = image->material.Get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader, "UI/Unlit/Flowlight");
    EXPECT_EQ(m->GetTexture("_FlowTex"), "Sprites/Pieces/flowlight");
    EXPECT_EQ(m->GetColor("_FlowlightColor").g, 0.8f);
    EXPECT_EQ(m->GetFloat("_MoveSpeed"), 2.0f);
    EXPECT_EQ(m->GetVector("_Tiling").y, 3.0f);
    for (auto [name, value] : std::vector<std::pair<const char*, float>>{{"_AmScale", 0.05f},
                                                                         {"_WidthRate", 1},
                                                                         {"_HeightRate", 1},
                                                                         {"_XOffset", 0},
                                                                         {"_YOffset", 0},
                                                                         {"_ClipSoftX", 10},
                                                                         {"_ClipSoftY", 10},
                                                                         {"_Width", 1}}) {
        SCOPED_TRACE(name);
        // HasFloat tells a 0 that was written, as for _XOffset, from a float that was never set.
        EXPECT_TRUE(m->HasFloat(name));
        EXPECT_EQ(m->GetFloat(name), value);
    }
    flow->speed = 5;  // written again every frame
    world.Step(0.01f);
    EXPECT_EQ(image->material.Get()->GetFloat("_MoveSpeed"), 5.0f);
}

TEST(FlowLight, AnotherGraphicKeepsItsMaterialAndGetsNoneMade) {
    engine::World world;
    engine::GameObject* plain = engine::GameObject::Create("label");
    plain->AddComponent<engine::RectTransform>();
    auto* bare = plain->AddComponent<engine::Text>();
    plain->AddComponent<SetFlowTexMaterial>();
    engine::GameObject* styled = engine::GameObject::Create("title");
    styled->AddComponent<engine::RectTransform>();
    auto* text = styled->AddComponent<engine::Text>();
    text->material.Edit().shader = "UI/Outline";
    styled->AddComponent<SetFlowTexMaterial>();
    world.Step(0.01f);
    EXPECT_EQ(bare->material.Get(), nullptr);
    ASSERT_NE(text->material.Get(), nullptr);
    EXPECT_EQ(text->material.Get()->shader, "UI/Outline");
    // The parameters are still written into a material that was already there; its shader is left
    // as it was, where an Image gets the flow light's.
    EXPECT_EQ(text->material.Get()->GetFloat("_ClipSoftX"), 10.0f);
}
