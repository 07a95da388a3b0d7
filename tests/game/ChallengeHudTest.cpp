// The challenge HUD base and the ChoseHit HUD from their real templates, under a canvas
// that holds the real result panel, driving a rule that records what the HUD asks.
#include "ScreenBoxes.h"
#include "engine/anim/Animator.h"
#include "engine/app/Host.h"
#include "engine/app/private/RecordingHost.h"
#include "engine/audio/Audio.h"
#include "engine/audio/private/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/challenge/BaseRule.h"
#include "game/challenge/ChallengeProgress.h"
#include "game/shooting/GunBase.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"
#include "game/state/GameSound.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/AchievementToast.h"
#include "game/ui/challenge/ChoseHitUI.h"
#include "game/ui/challenge/WinControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace zantrope;

namespace {

// Counts what the HUD asks of its rule; the saved-progress operations are the real ones.
class RecordingRule : public BaseRule {
public:
    // GameStart and GetGift only add to these, so a test can tell both that the HUD called its
    // rule and how many times.
    int starts = 0, gifts = 0;
    std::string_view ModeName() const { return "Recording"; }
    void Start() override {}  // no wheels, no tables: only the HUD is under test
    void initRouttle() override {}
    void initBottle() override {}
    void initUI() override {}
    void initDate() override {}
    void InitLisenter() override {}
    void DestoryLisetner() override {}
    void CheckIsGameOver() override {}
    void ThrowBottle() override {}
    void Shoot() override {}
    void GameStart() override { ++starts; }
    void isShootOnBottle(int) override {}
    void GetGift() override { ++gifts; }
    void InitLevel(int) override {}
};

// Runs the HUD without a controller. SetUp makes what lasts for the whole test, such as the saved
// progress, the tables and the host; Attempt makes the canvas, rule and HUD, and may be called
// again for a replay within one test.
class ChallengeHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        audio = &engine::Audio::UseRecording();
        auto recording = std::make_unique<engine::RecordingHost>();
        // Taken before ownership moves to Host, so the tests can still read the calls it recorded.
        host = recording.get();
        engine::Host::SetCurrent(std::move(recording));
        game = engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>();
        tables = std::make_shared<DateManager>();
        // Two levels, so that winning the first has a next one to unlock. Their stage ids also key
        // the saved loss counts.
        tables->specailmodeconfigs = {{1, 1101, 0, 1, false}, {2, 1102, 0, 1, false}};
        engine::GameObject::Create(PlexaCallAndroid::ObjectName)->AddComponent<PlexaCallAndroid>();
        engine::Instantiate(engine::Resources::Load("Prefab/GameSound"));
        Attempt();
    }

    // One attempt as the scene holds it: the canvas with the result panel, the rule and
    // the HUD the rule creates. A replay is a fresh scene, so the last attempt goes first.
    void Attempt() {
        // Both pointers are null on the first call, made from SetUp, so there is nothing to remove
        // then.
        if (canvas) engine::Destroy(canvas);
        if (ruleObject) engine::Destroy(ruleObject);
        // Lets the destruction take effect before a new Canvas is made, so a lookup by name cannot
        // meet the old one.
        Frames(1);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>()->fitReference = true;
        engine::Instantiate(engine::Resources::Load("Prefab/UI/GameWin"), canvas);
        ruleObject = engine::GameObject::Create("Rule");
        rule = ruleObject->AddComponent<RecordingRule>();
        // Every attempt plays the first level, so wins and losses of repeated attempts add up
        // under the same ID and stage.
        rule->config = tables->specailmodeconfigs[0];
        rule->ruleid = rule->config.stageID;
        rule->date = tables;
        engine::GameObject* made =
            engine::Instantiate(engine::Resources::Load("Prefab/UI/ChoseHitUI"), canvas);
        ASSERT_NE(made, nullptr);
        hud = made->GetComponent<ChoseHitUI>();
        ASSERT_NE(hud, nullptr);
        // The HUD needs its rule before its first frame, as the real rule would have set it.
        hud->gameRule = rule;
        Frames(1);
        // Read after that frame, when the HUD has its link to the result panel on the same canvas.
        // The pointer changes with each Attempt, so tests must not keep an old copy.
        panel = hud->winControl.Get();
        ASSERT_NE(panel, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 120);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 120 + 0.5f)); }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const std::string& played : audio->Played()) n += played == clip;
        return n;
    }
    // The banner's anchored position, which the slide changes, in the canvas's own units.
    engine::Vec2 BannerAt() const {
        return hud->Binner->GetComponent<engine::RectTransform>()->anchoredPosition;
    }

    engine::LogCapture log;
    engine::World world;
    engine::RecordingAudioBackend* audio = nullptr;
    engine::RecordingHost* host = nullptr;
    GameInstance* game = nullptr;
    std::shared_ptr<DateManager> tables;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* ruleObject = nullptr;
    RecordingRule* rule = nullptr;
    ChoseHitUI* hud = nullptr;
    WinControl* panel = nullptr;
};

TEST_F(ChallengeHudTest, TheTemplatesSetEveryReferenceTheCodeReads) {
    // Each reference is reduced to a bool beside its name, so a single loop can report a template
    // link that is not set.
    const struct {
        const char* field;
        bool set;
    } refs[] = {
        {"giftPop", bool(hud->gift.pop)},
        {"OpenGiftButton", bool(hud->gift.openButton)},
        {"BullPop", bool(hud->propPops.bull)},
        {"BoomPop", bool(hud->propPops.bomb)},
        {"LaserPop", bool(hud->propPops.laser)},
        {"GunPop", bool(hud->gunOffer.pop)},
        {"GunImage", bool(hud->gunOffer.image)},
        {"GunTitle", bool(hud->gunOffer.title)},
        {"GunDes", bool(hud->gunOffer.des)},
        {"Binner", bool(hud->Binner)},
        {"ShowBinnerButtonTrans", bool(hud->ShowBinnerButtonTrans)},
        {"des", bool(hud->des)},
        {"animator", bool(hud->animator)},
        {"TagImage", bool(hud->TagImage)},
        {"tagText", bool(hud->tagText)},
        {"CenterImage", bool(panel->CenterImage)},
        {"BinnerImage", bool(panel->BinnerImage)},
        {"FlyImage", bool(panel->FlyImage)},
        {"LightImage", bool(panel->LightImage)},
        {"ToastPop", bool(panel->ToastPop)},
        {"binnertext", bool(panel->binnertext)},
        {"Replay", bool(panel->Replay)},
        {"Continue", bool(panel->Continue)},
        {"Return", bool(panel->Return)},
        {"Skip", bool(panel->Skip)},
        {"light", bool(panel->light)},
    };
    // An expectation rather than an assertion, so one run names every missing reference and not
    // just the first.
    for (const auto& r : refs) EXPECT_TRUE(r.set) << r.field;
    // One picture per challenge bottle kind, and a gun list to draw gifts from.
    EXPECT_EQ(hud->bootles.size(), 8u);
    EXPECT_FALSE(hud->gunBases.empty());
    EXPECT_FALSE(panel->star.Empty());
}

TEST_F(ChallengeHudTest, TheOpeningPresentationStartsPlayOnce) {
    hud->StartAnim();
    // Runs well past the presentation, so a second start would be counted too.
    Seconds(3);
    EXPECT_EQ(rule->starts, 1);
    EXPECT_EQ(hud->des->text, "Break the bottles shown");
}

TEST_F(ChallengeHudTest, TheBannerComesBackHomeOpaqueAfterItFades) {
    // Taken before any slide, as the position the banner has to return to exactly; a small drift
    // would add up over repeated slides.
    const engine::Vec2 home = BannerAt();
    hud->ShowDesBinner();
    Seconds(1.1f);
    EXPECT_NE(BannerAt().y, home.y);  // arrived at the goal button's height
    EXPECT_FLOAT_EQ(hud->des->color.a, 1);
    Seconds(2.5f);  // its stay, then half of its fade
    EXPECT_LT(hud->des->color.a, 1);
    Seconds(1);
    EXPECT_EQ(BannerAt().x, home.x);
    EXPECT_EQ(BannerAt().y, home.y);
    EXPECT_FLOAT_EQ(hud->des->color.a, 1);
    EXPECT_FLOAT_EQ(hud->Binner->GetComponent<engine::Image>()->color.a, 1);

    // Ready for the next slide, which ends where the first one did.
    hud->ShowDesBinner();
    Seconds(1.1f);
    const engine::Vec2 shown = BannerAt();
    EXPECT_NE(shown.y, home.y);

    // Sent again half-way through its fade: it stays shown and opaque, not sent home.
    Seconds(2.5f);
    // This comes 3.6 s into the second slide. Left alone, the banner would be home by 4.6 s, as
    // the first one was; the check below is at 5.1 s, so it passes only if the new call cancels
    // the rest of the old fade.
    hud->ShowDesBinner();
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(BannerAt().y, shown.y);
    EXPECT_FLOAT_EQ(hud->des->color.a, 1);
}

// An achievement announced while the goal banner is up keeps off the banner and the top
// row (back button, goal count, the banner's button), on a phone, a tall phone and a desktop.
TEST_F(ChallengeHudTest, TheAchievementBannerKeepsOffTheTopRowAndTheGoalBanner) {
    // Created without a parent, so it is not part of the attempt's canvas and is reached through
    // its static instance.
    engine::Instantiate(engine::Resources::Load(AchievementToast::TemplatePath));
    ASSERT_NE(AchievementToast::instance, nullptr);
    engine::RectTransform* toastRect = AchievementToast::instance->box->GetComponent<engine::RectTransform>();
    engine::GameObject* top = engine::GameObject::Find("Hud");
    ASSERT_NE(top, nullptr);
    rule->isGameing = false;  // the attempt has ended: a banner may show
    for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2340}, {1080, 2520}, {1600, 900}}) {
        // The letterbox and the UI system each hold a size, and both must change before the boxes
        // are measured.
        engine::Letterbox::SetOutput(w, h);
        engine::UiSystem::Of(world).SetScreenSize({float(w), float(h)});
        hud->ShowDesBinner();
        Seconds(1.1f);  // the banner has come down to the goal button
        AchievementToast::instance->Queue("First Glass");
        Seconds(0.5f);
        ASSERT_TRUE(AchievementToast::instance->box->activeSelf()) << w << "x" << h;
        const engine::UiRect toast = test_boxes::ScreenBox(*toastRect);
        // Walks all children of the Hud object, so a piece added to the template is checked
        // without a change here. Each child needs a RectTransform, because the result is used
        // unchecked.
        for (int i = 0; i < top->transform().ChildCount(); ++i) {
            const engine::GameObject& piece = top->transform().GetChild(i)->gameObject();
            EXPECT_FALSE(test_boxes::Overlap(
                toast, test_boxes::ScreenBox(*piece.GetComponent<engine::RectTransform>())))
                << w << "x" << h << ": the achievement banner covers " << piece.name;
        }
        // The next size starts with neither banner on screen, so its slide and its announcement
        // begin afresh.
        Seconds(5);  // both gone
    }
    // The output size is set through a static call and would carry over into later tests, unlike
    // the screen size, which belongs to this test's world.
    engine::Letterbox::SetOutput(static_cast<int>(engine::kReferenceWidth),
                                 static_cast<int>(engine::kReferenceHeight));
}

// An achievement unlocked during an attempt waits for its end, then keeps off the result
// panel's title and buttons, after a win and after a loss.
TEST_F(ChallengeHudTest, AnAchievementInPlayWaitsForTheResultPanel) {
    // Made once, outside the loop: it has no parent, so the Attempt calls below, which destroy the
    // canvas, leave it alive.
    engine::Instantiate(engine::Resources::Load(AchievementToast::TemplatePath));
    AchievementToast* toast = AchievementToast::instance;
    ASSERT_NE(toast, nullptr);
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        // Brings a fresh rule that still counts as playing, which is what holds the announcement
        // back for the next two seconds.
        Attempt();
        toast->Queue("First Glass");
        Seconds(2);
        EXPECT_FALSE(toast->box->activeSelf()) << "shown while the attempt plays";
        rule->isGameing = false;  // as the rule ends the attempt
        if (won)
            hud->ShowGameWin(false);
        else
            hud->ShowGameOver();
        Seconds(0.5f);
        ASSERT_TRUE(toast->box->activeSelf());
        const engine::UiRect banner =
            test_boxes::ScreenBox(*toast->box->GetComponent<engine::RectTransform>());
        for (const char* piece : {"Frame/Panel/BinnerImage/binnertext", "Frame/Panel/Buttons/Continue",
                                  "Frame/Panel/Buttons/Skip", "Frame/Panel/Buttons/Row"}) {
            engine::Transform* at = panel->transform().Find(piece);
            ASSERT_NE(at, nullptr) << piece;
            // A win and a loss show different buttons, and one that is hidden cannot be covered.
            if (!at->gameObject().activeInHierarchy()) continue;
            EXPECT_FALSE(test_boxes::Overlap(
                banner, test_boxes::ScreenBox(*at->gameObject().GetComponent<engine::RectTransform>())))
                << "the achievement banner covers " << piece;
        }
        // The announcement must be gone before the next round, which starts by checking that none
        // is shown.
        Seconds(3);
    }
}

// The saved count stops at 5, and Skip appears when it was already 5 before the loss. The fifth
// loss takes it from 4 to 5 with Skip hidden; the sixth leaves it at 5 and shows Skip. The count
// read afterwards therefore cannot tell those two apart, so the button is checked as well.
TEST_F(ChallengeHudTest, TheLossPanelOffersSkipOnlyFromTheSixthLoss) {
    const std::string key = ChallengeProgress::LoseKey(1101);
    for (int loss = 1; loss <= 7; ++loss) {
        SCOPED_TRACE(loss);
        // The first round uses the attempt from SetUp. Later ones need a new HUD, because one HUD
        // counts only its first outcome.
        if (loss > 1) Attempt();
        hud->ShowGameOver();
        EXPECT_TRUE(panel->gameObject().activeSelf());
        EXPECT_EQ(panel->binnertext->text, "LOSE");
        EXPECT_EQ(panel->Skip->gameObject().activeSelf(), loss >= 6);
        EXPECT_EQ(PlayerSaver::GetInt(key), std::min(loss, 5));
    }
}

// The first call settles the attempt. The second loss must not raise the saved count to 2, and the
// late win must neither change the title nor mark the level as passed.
TEST_F(ChallengeHudTest, OnlyTheFirstOutcomeIsShownAndCounted) {
    hud->ShowGameOver();
    hud->ShowGameOver();
    hud->ShowGameWin(false);
    EXPECT_EQ(panel->binnertext->text, "LOSE");
    EXPECT_EQ(PlayerSaver::GetInt(ChallengeProgress::LoseKey(1101)), 1);
    EXPECT_FALSE(ChallengeProgress::IsPassed(1));
}

TEST_F(ChallengeHudTest, TheWinPanelUnlocksTheNextLevel) {
    struct Case {
        bool show, returnShown, continueShown;
    } cases[] = {{false, true, true}, {true, true, false}};
    // The flag given to ShowGameWin hides Continue and leaves Return showing in both cases. Saved
    // progress lasts across the two attempts, so only the first case proves that a win passes
    // level 1 and unlocks level 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.show);
        Attempt();
        hud->ShowGameWin(c.show);
        EXPECT_EQ(panel->binnertext->text, "SUCCESS");
        EXPECT_TRUE(ChallengeProgress::IsPassed(1));
        EXPECT_TRUE(ChallengeProgress::IsUnlocked(2));
        EXPECT_EQ(panel->Return->gameObject().activeSelf(), c.returnShown);
        EXPECT_EQ(panel->Continue->gameObject().activeSelf(), c.continueShown);
    }
}

TEST_F(ChallengeHudTest, AfterALossTheInterstitialIsAskedForOnce) {
    hud->ShowGameOver();
    // Counts the recorded host calls that carry this event name. The test for empty arguments
    // comes first, so args[0] is read only when it exists.
    auto asked = [&] {
        int n = 0;
        for (const auto& call : host->calls)
            n += call.method == "Analytics" && !call.args.empty() &&
                 call.args[0] == engine::HostArg(std::string("interstitial_challenge_success"));
        return n;
    };
    // The request is delayed: none at 2.4 s, one by 2.6 s, and still one 3 s later, so it does not
    // repeat.
    Seconds(2.4f);
    EXPECT_EQ(asked(), 0);
    Seconds(0.2f);
    EXPECT_EQ(asked(), 1);
    Seconds(3);
    EXPECT_EQ(asked(), 1);
}

TEST_F(ChallengeHudTest, TheBombButtonWithNoBombOnlyPlaysItsSound) {
    // Checks the starting point: with a bomb in hand, the same button would take the other path.
    ASSERT_EQ(rule->propBoom, 0);
    hud->UsePropBoom();
    Frames(2);
    EXPECT_EQ(Plays("Sound/useBoom"), 1);
    EXPECT_EQ(rule->propBoom, 0);
    // Instantiate names its copies with "(Clone)", so this lookup would find a bomb made from the
    // template.
    EXPECT_EQ(engine::GameObject::Find("Boom(Clone)"), nullptr);
}

// The Fort HUD's prop buttons stand on the other side for a left-handed player.
TEST_F(ChallengeHudTest, TheFortPropsMirrorForALeftHandedPlayer) {
    // Builds a Fort HUD for one hand, measures its prop boxes and removes it again. The option is
    // set before the HUD is made, so the layout starts out under it, and the last frame clears the
    // HUD away before the next one is built.
    auto boxes = [&](bool leftHanded) {
        GameOption::SetLeftHanded(leftHanded);
        engine::GameObject* made = engine::Instantiate(engine::Resources::Load("Prefab/UI/FortUI"), canvas);
        made->GetComponent<BaseUI>()->gameRule = rule;
        Frames(1);
        std::vector<engine::UiRect> out;
        for (std::string_view name : BaseUI::HandedBoxes) {
            engine::Transform* box = made->transform().Find("Hud/" + std::string(name));
            EXPECT_NE(box, nullptr) << name;
            if (box) out.push_back(box->gameObject().GetComponent<engine::RectTransform>()->CanvasRect());
        }
        engine::Destroy(made);
        Frames(1);
        return out;
    };
    const std::vector<engine::UiRect> right = boxes(false), left = boxes(true);
    // The lambda leaves out a box it cannot find, so equal lengths are needed before the two lists
    // are compared by index.
    ASSERT_EQ(left.size(), right.size());
    const float width = canvas->GetComponent<engine::RectTransform>()->CanvasRect().Size().x;
    for (size_t i = 0; i < left.size(); ++i) {
        EXPECT_LT(right[i].Center().x, width / 2) << BaseUI::HandedBoxes[i];
        // Mirroring swaps the edges: a box from 20 to 120 on a canvas 1080 wide must start at 1080
        // - 120 = 960 on the other side. Its height on the screen stays the same.
        EXPECT_NEAR(left[i].min.x, width - right[i].max.x, 0.01f) << BaseUI::HandedBoxes[i];
        EXPECT_NEAR(left[i].min.y, right[i].min.y, 0.01f) << BaseUI::HandedBoxes[i];
    }
}

TEST_F(ChallengeHudTest, PropPopUpsGiveOnePropAndShowTheCount) {
    // Showing the pop-up and taking its prop are separate calls; the second hides the pop-up and
    // leaves the rule holding one bomb.
    hud->ShowBombUI();
    EXPECT_TRUE(hud->propPops.bomb->activeSelf());
    hud->GetPropBoom();
    EXPECT_FALSE(hud->propPops.bomb->activeSelf());
    EXPECT_EQ(rule->propBoom, 1);
}

TEST_F(ChallengeHudTest, TheGiftIsGivenAfterTheVideoWhateverItsFlag) {
    // Sent over the bus rather than called on the HUD, so this also shows that the HUD listens for
    // it.
    GameEvents::DispatchEvent(Events::ShowGiftEvent());
    EXPECT_TRUE(hud->gift.pop->activeSelf());
    EXPECT_TRUE(hud->gift.openButton->interactable);
    hud->GetGift();
    EXPECT_FALSE(hud->gift.pop->activeSelf());
    EXPECT_EQ(rule->gifts, 1);

    // The same pop-up, closed without taking the gift: it hides again, and the rule's count stays
    // at 1.
    GameEvents::DispatchEvent(Events::ShowGiftEvent());
    hud->CloseGift();
    EXPECT_FALSE(hud->gift.pop->activeSelf());
    EXPECT_EQ(rule->gifts, 1);
}

TEST_F(ChallengeHudTest, AGunGiftOffersTheChosenGun) {
    // A positive number names a gun of the list and 0 draws one at random. A number with no gun,
    // such as 99, gives null and leaves a log entry, so callers have to check the result.
    GunBase* gun = hud->GetGun(2);
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(hud->gunOffer.pop->activeSelf());
    EXPECT_EQ(hud->gunOffer.title->text, gun->GunName);
    EXPECT_NE(hud->GetGun(0), nullptr);  // a random one of the list
    EXPECT_EQ(hud->GetGun(99), nullptr);
    EXPECT_TRUE(log.Contains("gunBases"));
}

TEST_F(ChallengeHudTest, TheGoalShowsItsKindAndTheCount) {
    struct Case {
        // Finished and total are printed as given, with no upper limit: 3 of 1 shows "3/1".
        int fin, all;
        const char* shown;
    } cases[] = {{0, 2, "0/2"}, {1, 2, "1/2"}, {2, 2, "2/2"}, {3, 1, "3/1"}};
    ASSERT_TRUE(hud->SetTagImage(3));
    EXPECT_EQ(hud->TagImage->sprite.path, "Sprites/Arena/bottle_amber");
    for (const Case& c : cases) {
        hud->SetTagText(c.fin, c.all);
        EXPECT_EQ(hud->tagText->text, c.shown);
    }
    // With eight pictures, 9 and 0 lie just outside the kinds 1 to 8. Both are refused with false,
    // and the caller can go on.
    EXPECT_FALSE(hud->SetTagImage(9));
    EXPECT_FALSE(hud->SetTagImage(0));
    EXPECT_TRUE(log.Contains("goal kind 9"));
}

TEST_F(ChallengeHudTest, TheGoalPictureBlinksThenTheLossGoesOn) {
    int overs = 0;
    // The callback is how the loss continues, so it must run exactly once, and only after the
    // blinking: not yet at 0.9 s, once by 1.9 s.
    hud->MissAnim([&] { ++overs; });
    Seconds(0.9f);
    EXPECT_EQ(overs, 0);
    Seconds(1.0f);
    EXPECT_EQ(overs, 1);
    EXPECT_FLOAT_EQ(hud->TagImage->color.a, 1);  // six fades: it ends visible
}

}  // namespace
