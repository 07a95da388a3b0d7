/*
 * Gives each case a running classic-level HUD whose texts, animator flags, host calls and played
 * clips can be read back. The suite set-up points the resource root at a temporary copy, and the
 * set-up of a case then installs a new host and game state. StartLevel joins the rest: it sets the
 * level, creates the rule, has MakeHud build the canvas, and runs one frame so that both
 * components start. Until then `rule`, `hud` and `root` are null, so Bool() must not be called
 * earlier.
 */
#pragma once
// The level HUD built in code (only the texts, images and panels the cases read), with
// the classic rule, the wheels, the game state, the sound player and the bridge over a
// recording host. The assets are a copy of the real ones plus a small animator
// controller that has the HUD's parameters.

#include "ArenaFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/Host.h"
#include "engine/app/private/RecordingHost.h"
#include "engine/base/SystemLanguage.h"
#include "engine/base/Time.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/classic/GameRule.h"
#include "game/shooting/PrizeGuns.h"
#include "game/state/GameInstance.h"
#include "game/state/GameSound.h"
#include "game/state/Localisation.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/LevelUI.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <variant>

namespace hud_test {

// One idle state and no transitions: a flag set on this animator stays a plain stored value that a
// case can read back. "isContinuou" and "isContinuous" are two separate parameters, so neither may
// be dropped as a misspelling of the other.
inline constexpr const char* kController = R"({
  "parameters": [
    {"name": "isContinuou", "type": "bool"}, {"name": "isContinuous", "type": "bool"},
    {"name": "Nextlevel", "type": "bool"}, {"name": "GameOne", "type": "bool"},
    {"name": "IsSpecial", "type": "bool"}, {"name": "IsHapply", "type": "bool"},
    {"name": "isCrazy", "type": "bool"}, {"name": "isDoubleGun", "type": "bool"},
    {"name": "ShowScore", "type": "bool"}
  ],
  "defaultState": "Idle",
  "states": [{"name": "Idle"}],
  "transitions": [],
  "clips": {}
})";

// The pointers held here are plain views; the objects belong to the scene or to the host slot.
// `tables`, `log`, `audio` and `big` are not declared here and come with the arena fixture.
class HudTest : public arena_test::ArenaTest {
protected:
    // One copy of the assets for the whole suite: the controller is the only addition.
    static void SetUpTestSuite() {
        // A random suffix keeps test processes running side by side from sharing, and deleting,
        // one directory.
        std::random_device rd;
        copy = std::filesystem::temp_directory_path() / ("zan-hud-assets-" + std::to_string(rd()));
        // Must be read before SetRoot, since the suite's tear-down restores this value.
        previous = engine::Resources::Root();
        std::filesystem::copy(previous, copy, std::filesystem::copy_options::recursive);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the root is switched. The stream does not create directories: "Animations" has to come
        // with the copied assets.
        std::ofstream(copy / "Animations" / "HudTest.anim.json") << kController;
        engine::Resources::SetRoot(copy);
        // Both caches are emptied after the switch, so nothing loaded under the old root is served
        // in place of the copy.
        engine::Resources::ClearCache();
        engine::AnimatorController::ClearCache();
    }
    static void TearDownTestSuite() {
        // The root moves back before the copy is deleted, so the resource root does not point at a
        // directory that is gone.
        engine::Resources::SetRoot(previous);
        engine::Resources::ClearCache();
        engine::AnimatorController::ClearCache();
        // With an error code, a failed delete is reported there and does not throw out of the
        // tear-down.
        std::error_code ec;
        std::filesystem::remove_all(copy, ec);
    }

    void SetUp() override {
        ArenaTest::SetUp();
        engine::SetSystemLanguageOverride(engine::SystemLanguage::English);
        // The raw pointer has to be taken before the move, because the unique_ptr is empty
        // afterwards. It stays valid only while this host is the current one.
        auto recording = std::make_unique<engine::RecordingHost>();
        host = recording.get();
        engine::Host::SetCurrent(std::move(recording));
        game = engine::GameObject::Create("GameInstance")->AddComponent<zantrope::GameInstance>();
        engine::GameObject::Create(zantrope::PlexaCallAndroid::ObjectName)
            ->AddComponent<zantrope::PlexaCallAndroid>();
        // The new components start during this frame. The test tables go in after it, so nothing
        // done in that start can replace them.
        Frames(1);
        game->date = tables;
    }
    void TearDown() override {
        // Clears the override set in SetUp, so English does not leak into later tests.
        engine::SetSystemLanguageOverride(std::nullopt);
        ArenaTest::TearDown();
    }

    // Only the cases that listen make one: decoding the music costs more than the rest.
    void SoundPlayer() { engine::Instantiate(engine::Resources::Load("Prefab/GameSound")); }

    // A normal row with `big` kind-1 bottles.
    int Row(int big, int getBullet) {
        // Row(4, 5) adds the row "1,4|0,0|0,0". The returned index is also the level index that
        // plays it.
        int i = AddStage(0, 0, "1," + std::to_string(big) + "|0,0|0,0");
        tables->stagetables[static_cast<size_t>(i)].getBullet = getBullet;
        return i;
    }

    // Makes a child with a RectTransform and, unless T is GameObject itself, a component of type
    // T. The object is made inactive before T is added, so a T under an inactive object is added
    // to it in that state. The `if constexpr` is needed because AddComponent<GameObject> must not
    // be instantiated.
    template <typename T>
    T* Child(const char* name, engine::GameObject* parent, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->AddComponent<engine::RectTransform>();
        go->SetActive(active);
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return go;
        else
            return go->AddComponent<T>();
    }

    // The HUD with every element a case reads; `layout` false leaves all references unset.
    zantrope::LevelUI* MakeHud(bool layout = true) {
        using engine::GameObject;
        using engine::Image;
        using engine::Text;
        root = GameObject::Create("UICanvas(Clone)");
        root->AddComponent<engine::RectTransform>()->Stretch();
        root->AddComponent<engine::Canvas>();
        auto* animator = root->AddComponent<engine::Animator>();
        animator->controllerPath.path = "Animations/HudTest.anim.json";
        // The path was set after the component was added; switching it off and on makes the
        // animator go through enabling again with the path in place.
        animator->SetEnabled(false);
        animator->SetEnabled(true);
        hud = root->AddComponent<zantrope::LevelUI>();
        // These two exist even without the layout, as they are looked up by name and not through a
        // reference on the HUD.
        Child<GameObject>("MainLeveUi", root, false);
        Child<GameObject>(zantrope::LevelUI::DevControlsName, root);
        if (!layout) return hud;
        hud->LevelText = Child<Text>("LevelText", root);
        hud->SecordText = Child<Text>("SecordText", root);
        hud->BestScordText = Child<Text>("BestScordText", root);
        hud->BullNum = Child<Text>("BullNum", root);
        hud->leftBull = Child<GameObject>("leftBull", root);
        // The names differ by one letter: "Continuou..." is the first-hit marker, "Continuous..."
        // the combo banner.
        GameObject* marker = Child<GameObject>("ContinuouGroupForm", root);
        hud->ContinuouGroupForm = marker;
        hud->ContinuouNum = Child<Text>("ContinuouNum", marker);
        GameObject* banner = Child<GameObject>("ContinuousForm", root, false);
        hud->ContinuousForm = banner;
        hud->ContinuousImage = Child<Image>("ContinuousImage", banner);
        hud->ContinuousImageBg = Child<Image>("ContinuousImageBg", banner);
        hud->ContinuousNum = Child<Text>("ContinuousNum", banner);
        hud->ContinuousText = Child<Text>("ContinuousText", banner);
        hud->BatterText = Child<Text>("BatterText", banner);
        const char* badges[] = {"one", "two", "three", "four", "five", "six"};
        // Paired by index with `badges`, so both lists must keep the same order: index 3 gives
        // fourSprite the path "Sprites/badge_four".
        engine::SpriteRef* sprites[] = {&hud->oneSprite,  &hud->twoSprite,  &hud->threeSprite,
                                        &hud->fourSprite, &hud->fiveSprite, &hud->sixSprite};
        for (int i = 0; i < 6; ++i) sprites[i]->path = std::string("Sprites/badge_") + badges[i];
        hud->SettingPop = Child<GameObject>("SettingPop", root, false);
        hud->soundImage = Child<Image>("soundImage", hud->SettingPop.Get());
        hud->BGMImage = Child<Image>("BGMImage", hud->SettingPop.Get());
        hud->soundOpen.path = "Sprites/sound_on";
        hud->soundClose.path = "Sprites/sound_off";
        hud->BGMOpen.path = "Sprites/music_on";
        hud->BGMClose.path = "Sprites/music_off";
        hud->input = Child<Text>("input", root);
        hud->propCounts.bomb = Child<Text>("BoomNum", root);
        hud->propCounts.laser = Child<Text>("LaserNum", root);
        hud->propCounts.bull = Child<Text>("BullInfiniteNum", root);
        GameObject* slider = Child<GameObject>("bullSlider", root, false);
        hud->bullSlider = slider;
        hud->BullSlider = Child<Image>("BullSlider", slider);
        hud->BullStopTime = Child<Text>("BullStopTime", slider);
        hud->giftPop.pop = Child<GameObject>("gift", root, false);
        hud->giftPop.openButton = Child<engine::Button>("OpenGiftButton", hud->giftPop.pop.Get());
        hud->propPops.bomb = Child<GameObject>("BombPop", root, false);
        hud->propPops.laser = Child<GameObject>("LaserPop", root, false);
        hud->propPops.bull = Child<GameObject>("infinitePop", root, false);
        hud->gunOffer.pop = Child<GameObject>("GunPop", root, false);
        hud->gunOffer.image = Child<Image>("GunImage", hud->gunOffer.pop.Get());
        hud->gunOffer.title = Child<Text>("GunTitle", hud->gunOffer.pop.Get());
        hud->gunOffer.des = Child<Text>("GunDes", hud->gunOffer.pop.Get());
        for (auto gun : zantrope::PrizeGuns) hud->guns.push_back({std::string(gun.path)});
        hud->GunExpired = Child<Image>("GunExpired", root, false);
        Child<Text>("Text", &hud->GunExpired->gameObject());
        Text* next = Child<Text>("NextLevelText", root);
        hud->NextLevelText = next;
        Child<GameObject>("Image", &next->gameObject());
        hud->AddButtleText = Child<Text>("AddButtleText", root);
        hud->GameOver = Child<GameObject>("GameOver", root, false);
        hud->GameoverText = Child<Text>("GameoverText", hud->GameOver.Get());
        hud->gameoverScordText = Child<Text>("gameoverScordText", hud->GameOver.Get());
        hud->gameoverHightText = Child<Text>("gameoverHightText", hud->GameOver.Get());
        // Starts hidden while KeepLifeButton starts shown, so a game over has to change both for
        // its case to pass.
        hud->GameOverButton = Child<GameObject>("GameOverButton", hud->GameOver.Get(), false);
        hud->KeepLifeButton = Child<GameObject>("KeepLifeButton", hud->GameOver.Get());
        return hud;
    }

    // The rule, then the HUD it would have made; both start on the next frame, in that order.
    void StartLevel(int level, bool layout = true) {
        // Set before the components exist, so their start already sees it. The index counts from
        // zero: 3 is shown as "Level 4".
        game->Level = level;
        rule = engine::GameObject::Create("GameRule")->AddComponent<zantrope::GameRule>();
        rule->UI = MakeHud(layout);
        Frames(1);
    }

    bool Bool(const char* name) const { return root->GetComponent<engine::Animator>()->GetBool(name); }

    // Analytics keys sent so far ("ad_event interstitial_classic_prop").
    std::vector<std::string> Events() const {
        // The third argument is the event name and the first its key, joined in that order. Calls
        // with another number of arguments are skipped; a non-string in either place would throw
        // from std::get.
        std::vector<std::string> out;
        for (auto& call : host->calls)
            if (call.method == zantrope::PlexaCallAndroid::ANALYSIC && call.args.size() == 3)
                out.push_back(std::get<std::string>(call.args[2]) + " " +
                              std::get<std::string>(call.args[0]));
        return out;
    }
    int HostCalls(const char* method) const {
        int n = 0;
        for (auto& call : host->calls) n += call.method == method;
        return n;
    }
    int Plays(const std::string& clip) const {
        // Counts over everything played so far in the case, so a repeated sound raises the number
        // and does not reset it.
        int n = 0;
        for (auto& p : audio->Played()) n += p == clip;
        return n;
    }

    // Static because the suite-level set-up and tear-down have no fixture object to keep them in.
    static inline std::filesystem::path copy, previous;
    engine::RecordingHost* host = nullptr;
    zantrope::GameInstance* game = nullptr;
    zantrope::GameRule* rule = nullptr;
    zantrope::LevelUI* hud = nullptr;
    engine::GameObject* root = nullptr;
};

}  // namespace hud_test
