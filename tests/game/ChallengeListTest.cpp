/*
 * Runs the game's main menu in a test world and checks its challenge list: which levels are
 * locked, what the pop-up says, how a level starts and how a finished chapter gets its badge. The
 * fixture first installs in-memory prefs and a recording host; Boot then starts the game and fills
 * the pointers that OpenList and Catalogue use, so it has to come before them. The world moves on
 * only when a helper steps it. Progress is saved through ChallengeProgress, and the list is opened
 * to see how it shows it. Some tests call components directly, others push input events.
 */
#include "engine/app/HostCallbacks.h"
#include "engine/app/private/RecordingHost.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bot/AutoplayBot.h"
#include "game/challenge/ChallengeProgress.h"
#include "game/state/Boot.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/MainUI.h"
#include "game/ui/PageView.h"
#include "game/ui/challenge/ChallengeCheat.h"
#include "game/ui/challenge/ChallengeUI.h"
#include "game/ui/challenge/CreateChallenge.h"
#include "game/ui/challenge/ItemChallenge.h"
#include "game/ui/challenge/WinControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zantrope;

namespace {

// The shipped menu with its challenge list, on the shipped catalogue.
class ChallengeListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is replaced before the SaveBool below, so that the flag lands in this test's
        // own memory and no progress carries over from another test.
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        engine::Audio::UseRecording();
        engine::HostCallbacks::Clear();
        auto recording = std::make_unique<engine::RecordingHost>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty; from then
        // on Host owns the recording.
        host = recording.get();
        engine::Host::SetCurrent(std::move(recording));
        input = static_cast<engine::InputSystem*>(&world.AddSystem(std::make_unique<engine::InputSystem>()));
        PlayerSaver::SaveBool(PlayerSaver::CAN_CHALLENGE, true);
    }
    void TearDown() override {
        // The switch is static state that outlives the fixture, so a test that turns it on would
        // otherwise leave it on for the next one.
        GameOption::SetDeveloperSwitch(false);
        engine::HostCallbacks::Clear();
    }
    void Boot(int pageNum) {
        // The qualification is needed: inside the class, plain Boot finds the member taking an int
        // and hides the game's own function.
        ASSERT_TRUE(zantrope::Boot()) << log.Text();
        game = GameInstance::instance;
        // Pages count from 0 and chapters from 1, so 0 stands for chapter 1. It is set before the
        // list is opened, because the list opens on this page.
        game->PageNum = pageNum;
        menu = engine::FindObjectOfType<MainUI>();
        ui = engine::FindObjectOfType<ChallengeUI>();
        ASSERT_NE(ui, nullptr);
        Frame();
    }
    void OpenList() {
        menu->ShowChallenge();
        Seconds(0.2f);
    }
    void Frame() { world.Step(1.0f / 120); }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame instead of cutting off: 0.2 seconds gives
        // 24.5, hence 24 steps of 1/120 second.
        for (int i = 0; i < static_cast<int>(s * 120 + 0.5f); ++i) Frame();
    }
    void Back() {
        input->Push({engine::InputEventType::Back, 0, {}, {}});
        Frame();
    }
    // A mouse click on the button called `name`, where a finger would have to press it.
    void Click(const std::string& name) {
        engine::Button* button = nullptr;
        engine::Vec2 at;
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject().name == name && AutoplayBot::PressPoint(*b, at)) button = b;
        ASSERT_NE(button, nullptr) << name << " cannot be pressed";
        // Down and Up go into separate frames, so the button sees a press in one step and its
        // release in the next.
        input->Push({engine::InputEventType::Down, 0, at, {}});
        Frame();
        input->Push({engine::InputEventType::Up, 0, at, {}});
        Frame();
    }
    // Moves the pointer in equal steps, one a frame. From x 800 to 300 in 12 frames, the sixth
    // move is at 550 and the twelfth exactly on the target, so the release adds no jump. The cast
    // to float matters, as integer division would give 0 until the last step.
    void MouseDrag(engine::Vec2 from, engine::Vec2 to, int frames) {
        input->Push({engine::InputEventType::Down, 0, from, {}});
        Frame();
        for (int i = 1; i <= frames; ++i) {
            input->Push({engine::InputEventType::Move, 0, from + (to - from) * (static_cast<float>(i) / frames), {}});
            Frame();
        }
        input->Push({engine::InputEventType::Up, 0, to, {}});
        Frame();
    }
    // Items marked for destruction can still turn up in the search, so they are dropped here;
    // otherwise a closed or rebuilt list would be counted with its old items.
    std::vector<ItemChallenge*> Items() {
        std::vector<ItemChallenge*> live;
        for (ItemChallenge* item : engine::FindObjectsOfType<ItemChallenge>())
            if (!item->gameObject().IsDestroying()) live.push_back(item);
        return live;
    }
    // A missing level records a failure but does not end the test, and the null result goes back
    // to the caller.
    ItemChallenge* Item(int id) {
        for (ItemChallenge* item : Items())
            if (item->config.ID == id) return item;
        ADD_FAILURE() << "no item for level " << id;
        return nullptr;
    }
    // Reads the lock's own flag rather than its visibility, so the answer also holds for items on
    // pages that are off screen.
    static bool Locked(const ItemChallenge& item) { return item.imageLock->activeSelf(); }
    const std::vector<Specailmodeconfig>& Catalogue() { return game->date->specailmodeconfigs; }
    // The first catalogue row of a mode digit.
    const Specailmodeconfig& FirstOfMode(int digit) {
        // The result is a reference and cannot say "none", so a mode without a row throws, which
        // gtest reports as a failure of the test.
        for (const auto& row : Catalogue())
            if (ItemChallenge::ModeDigit(row.stageID) == digit) return row;
        throw std::runtime_error("no row of that mode");
    }
    // True only if the object and its parents are active; an empty reference counts as not shown.
    bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    std::string ToastText() { return ui->ToastPop->gameObject().GetComponentInChildren<engine::Text>(true)->text; }
    // Collects the first argument of each recorded Analytics call, in call order. That argument
    // must hold a string, as std::get throws on another type.
    std::vector<std::string> Analytics() {
        std::vector<std::string> keys;
        for (const auto& c : host->calls)
            if (c.method == "Analytics" && !c.args.empty()) keys.push_back(std::get<std::string>(c.args[0]));
        return keys;
    }

    // Declared before the world and so destroyed after it, which keeps the capture alive while the
    // world is torn down.
    engine::LogCapture log;
    engine::World world;
    // None of these pointers owns its object. Those set by Boot point into the running game, and
    // the ones to scene objects must be looked up again once the scene has been reloaded.
    engine::RecordingHost* host = nullptr;
    engine::InputSystem* input = nullptr;
    GameInstance* game = nullptr;
    MainUI* menu = nullptr;
    ChallengeUI* ui = nullptr;
};

TEST_F(ChallengeListTest, AFirstOpeningBuildsAPagePerChapterAndOpensOnlyTheFirstLevel) {
    Boot(1);
    OpenList();
    PageView* page = ui->challenge->page.Get();
    ASSERT_EQ(page->PageCount(), 8);
    EXPECT_EQ(page->currentPageIndex, 1);  // the page kept from before, the second on a fresh start
    ASSERT_EQ(Items().size(), Catalogue().size());
    for (ItemChallenge* item : Items())
        EXPECT_EQ(Locked(*item), item->config.ID != Catalogue().front().ID) << item->config.ID;
    // The test has not marked this level itself, so the unlock was saved by the game and is not
    // merely drawn on the item.
    EXPECT_TRUE(ChallengeProgress::IsUnlocked(Catalogue().front().ID));
    EXPECT_FALSE(ChallengeProgress::IsUnlocked(Catalogue()[1].ID));
    EXPECT_EQ(Item(Catalogue().front().ID)->imageButton->sprite.path, "Sprites/ChallengeList/mode_1");

    // Hidden and shown again, the pages are built anew and show what was saved meanwhile.
    ui->BackToMain();
    Frame();
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(game->isShowChallenge);
    // Saved while the list is closed and without telling the UI; only the rebuild on the next
    // opening can pick it up.
    ChallengeProgress::MarkPassed(Catalogue().front().ID);
    ChallengeProgress::MarkUnlocked(Catalogue()[1].ID);
    OpenList();
    ASSERT_EQ(Items().size(), Catalogue().size());
    EXPECT_TRUE(Item(Catalogue().front().ID)->pass->gameObject().activeSelf());
    EXPECT_EQ(Item(Catalogue().front().ID)->imageButton->sprite.path, "Sprites/ChallengeList/mode_1_passed");
    EXPECT_FALSE(Locked(*Item(Catalogue()[1].ID)));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(ChallengeListTest, ThePopUpShowsAChoseHitGoalAsABottleAndACounterAndOtherModesInWords) {
    Boot(0);
    // Mode 1 draws its goal as a bottle with a counter, so its text is empty; the other modes hide
    // that row and use the sentence.
    struct Case {
        int mode;
        bool tagRow;
        std::string des;
    } cases[] = {{1, true, ""},
                 {2, false, "Goal: Hit all the green glass"},
                 {3, false, "Goal: Clear it without a single miss"},
                 {4, false, "Goal: Hit all the glass with limited ammo"},
                 {5, false, "Goal: Find a way to finish it in time"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const Specailmodeconfig& row = FirstOfMode(c.mode);
        // Pressing a locked item gives only a toast, so the row is unlocked before the list is
        // built.
        ChallengeProgress::MarkUnlocked(row.ID);
        game->PageNum = row.chapter - 1;
        OpenList();
        ItemChallenge* item = Item(row.ID);
        ASSERT_NE(item, nullptr);
        item->Press();
        ASSERT_TRUE(ui->PopupShown());
        EXPECT_EQ(Shown(ui->TagObject), c.tagRow);
        EXPECT_EQ(ui->Des->text, c.des);
        // Compares the last two characters of the title with the mode, so mode 3 has to end in
        // "-3".
        EXPECT_EQ(ui->unlocktitle->text.substr(ui->unlocktitle->text.size() - 2), "-" + std::to_string(c.mode));
        if (c.tagRow) {
            // The shipped first level asks for four of kind 1.
            EXPECT_EQ(ui->tagText->text, "0/4");
            EXPECT_EQ(ui->tagImage->sprite.path, "Sprites/Arena/bottle_green");
        }
        ui->Later();
        EXPECT_FALSE(ui->PopupShown());
        // The list is closed in each round so that the next OpenList starts from the new PageNum.
        ui->BackToMain();
        Frame();
    }
}

TEST_F(ChallengeListTest, ALockedLevelOnlySaysSoAndStartingOneRecordsItAndLoadsTheChallengeScene) {
    Boot(0);
    OpenList();
    const Specailmodeconfig first = Catalogue().front();
    const Specailmodeconfig second = Catalogue()[1];
    Item(second.ID)->Press();
    EXPECT_FALSE(ui->PopupShown());
    EXPECT_TRUE(ui->ToastPop->gameObject().activeSelf());
    EXPECT_EQ(ToastText(), "Level not unlocked yet");

    Item(first.ID)->Press();
    ASSERT_TRUE(ui->PopupShown());
    // Drops the calls recorded so far, so the comparison below sees only what starting the level
    // sends.
    host->calls.clear();
    ui->UnLockLevel();
    ui->UnLockLevel();  // a second press while the scene loads starts nothing more
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"view_challenge_level" + std::to_string(first.stageID)}));
    EXPECT_TRUE(ChallengeProgress::IsUnlocked(first.ID));
    ASSERT_TRUE(game->ChallengeType.has_value());
    EXPECT_EQ(*game->ChallengeType, first);
    Frame();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Challenge");
    // One more step in the new scene, so that a cheat control made on its first frame would be
    // there to be found.
    Frame();
    EXPECT_EQ(engine::FindObjectOfType<ChallengeCheat>(), nullptr);  // a developer's control only
}

TEST_F(ChallengeListTest, BackClosesThePopUpThenTheList) {
    Boot(0);
    OpenList();
    Item(Catalogue().front().ID)->Press();
    // Each press closes one layer: first the pop-up with the list left open, then the list,
    // without reaching the menu's exit question.
    Back();
    EXPECT_FALSE(ui->PopupShown());
    EXPECT_TRUE(Shown(ui->Challenge));
    Back();
    EXPECT_FALSE(Shown(ui->Challenge));
    EXPECT_FALSE(menu->open);  // the exit question waits for the next press
}

TEST_F(ChallengeListTest, AChapterAllPassedIntroducesItsBadgeOnceThenShowsItAtOnce) {
    Boot(0);
    for (const auto& row : Catalogue())
        if (row.chapter == 1) ChallengeProgress::MarkPassed(row.ID);
    OpenList();
    // While the entrance plays, its own object is shown and the resting badge stays hidden; two
    // seconds later they have changed places.
    EXPECT_TRUE(Shown(ui->passed));
    EXPECT_FALSE(ui->PassedImage->gameObject().activeSelf());
    Seconds(2);
    EXPECT_FALSE(Shown(ui->passed));
    EXPECT_TRUE(ui->PassedImage->gameObject().activeSelf());
    // The saved flag is kept per chapter, here with the suffix 1, and is set once the entrance has
    // finished.
    EXPECT_TRUE(PlayerSaver::GetBool(PlayerSaver::DOPASSANIM + "1", false));

    // A chapter not passed has no badge; back on the first, it shows at once.
    ui->challenge->page->pageTo(1);
    EXPECT_FALSE(ui->PassedImage->gameObject().activeSelf());
    ui->challenge->page->pageTo(0);
    EXPECT_TRUE(ui->PassedImage->gameObject().activeSelf());
    EXPECT_FALSE(Shown(ui->passed));
}

TEST_F(ChallengeListTest, ABadgeEntranceCutShortByAPageTurnPlaysAgainNextTime) {
    Boot(0);
    for (const auto& row : Catalogue())
        if (row.chapter == 1) ChallengeProgress::MarkPassed(row.ID);
    OpenList();
    ASSERT_TRUE(Shown(ui->passed));
    ui->challenge->page->pageTo(1);
    // The same wait lets an undisturbed entrance finish in the test above, so a badge or saved
    // flag after it would mean the page turn had not stopped it.
    Seconds(2);
    EXPECT_FALSE(ui->PassedImage->gameObject().activeSelf());  // not over the second chapter
    EXPECT_FALSE(PlayerSaver::GetBool(PlayerSaver::DOPASSANIM + "1", false));
    ui->challenge->page->pageTo(0);
    EXPECT_TRUE(Shown(ui->passed));
}

TEST_F(ChallengeListTest, ChaptersFollowTheCatalogueAndTheButtonLooksLockedUntilUnlocked) {
    auto rows = [](std::vector<std::pair<int, int>> idChapter) {
        std::vector<Specailmodeconfig> out;
        for (auto [id, chapter] : idChapter) out.push_back({id, 1000 + id, 0, chapter, false});
        return out;
    };
    // Groups keep the order in which chapters first appear and are not sorted: chapters 2, 1, 2, 3
    // give group 2 with IDs 1 and 3, then group 1 with ID 2, then group 3 with ID 4.
    const auto grouped = CreateChallenge::GroupByChapter(rows({{1, 2}, {2, 1}, {3, 2}, {4, 3}}));
    ASSERT_EQ(grouped.size(), 3u);
    EXPECT_EQ(grouped[0].first, 2);
    EXPECT_EQ(grouped[0].second.size(), 2u);
    EXPECT_EQ(grouped[0].second[1].ID, 3);
    EXPECT_EQ(grouped[1].first, 1);
    EXPECT_EQ(grouped[2].first, 3);

    // Overrides the value from SetUp, and does so before Boot so that the menu comes up with the
    // mode locked.
    PlayerSaver::SaveBool(PlayerSaver::CAN_CHALLENGE, false);
    Boot(0);
    EXPECT_FALSE(ui->challenge->isPassed(0));
    // An index far beyond the pages answers false, like a chapter that is not passed.
    EXPECT_FALSE(ui->challenge->isPassed(99));
    auto* image = ui->ChallengeButton->GetComponent<engine::Image>();
    auto* label = ui->ChallengeButton->gameObject().GetComponentInChildren<engine::Text>(true);
    EXPECT_FLOAT_EQ(image->color.a, 0.3f);
    EXPECT_FLOAT_EQ(label->color.a, 0.3f);
    // Only the alpha drops to 0.3; the red channel stays full, so the button is faded and not
    // darkened.
    EXPECT_FLOAT_EQ(image->color.r, 1);
}

TEST_F(ChallengeListTest, AnItemOfNoKnownModeSaysSoAndKeepsItsFace) {
    Boot(0);
    engine::GameObject* made = engine::Instantiate(engine::Resources::Load("Prefab/UI/ItemChallenge"));
    auto* item = made->GetComponent<ItemChallenge>();
    // The config is filled in before the first step, when the item picks its face from it. With no
    // known mode it keeps the prefab's sprite and logs one error naming the stage.
    item->config = {999, 9001, 0, 9, false};
    const std::string face = item->imageButton->sprite.path;
    Frame();
    EXPECT_EQ(item->imageButton->sprite.path, face);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();
    EXPECT_NE(log.Text().find("9001"), std::string::npos) << log.Text();
}

TEST_F(ChallengeListTest, PlayedThroughTheScreenALevelIsStartedWonAndShownPassed) {
    GameOption::SetDeveloperSwitch(true);  // the challenge scene's win button
    Boot(0);
    const auto& rows = Catalogue();
    for (const auto& row : rows)
        if (row.chapter == 1) ChallengeProgress::MarkPassed(row.ID);
    // Only 201 is opened by hand, so 202 is still locked when first clicked and can be opened
    // later only by winning 201.
    ChallengeProgress::MarkUnlocked(201);
    Click("ChallengeButton");
    Seconds(0.2f);
    ASSERT_TRUE(Shown(ui->Challenge));
    EXPECT_EQ(ui->challenge->page->currentPageIndex, 0);

    MouseDrag({800, 1000}, {300, 1000}, 12);  // leftwards: the next chapter
    Seconds(0.4f);
    EXPECT_EQ(ui->challenge->page->currentPageIndex, 1);
    // The swipe also updates the game's PageNum, which lives on outside the list and matches the
    // page shown after the return.
    EXPECT_EQ(game->PageNum, 1);
    Click("Item202");
    EXPECT_FALSE(ui->PopupShown());
    EXPECT_EQ(ToastText(), "Level not unlocked yet");
    Click("Item201");
    ASSERT_TRUE(ui->PopupShown());
    Click("StartButton");
    Frame();
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Challenge");
    ASSERT_TRUE(game->ChallengeType.has_value());
    EXPECT_EQ(game->ChallengeType->ID, 201);

    Seconds(4);  // the level's opening
    Click("ChallengeCheat");
    Seconds(2);  // the result panel comes in
    ASSERT_NE(engine::FindObjectOfType<WinControl>(), nullptr);
    Click("Return");
    Seconds(0.5f);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    // The Main scene was loaded anew, so the earlier pointer belongs to the old scene and must not
    // be used any more.
    ui = engine::FindObjectOfType<ChallengeUI>();
    ASSERT_TRUE(Shown(ui->Challenge));  // back on the list, on its chapter
    EXPECT_EQ(ui->challenge->page->currentPageIndex, 1);
    // One win passes 201 and unlocks just the next level: 202 opens while 203 stays locked.
    EXPECT_TRUE(Item(201)->pass->gameObject().activeSelf());
    EXPECT_FALSE(Locked(*Item(202)));
    EXPECT_TRUE(Locked(*Item(203)));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

}  // namespace
