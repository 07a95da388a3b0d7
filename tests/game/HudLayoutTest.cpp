#include "PlaySceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCall.h"
#include "game/arena/Roulette.h"
#include "game/classic/GameRule.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/PlayController.h"
#include "game/shooting/PrizeGuns.h"
#include "game/state/Boot.h"
#include "game/state/GameInstance.h"
#include "game/ui/LevelUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zantrope;

namespace {

using play_scene::Descendant;

void EachObject(engine::GameObject& root, const std::function<void(engine::GameObject&)>& fn) {
    fn(root);
    for (int i = 0; i < root.transform().ChildCount(); ++i)
        EachObject(root.transform().GetChild(i)->gameObject(), fn);
}

// Whether some component on `target` has a registered method `method`.
bool TakesMethod(engine::GameObject& target, const std::string& method) {
    for (auto& c : target.Components())
        for (const engine::TypeInfo* t = engine::TypeRegistry::Get().Find(c->TypeName()); t; t = t->Base())
            if (t->FindMethod(method)) return true;
    return false;
}

// The shipped HUD template, as a copy in a world of its own.
class HudTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::filesystem::path(ZAN_SOURCE_DIR) / "assets");
        hud = world.Instantiate(engine::LoadTemplatePrototype("Prefab/UICanvas"));
        ASSERT_NE(hud, nullptr);
        ui = hud->GetComponent<LevelUI>();
        ASSERT_NE(ui, nullptr);
    }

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
            ASSERT_TRUE(c.target) << go.name << ": " << c.method << " has no target";
            EXPECT_TRUE(TakesMethod(*c.target, c.method))
                << go.name << ": " << c.target->name << " has no " << c.method;
        }
    });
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
    EXPECT_EQ(calls[0].target.Get(),
              &hud->transform().GetChild(hud->transform().ChildCount() - 1)->gameObject());
}

TEST_F(HudTemplateTest, AnimatorHasTheParametersAndStatesTheHudUses) {
    ASSERT_TRUE(ui->animator);
    const engine::AnimatorController* controller = ui->animator->Controller();
    ASSERT_NE(controller, nullptr);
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
    Tap("NextLevelButton");
    Frames(120);
    EXPECT_EQ(GameInstance::instance->Level, 3);
    EXPECT_FALSE(Shown("NextLevelUi"));

    ui->NextLevelAnim(5);
    Frames(2);
    EXPECT_TRUE(Shown("NextLevelButton"));
    Frames(3 * 120);
    EXPECT_EQ(GameInstance::instance->Level, 3) << "not before the card has had its time";
    Frames(120);
    EXPECT_EQ(GameInstance::instance->Level, 4);
    EXPECT_FALSE(Shown("NextLevelUi"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(HudSceneTest, EachNewChainShowsTheFirstHitMarkerAgain) {
    Load(0);
    Tap("GameStartButton");
    Frames(60);
    engine::Animator* animator = ui->animator.Get();
    ASSERT_NE(animator, nullptr);
    for (int chain = 0; chain < 2; ++chain) {
        ui->SetContinuouNum(1);
        Frames(2);
        EXPECT_TRUE(animator->IsInState("FirstHit")) << chain;
        EXPECT_FALSE(animator->GetBool("isContinuou")) << chain;
        Frames(10);
        EXPECT_GT(ui->ContinuouNum->color.a, 0.5f) << chain;
    }
    Frames(120);
    EXPECT_TRUE(animator->IsInState("Normal"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// The scene's gun markers are offsets under the gun holder: both guns of a
// double-gun level stand on the play field, left and right of the middle.
TEST_F(HudSceneTest, DoubleGunsStandOnThePlayField) {
    Load(0);
    Tap("GameStartButton");
    Frames(10);
    rule->InitDoubleGun();
    Frames(2);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    GunBase* left = rule->control->LeftgunShoot.Get();
    GunBase* right = rule->control->RightgunShoot.Get();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    for (GunBase* gun : {left, right}) {
        engine::Vec3 at = camera->WorldToScreenPoint(gun->transform().Position());
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, engine::kReferenceWidth);
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, engine::kReferenceHeight);
    }
    EXPECT_LT(left->transform().Position().x, 0);
    EXPECT_GT(right->transform().Position().x, 0);
}

}  // namespace
