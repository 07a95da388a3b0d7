// The shipped HUD template and the play scene through it. In this file, in order:
//   the template: references, button calls, named buttons, the animator
//   the scene: the intro, the card, the best score, game over, the first-hit marker, the
//   left-handed layout, the double guns; the HUD against the play field at every screen shape
#include "PlaySceneFixture.h"
#include "ScreenBoxes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/private/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCall.h"
#include "engine/ui/UiSystem.h"
#include "game/arena/Roulette.h"
#include "game/arena/Target.h"
#include "game/classic/GameRule.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/PlayController.h"
#include "game/shooting/PrizeGuns.h"
#include "game/state/Boot.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/AchievementToast.h"
#include "game/ui/LevelUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zantrope;

namespace {

using play_scene::Descendant;

// Visits the parent before its children, starting with root itself. The child count is read again
// on every pass, so fn should not add or remove objects while the walk runs.
void EachObject(engine::GameObject& root, const std::function<void(engine::GameObject&)>& fn) {
    fn(root);
    for (int i = 0; i < root.transform().ChildCount(); ++i)
        EachObject(root.transform().GetChild(i)->gameObject(), fn);
}

// Whether some component on `target` has a registered method `method`.
bool TakesMethod(engine::GameObject& target, const std::string& method) {
    // Climbs from the component's own type through its bases, so inherited methods count too. A
    // type the registry doesn't know gives a null start and is simply passed over.
    for (auto& c : target.Components())
        for (const engine::TypeInfo* t = engine::TypeRegistry::Get().Find(c->TypeName()); t; t = t->Base())
            if (t->FindMethod(method)) return true;
    return false;
}

// The shipped HUD template, as a copy in a world of its own.
class HudTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root has to be set before the template is loaded by its path. A failed
        // assertion in SetUp makes gtest skip the test body, so the tests can use hud and ui
        // without checking them.
        engine::Resources::SetRoot(std::filesystem::path(ZAN_SOURCE_DIR) / "assets");
        hud = world.Instantiate(engine::LoadTemplatePrototype("Prefab/UICanvas"));
        ASSERT_NE(hud, nullptr);
        ui = hud->GetComponent<LevelUI>();
        ASSERT_NE(ui, nullptr);
    }

    // Owns the instantiated HUD; hud and ui only point into it.
    engine::World world;
    engine::GameObject* hud = nullptr;
    LevelUI* ui = nullptr;
};

// A layout that forgets a reference fails here, not in the player's hands.
TEST_F(HudTemplateTest, EveryReferenceOfTheNormalLevelHudIsSet) {
    struct Field {
        const char* name;
        bool set;
    };
    const Field fields[] = {
        {"LevelText", bool(ui->LevelText)},
        {"SecordText", bool(ui->SecordText)},
        {"BestScordText", bool(ui->BestScordText)},
        {"BullNum", bool(ui->BullNum)},
        {"leftBull", bool(ui->leftBull)},
        {"ContinuouNum", bool(ui->ContinuouNum)},
        {"ContinuouGroupForm", bool(ui->ContinuouGroupForm)},
        {"ContinuousForm", bool(ui->ContinuousForm)},
        {"ContinuousNum", bool(ui->ContinuousNum)},
        {"ContinuousText", bool(ui->ContinuousText)},
        {"BatterText", bool(ui->BatterText)},
        {"ContinuousImage", bool(ui->ContinuousImage)},
        {"ContinuousImageBg", bool(ui->ContinuousImageBg)},
        {"oneSprite", !ui->oneSprite.path.empty()},
        {"twoSprite", !ui->twoSprite.path.empty()},
        {"threeSprite", !ui->threeSprite.path.empty()},
        {"fourSprite", !ui->fourSprite.path.empty()},
        {"fiveSprite", !ui->fiveSprite.path.empty()},
        {"sixSprite", !ui->sixSprite.path.empty()},
        {"SettingPop", bool(ui->SettingPop)},
        {"soundImage", bool(ui->soundImage)},
        {"BGMImage", bool(ui->BGMImage)},
        {"soundOpen", !ui->soundOpen.path.empty()},
        {"soundClose", !ui->soundClose.path.empty()},
        {"BGMOpen", !ui->BGMOpen.path.empty()},
        {"BGMClose", !ui->BGMClose.path.empty()},
        {"exitPanel", bool(ui->exitPanel)},
        {"input", bool(ui->input)},
        {"animator", bool(ui->animator)},
        {"BoomNum", bool(ui->propCounts.bomb)},
        {"LaserNum", bool(ui->propCounts.laser)},
        {"BullInfiniteNum", bool(ui->propCounts.bull)},
        {"bullSlider", bool(ui->bullSlider)},
        {"BullSlider", bool(ui->BullSlider)},
        {"BullStopTime", bool(ui->BullStopTime)},
        {"gift", bool(ui->giftPop.pop)},
        {"OpenGiftButton", bool(ui->giftPop.openButton)},
        {"BombPop", bool(ui->propPops.bomb)},
        {"LaserPop", bool(ui->propPops.laser)},
        {"infinitePop", bool(ui->propPops.bull)},
        {"GunPop", bool(ui->gunOffer.pop)},
        {"GunImage", bool(ui->gunOffer.image)},
        {"GunTitle", bool(ui->gunOffer.title)},
        {"GunDes", bool(ui->gunOffer.des)},
        {"ChallengePop", bool(ui->ChallengePop)},
        {"GunExpired", bool(ui->GunExpired)},
        {"UnLockChallenge", bool(ui->UnLockChallenge)},
        {"CrazySystem", !ui->CrazySystem.path.empty()},
        {"FrezzSystem", !ui->FrezzSystem.path.empty()},
        {"GameComplete", bool(ui->GameCompletePanel)},
        {"NextLevelText", bool(ui->NextLevelText)},
        {"AddButtleText", bool(ui->AddButtleText)},
        {"GameOver", bool(ui->GameOver)},
        {"GameoverText", bool(ui->GameoverText)},
        {"gameoverScordText", bool(ui->gameoverScordText)},
        {"gameoverHightText", bool(ui->gameoverHightText)},
        {"GameOverButton", bool(ui->GameOverButton)},
        {"KeepLifeButton", bool(ui->KeepLifeButton)},
    };
    for (const Field& f : fields) EXPECT_TRUE(f.set) << f.name;

    // The level-transition line moves with its bullet icon, a child named "Image".
    ASSERT_TRUE(ui->NextLevelText);
    EXPECT_NE(ui->NextLevelText->transform().Find("Image"), nullptr);
    // Each toast fades itself and its one text.
    for (auto* toast : {ui->GunExpired.Get(), ui->UnLockChallenge.Get()}) {
        ASSERT_NE(toast, nullptr);
        ASSERT_EQ(toast->transform().ChildCount(), 1);
        EXPECT_NE(toast->transform().GetChild(0)->gameObject().GetComponent<engine::Text>(), nullptr);
    }
    // The gun offer indexes the prize guns as the level table's gun weights do.
    ASSERT_EQ(ui->guns.size(), PrizeGuns.size());
    for (size_t i = 0; i < PrizeGuns.size(); ++i) EXPECT_EQ(ui->guns[i].path, PrizeGuns[i].path) << i;
    EXPECT_NE(Descendant(*hud, "MainLeveUi"), nullptr);
    EXPECT_NE(Descendant(*hud, LevelUI::DevControlsName), nullptr);
}

TEST_F(HudTemplateTest, EveryButtonCallsAMethodItsTargetHas) {
    int buttons = 0;
    EachObject(*hud, [&](engine::GameObject& go) {
        auto* button = go.GetComponent<engine::Button>();
        if (!button) return;
        ++buttons;
        EXPECT_FALSE(button->onClick.empty()) << go.name << " does nothing";
        for (auto& c : button->onClick) {
            // A fatal assertion here leaves only the lambda, so the walk goes on with the next
            // object. It is needed because the next check dereferences the target.
            ASSERT_TRUE(c.target) << go.name << ": " << c.method << " has no target";
            EXPECT_TRUE(TakesMethod(*c.target, c.method))
                << go.name << ": " << c.target->name << " has no " << c.method;
        }
    });
    // Without this, a template that had lost its buttons would pass with nothing checked.
    EXPECT_GT(buttons, 0);
}

// The bot and the end-to-end tests press buttons by these names.
TEST_F(HudTemplateTest, ButtonsPressedByNameCallTheirOperations) {
    const std::pair<const char*, const char*> named[] = {
        {"GameStartButton", "GameStart"},
        {"NextLevelButton", "NextLevel"},
        {"GameOverButton", "BackToMain"},
        {"KeepLifeButton", "KeepLife"},
        {"OpenGiftButton", "OpenGift"},
        {"CloseGiftButton", "CloseGift"},
        {"TakeBombButton", "SetBomb"},
        {"TakeLaserButton", "SetLaser"},
        {"TakeBulletButton", "SetUnuseButtle"},
        {"TakeGunButton", "SetGun"},
        {"ChallengeOkButton", "SetChallenge"},
        {"BoomButton", "UseBoom"},
        {"LaserButton", "UseLaser"},
        {"InfiniteBullButton", "UseInFiniteBull"},
        {"SettingButton", "ShowSetting"},
        {"CloseSettingButton", "MissSetting"},
        {"ReturnMainButton", "ReturnMain"},
        {"SoundButton", "ChangeSound"},
        {"BGMButton", "ChangeBGMSound"},
    };
    for (auto [name, method] : named) {
        engine::GameObject* go = Descendant(*hud, name);
        ASSERT_NE(go, nullptr) << name;
        auto* button = go->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        // Exactly one call, so a press cannot trigger a second operation. It must go to the root,
        // which carries LevelUI.
        ASSERT_EQ(button->onClick.size(), 1u) << name;
        EXPECT_EQ(button->onClick[0].method, method) << name;
        EXPECT_EQ(button->onClick[0].target.Get(), hud) << name;
    }
    // The settings pop-up opens the full settings panel, the canvas's last child.
    engine::GameObject* more = Descendant(*hud, "MoreSettingsButton");
    ASSERT_NE(more, nullptr);
    auto& calls = more->GetComponent<engine::Button>()->onClick;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "Open");
    // Compared by position, so a panel added to the canvas after this one makes the check fail.
    EXPECT_EQ(calls[0].target.Get(),
              &hud->transform().GetChild(hud->transform().ChildCount() - 1)->gameObject());
}

TEST_F(HudTemplateTest, AnimatorHasTheParametersAndStatesTheHudUses) {
    ASSERT_TRUE(ui->animator);
    const engine::AnimatorController* controller = ui->animator->Controller();
    ASSERT_NE(controller, nullptr);
    // The spellings must match the controller's exactly; isContinuou and isContinuous are separate
    // parameters. Zero is a valid index, so only a negative result counts as missing.
    for (const char* p : {"isContinuou", "isContinuous", "Nextlevel", "GameOne", "IsSpecial", "IsHapply",
                          "isCrazy", "isDoubleGun", "ShowScore"})
        EXPECT_GE(controller->FindParameter(p), 0) << p;
    for (const char* s : {"SpecialScoreAnimation", "SpelicalevelEndAnimation"})
        EXPECT_GE(controller->FindState(s), 0) << s;
}

using HudSceneTest = play_scene::PlaySceneTest;

TEST_F(HudSceneTest, FirstLevelIntroStartsPlayFromItsButton) {
    Load(0);
    EXPECT_TRUE(Shown("GameStartButton"));
    // Nothing may be on the roulette while the intro is up; the targets come only after the tap.
    EXPECT_EQ(rule->roulette->TargetCount(), 0);
    Tap("GameStartButton");
    Frames(60);
    EXPECT_FALSE(Shown("StartUi"));
    EXPECT_GT(rule->roulette->TargetCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// The card goes on once, whether the player taps it, taps it again while it
// leaves, or leaves it alone.
TEST_F(HudSceneTest, TransitionCardAdvancesOneLevelOnce) {
    Load(2);  // a continued run shows the card of the saved level first
    EXPECT_TRUE(Shown("NextLevelButton"));
    Frames(60);
    Tap("NextLevelButton");
    EXPECT_EQ(GameInstance::instance->Level, 3);
    // Pressed again while the card is leaving. A second advance would give level 4, so the level
    // is read once more after 120 frames, when a delayed step would have run as well.
    Tap("NextLevelButton");
    Frames(120);
    EXPECT_EQ(GameInstance::instance->Level, 3);
    EXPECT_FALSE(Shown("NextLevelUi"));

    // The argument does not set the level: the card goes on from 3 to 4, whatever the 5 says.
    ui->NextLevelAnim(5);
    Frames(2);
    EXPECT_TRUE(Shown("NextLevelButton"));
    // Left untouched, the card still waits after 2 + 360 = 362 frames and has gone on by itself
    // after 482.
    Frames(3 * 120);
    EXPECT_EQ(GameInstance::instance->Level, 3) << "not before the card has had its time";
    Frames(120);
    EXPECT_EQ(GameInstance::instance->Level, 4);
    EXPECT_FALSE(Shown("NextLevelUi"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// The HUD's best is the higher of the saved best and the running score; only a game over
// saves it.
TEST_F(HudSceneTest, TheBestScoreFollowsTheRunOnceItPassesTheSavedBest) {
    zantrope::PlayerSaver::SaveInt(zantrope::PlayerSaver::BESTSCORD, 100);
    Load(0);
    Tap("GameStartButton");
    auto* best = Find("BestScordText")->GetComponent<engine::Text>();
    for (int score : {40, 100, 160, 170}) {
        GameInstance::instance->Secord = score;
        Frames(1);
        EXPECT_EQ(best->text, "Best Score:\n" + std::to_string(std::max(score, 100)));
        // It bows when the run first passes the saved best, and only then.
        EXPECT_EQ(best->transform().localScale.x > 1.0f, score == 160) << score;
        Frames(60);
    }
    EXPECT_EQ(zantrope::PlayerSaver::GetInt(zantrope::PlayerSaver::BESTSCORD), 100);
}

// A player still firing when the run ends must see the panel: it pops in and takes no tap
// for its first 0.7 s; then "Play again" starts a new run in the play scene.
TEST_F(HudSceneTest, TheGameOverPanelEntersTakesNoEarlyTapAndPlaysAgain) {
    zantrope::PlayerSaver::SaveInt(zantrope::PlayerSaver::BESTSCORD, 100);
    engine::RecordingAudioBackend& sound = engine::Audio::UseRecording();
    Load(0);
    Tap("GameStartButton");
    GameInstance::instance->Secord = 250;
    GameInstance::instance->Level = 0;
    rule->isGameOver = true;
    ASSERT_TRUE(rule->CheckIsGameOver());
    Frames(1);
    ASSERT_TRUE(Shown("GameOver"));
    EXPECT_TRUE(Shown("NewBest"));
    // The jingle once, over no music.
    const auto played = sound.Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Sound/GameOver"), 1);
    for (const engine::AudioRequest& voice : sound.Playing()) EXPECT_FALSE(voice.loop) << voice.clip;
    engine::Transform* panel = Find("GameOver")->transform().Find("Frame/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(panel->localScale.x, 0.9f);
    // Taps at once and half a second later reach neither button.
    Tap("GameOverButton");
    Frames(56);
    Tap("PlayAgainButton");
    Frames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_EQ(engine::FindObjectOfType<zantrope::GameRule>(), rule);
    EXPECT_NEAR(panel->localScale.x, 1.0f, 0.01f);
    Frames(60);  // past 0.7 s at 120 frames a second
    Tap("PlayAgainButton");
    Frames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
    ASSERT_NE(engine::FindObjectOfType<zantrope::GameRule>(), nullptr);
    EXPECT_EQ(GameInstance::instance->Secord, 0);
    EXPECT_EQ(GameInstance::instance->bonusBull, 2);
    ui = engine::FindObjectOfType<zantrope::LevelUI>();
    EXPECT_TRUE(Shown("GameStartButton"));
    EXPECT_FALSE(Shown("GameOver"));
    EXPECT_EQ(zantrope::PlayerSaver::GetInt(zantrope::PlayerSaver::BESTSCORD), 250);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
    engine::Audio::SetBackend(nullptr);
}

TEST_F(HudSceneTest, EachNewChainShowsTheFirstHitMarkerAgain) {
    Load(0);
    Tap("GameStartButton");
    Frames(60);
    engine::Animator* animator = ui->animator.Get();
    ASSERT_NE(animator, nullptr);
    // The second round begins only 12 frames after the first, with no reset in between, so the
    // marker has to show again even that soon after the last one.
    for (int chain = 0; chain < 2; ++chain) {
        ui->SetContinuouNum(1);
        Frames(2);
        EXPECT_TRUE(animator->IsInState("FirstHit")) << chain;
        EXPECT_FALSE(animator->GetBool("isContinuou")) << chain;
        Frames(10);
        // The marker must be visible by now, not just in the right state: an alpha left near 0 by
        // an earlier fade would still pass the state check.
        EXPECT_GT(ui->ContinuouNum->color.a, 0.5f) << chain;
    }
    Frames(120);
    EXPECT_TRUE(animator->IsInState("Normal"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// The level card and a special level's intro take the screen: a combo banner
// still growing or fading goes at once and does not come back.
TEST_F(HudSceneTest, CardsHideTheComboBanner) {
    Load(0);
    Tap("GameStartButton");
    Frames(10);
    for (int special = 0; special < 2; ++special) {
        SCOPED_TRACE(special);
        ui->SetContinuouNum(1);
        ui->SetContinuouNum(2);
        Frames(5);
        ASSERT_TRUE(Shown("ContinuousForm"));
        if (special)
            ui->ShowSpecialAnim(1);
        else
            ui->NextLevelAnim(5);
        EXPECT_FALSE(Shown("ContinuousForm"));
        Frames(120);
        EXPECT_FALSE(Shown("ContinuousForm"));
    }
}

// The first-hit marker shows at the bottle that was hit, not at the wheel's hub.
TEST_F(HudSceneTest, TheFirstHitMarkerShowsAtTheBottle) {
    Load(0);
    Tap("GameStartButton");
    Frames(30);
    engine::Camera* camera = engine::Camera::main();
    auto* marker = Find("ContinuouGroupForm")->GetComponent<engine::RectTransform>();
    auto* canvas = marker->GetCanvas();
    auto onScreen = [&](engine::Vec3 world) {
        return canvas->ScreenToCanvas(camera->WorldToScreenPoint(world).XY());
    };
    Target* bottle = nullptr;
    for (auto& child : rule->roulette->gameObject().Children())
        if (auto* t = child->GetComponent<Target>(); t && !child->IsDestroying()) bottle = t;
    ASSERT_NE(bottle, nullptr);
    const engine::Vec3 at = bottle->transform().Position();
    bottle->HitOn();
    Frames(2);
    engine::Vec2 pivot = marker->CanvasRect().Center();
    EXPECT_NEAR((pivot - onScreen(at)).Length(), 0, 2) << "at the bottle";
    EXPECT_GT((pivot - onScreen(rule->roulette->transform().Position())).Length(), 100) << "not at the hub";
}

// The setting moves the boxes at once, mirrored across the screen, and back again exactly.
TEST_F(HudSceneTest, TheLeftHandedSettingMirrorsTheBoxesAtOnce) {
    Load(0);
    Tap("GameStartButton");
    Frames(2);
    auto rects = [&] {
        std::vector<engine::UiRect> out;
        for (std::string_view name : LevelUI::HandedBoxes)
            out.push_back(Find(std::string(name))->GetComponent<engine::RectTransform>()->CanvasRect());
        return out;
    };
    const std::vector<engine::UiRect> right = rects();
    const float width = Find("MainLeveUi")->GetComponent<engine::RectTransform>()->CanvasRect().Size().x;
    GameOption::SetLeftHanded(true);
    Frames(1);
    const std::vector<engine::UiRect> left = rects();
    for (size_t i = 0; i < right.size(); ++i) {
        SCOPED_TRACE(LevelUI::HandedBoxes[i]);
        EXPECT_NEAR(left[i].min.x, width - right[i].max.x, 0.01f);
        EXPECT_NEAR(left[i].max.x, width - right[i].min.x, 0.01f);
        EXPECT_NEAR(left[i].min.y, right[i].min.y, 0.01f);
    }
    // The mirrored bomb button still takes a finger.
    Frames(120);  // the intro has gone
    const int bombs = PlayerSaver::GetInt(PlayerSaver::BOOMNUM);
    Tap("BoomButton");
    EXPECT_LT(PlayerSaver::GetInt(PlayerSaver::BOOMNUM), bombs);
    GameOption::SetLeftHanded(false);
    Frames(1);
    const std::vector<engine::UiRect> back = rects();
    for (size_t i = 0; i < right.size(); ++i) {
        EXPECT_FLOAT_EQ(back[i].min.x, right[i].min.x) << LevelUI::HandedBoxes[i];
        EXPECT_FLOAT_EQ(back[i].max.x, right[i].max.x) << LevelUI::HandedBoxes[i];
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// The scene's gun markers are offsets under the gun holder: both guns of a
// double-gun level stand on the play field, left and right of the middle.
TEST_F(HudSceneTest, DoubleGunsStandOnThePlayField) {
    Load(0);
    Tap("GameStartButton");
    Frames(10);
    // Called directly, so the double-gun setup can be tested from the first level. The two guns
    // are read only after this and two more frames.
    rule->InitDoubleGun();
    Frames(2);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    GunBase* left = rule->control->LeftgunShoot.Get();
    GunBase* right = rule->control->RightgunShoot.Get();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    for (GunBase* gun : {left, right}) {
        // Projects each gun's origin to the screen; the bounds are strict, so a gun on the very
        // edge fails. Only this point is tested, not the gun's full width.
        engine::Vec3 at = camera->WorldToScreenPoint(gun->transform().Position());
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, engine::kReferenceWidth);
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, engine::kReferenceHeight);
    }
    // The screen test alone would let both guns stand on the same side, so the sign of the world x
    // is checked as well.
    EXPECT_LT(left->transform().Position().x, 0);
    EXPECT_GT(right->transform().Position().x, 0);
}

}  // namespace

namespace {

struct ScreenShape {
    const char* name;
    int width, height;
    bool leftHanded = false;  // the prop buttons and the bullet counter on the other side
};

class HudClearsThePlayField : public play_scene::PlaySceneTest, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        GameOption::SetLeftHanded(GetParam().leftHanded);
    }
    void TearDown() override {
        engine::Letterbox::SetOutput(static_cast<int>(engine::kReferenceWidth),
                                     static_cast<int>(engine::kReferenceHeight));
        PlaySceneTest::TearDown();
    }
};

// A HUD box in world units, through the canvas, the letterbox and the camera.
engine::Bounds2D WorldBox(const engine::RectTransform& rect, const engine::Camera& camera) {
    engine::Canvas* canvas = rect.GetCanvas();
    engine::UiRect r = rect.CanvasRect();
    engine::Letterbox box = engine::Letterbox::Current();
    engine::Vec2 a = camera.ScreenToWorldPoint(engine::Vec3(box.WindowToReference(canvas->CanvasToScreen(r.min)))).XY();
    engine::Vec2 b = camera.ScreenToWorldPoint(engine::Vec3(box.WindowToReference(canvas->CanvasToScreen(r.max)))).XY();
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

float DistanceToBox(engine::Vec2 p, const engine::Bounds2D& b) {
    float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
    float dy = std::max({b.min.y - p.y, 0.0f, p.y - b.max.y});
    return std::sqrt(dx * dx + dy * dy);
}

// Every box of the level HUD that can be on screen during play stays off the
// circle the wheel's bottles sweep, off the gun's line of fire and off the other
// boxes of its row, and the bottles stay inside the view.
TEST_P(HudClearsThePlayField, AtEveryScreenShape) {
    const ScreenShape& shape = GetParam();
    engine::Letterbox::SetOutput(shape.width, shape.height);
    Load(0);
    engine::UiSystem::Of(world).SetScreenSize({float(shape.width), float(shape.height)});
    Tap("GameStartButton");
    Frames(30);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);

    // The circle: the farthest reach of any bottle on the wheel, the bottle standing out from it.
    Roulette* wheel = rule->roulette.Get();
    ASSERT_NE(wheel, nullptr);
    const engine::Vec2 centre = wheel->transform().Position().XY();
    float reach = wheel->radius;
    int bottles = 0;
    for (auto* sprite : wheel->gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (&sprite->gameObject() == &wheel->gameObject()) continue;
        const engine::Sprite* picture = engine::Sprite::Get(sprite->sprite.path);
        if (!picture) continue;
        engine::Vec3 scale = sprite->transform().LossyScale();
        float half = 0.005f * std::max(picture->Width() * std::abs(scale.x), picture->Height() * std::abs(scale.y));
        reach = std::max(reach, (sprite->transform().Position().XY() - centre).Length() + half);
        ++bottles;
    }
    ASSERT_GT(bottles, 0);
    engine::Bounds2D view = camera->ViewBounds();
    EXPECT_LE(centre.y + reach, view.max.y) << shape.name << ": the top bottles are cut off";

    // The line of fire: from the muzzle straight up to the wheel's centre, a bullet wide and a bit.
    GunBase* gun = rule->control->gunShoot.Get();
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->bulletFireTransform);
    const engine::Vec2 muzzle = gun->bulletFireTransform->transform().Position().XY();
    const engine::Bounds2D line{{muzzle.x - 0.3f, muzzle.y}, {muzzle.x + 0.3f, centre.y}};

    // The normal level's boxes, and the crazy level's timer and score, which show over the same wheel.
    std::vector<engine::GameObject*> boxes;
    engine::GameObject* hud = Find("MainLeveUi");
    ASSERT_NE(hud, nullptr);
    for (int i = 0; i < hud->transform().ChildCount(); ++i) boxes.push_back(&hud->transform().GetChild(i)->gameObject());
    for (const char* name : {"CrazyTimer", "CrazyScoreBox"}) {
        engine::GameObject* special = Find(name);
        ASSERT_NE(special, nullptr) << name;
        boxes.push_back(special);
    }
    std::vector<std::pair<std::string, engine::Bounds2D>> placed;
    for (engine::GameObject* each : boxes) {
        engine::GameObject& element = *each;
        if (element.name == "ContinuouGroupForm") continue;  // the first-hit marker belongs over the wheel
        auto* rect = element.GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << element.name;
        engine::Bounds2D box = WorldBox(*rect, *camera);
        // The crazy level's boxes stand in for the normal ones while it plays.
        if (element.name != "CrazyTimer" && element.name != "CrazyScoreBox") {
            for (const auto& [other, otherBox] : placed)
                EXPECT_FALSE(box.Overlaps(otherBox))
                    << shape.name << ": " << element.name << " lies over " << other;
            placed.emplace_back(element.name, box);
        }
        EXPECT_GT(DistanceToBox(centre, box), reach) << shape.name << ": " << element.name << " covers bottles";
        EXPECT_FALSE(box.Overlaps(line)) << shape.name << ": " << element.name << " lies across the line of fire";
        EXPECT_GE(box.min.y, view.min.y - 0.01f) << shape.name << ": " << element.name << " is off screen";
        EXPECT_LE(box.max.y, view.max.y + 0.01f) << shape.name << ": " << element.name << " is off screen";
    }
    // The props and the bullet counter on the sides the player's hand asks for.
    for (std::string_view name : LevelUI::HandedBoxes) {
        engine::Bounds2D box =
            WorldBox(*Find(std::string(name))->GetComponent<engine::RectTransform>(), *camera);
        const bool propLeft = name.ends_with("Button");
        EXPECT_EQ((box.min.x + box.max.x) / 2 < muzzle.x, propLeft != shape.leftHanded)
            << shape.name << ": " << name;
    }
    // An achievement announced in play keeps off every one of those boxes, and off a special
    // level's score card, which shows as the level's achievements unlock.
    engine::GameObject* scores = Find("ScorePanel");
    ASSERT_NE(scores, nullptr);
    boxes.push_back(&scores->transform().GetChild(0)->gameObject());
    ASSERT_EQ(boxes.back()->name, "Panel");
    engine::Instantiate(engine::Resources::Load(AchievementToast::TemplatePath));
    ASSERT_NE(AchievementToast::instance, nullptr);
    AchievementToast::instance->Queue("First Glass");
    rule->isGameing = false;  // the level has ended, as under the score card: the banner may show
    Frames(60);
    ASSERT_TRUE(AchievementToast::instance->box->activeSelf()) << shape.name;
    const engine::UiRect toast =
        test_boxes::ScreenBox(*AchievementToast::instance->box->GetComponent<engine::RectTransform>());
    for (engine::GameObject* each : boxes) {
        if (each->name == "ContinuouGroupForm") continue;
        const engine::UiRect box = test_boxes::ScreenBox(*each->GetComponent<engine::RectTransform>());
        EXPECT_FALSE(test_boxes::Overlap(toast, box)) << shape.name << ": the achievement banner covers " << each->name;
    }
    rule->isGameing = true;
    // A finger on the top row, above the reference screen on a tall phone, still reaches it.
    Frames(120);  // the intro has gone
    Tap("SettingButton");
    EXPECT_TRUE(Shown("SettingPop")) << shape.name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Hud, HudClearsThePlayField,
                         ::testing::Values(ScreenShape{"Phone9x16", 1080, 1920},
                                           ScreenShape{"Phone9x19_5", 1080, 2340},
                                           ScreenShape{"Phone9x21", 1080, 2520},
                                           ScreenShape{"Desktop16x9", 1600, 900},
                                           ScreenShape{"LeftHanded9x16", 1080, 1920, true},
                                           ScreenShape{"LeftHanded9x19_5", 1080, 2340, true},
                                           ScreenShape{"LeftHanded9x21", 1080, 2520, true},
                                           ScreenShape{"LeftHanded16x9", 1600, 900, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
