/*
 * Runs the main menu: it starts a new run or restores a saved one, and handles the settings
 * toggles, the challenge and exit panels, tap effects and the leaderboard. A run is handed to the
 * play scene through GameInstance and PlayerSaver, so both have to be filled before the scene is
 * loaded. Start() paints the saved state, and Update() then keeps the exit panel and continue
 * button in step with their flags each frame. Answers from the host bridge may come late, so its
 * callbacks check a life token before they touch the menu.
 */
#include "game/ui/MainUI.h"
#include "game/state/Names.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/ToggleFace.h"

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"
#include "game/state/GameSound.h"
#include "game/state/Localisation.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/MenuExtras.h"
#include "game/ui/Toast.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>

namespace zantrope {
namespace {

// Despite its name, Scenes::Menu is where a run is played: GameStart() and RestoreSavedRun() both
// load it.
constexpr const char* PlayScene = Scenes::Menu;

void Analytics(const char* suffix) {
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance)
        bridge->Analysic(PlexaCallAndroid::fun_event, std::string(PlexaCallAndroid::click) + suffix, "0");
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    // Acts only on a real change, so Update() can call it every frame without switching the object
    // again. An empty reference is ignored.
    if (engine::GameObject* go = object.Get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

// Reads the object's own switch, not whether its parents are active. An empty reference counts as
// hidden.
bool IsShown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

void SetFace(const engine::Ref<engine::Image>& image, const engine::SpriteRef& on,
             const engine::SpriteRef& off, bool isOn) {
    ShowToggle(image.Get(), on, off, isOn);
}

// The run's allowance, for a new run and a continued one alike.
void GrantRunAllowance(GameInstance& game) {
    game.bonusBull = 2;
    game.CanGetInfiniteBullNum = 2;
    game.CanGetBoomNum = 2;
    game.CanGetLaserNum = 2;
}

void PlayMusic(const std::string& path) {
    if (GameSound* sound = GameSound::Instance) sound->PlayBacksound(path, true);
}

}  // namespace

// OnDestroy() normally gets here first; the listening flag then makes this second call do nothing.
MainUI::~MainUI() {
    StopListening();
}

void MainUI::Start() {
    // Music and sound count as on when nothing has been saved yet.
    SetFace(BGMImage, BGMOpen, BGMClose, PlayerSaver::GetBool(PlayerSaver::MUSIC, true));
    SetFace(soundImage, soundOpen, soundClose, PlayerSaver::GetBool(PlayerSaver::SOUND, true));
    SetFace(vibrateImage, vibrateOpen, vibrateClose, GameOption::Vibrate());
    ShowHighScore();

    GameInstance* game = GameInstance::instance;
    // ShowChallenge() sets this flag on the GameInstance, so a menu loaded while it is still set
    // opens with the challenge panel and its music.
    if (game && game->isShowChallenge) {
        PlayMusic(game->challengeBgm);
        SetShown(Challenge, true);
    } else {
        // Without a running GameInstance, a temporary one lends its default music path.
        PlayMusic(game ? game->Bgmpath : GameInstance().Bgmpath);
    }

    SetShown(ContinueButton, PlayerSaver::GetBool(PlayerSaver::CANLOADGAME, false));
    SetShown(exitPanel, open);
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) {
        // The lambda holds its own copy of the token and tests it before using this, since the
        // host may answer after the menu has been destroyed.
        bridge->onLeaderboard = [life = Token(), this](const std::string& json) {
            if (life->alive) ShowLeaderboard(json);
        };
        listening = true;
    }
}

void MainUI::ShowHighScore() {
    if (engine::Text* best = HightScord.Get()) {
        // A run left to be continued may already be past the saved best.
        int high = PlayerSaver::GetInt(PlayerSaver::BESTSCORD);
        if (PlayerSaver::GetBool(PlayerSaver::CANLOADGAME, false))
            high = std::max(high, PlayerSaver::GetInt(PlayerSaver::LASTSCORD));
        // With a saved best of 900 and a run left at 1200, the label reads 1200. Nothing is saved
        // here; the best itself changes only when a run ends.
        best->SetText(Localisation::GetString("Hight_Score:") + " " + std::to_string(high));
    }
}

void MainUI::Update() {
    // The label is built from translated words, so it has to be written again when the language
    // changes.
    if (words.Changed()) ShowHighScore();
    TapEffect();
    // The key is read before the exit panel is updated below, so a press shows or hides the panel
    // in the same frame.
    BackKey();
    SetShown(exitPanel, open);
    // Read from the saver each frame, so the button disappears by itself once ShowKeepPop() clears
    // the flag.
    SetShown(ContinueButton, PlayerSaver::GetBool(PlayerSaver::CANLOADGAME, false));
}

void MainUI::OnDestroy() {
    StopListening();
}

// Removes the bridge callback only if this menu had set it in Start(). It can be called
// repeatedly.
void MainUI::StopListening() {
    if (listening && PlexaCallAndroid::instance) PlexaCallAndroid::instance->onLeaderboard = nullptr;
    listening = false;
}

void MainUI::TapEffect() {
    engine::Vec2 at;
    // Mouse and touch share one chain, so a touch that is also reported as a click gives one sound
    // and one hole.
    if (engine::Input::GetMouseButtonDown(0)) {
        at = engine::Input::MousePosition();
    } else if (engine::Input::TouchCount() > 0 &&
               engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        at = engine::Input::GetTouch(0).position;
    } else {
        return;
    }
    // The click is heard even when a panel is open; only the hole depends on the check below.
    if (GameSound* sound = GameSound::Instance) sound->PlayOneShot(ClickSound);
    // The hole is drawn over the whole menu: with a panel open it would sit on the panel.
    if (bullHole.Empty() || PanelOpen()) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // A screen point needs a depth to become a world point. Taking the menu's own depth puts the
    // hole on the menu's plane, right under the tap.
    const float depth = camera->WorldToScreenPoint(transform().Position()).z;
    const engine::Vec3 world = camera->ScreenToWorldPoint({at.x, at.y, depth});
    const engine::GameObject* prototype = engine::Resources::Load(bullHole.path);
    if (!prototype) return;
    engine::GameObject* hole = engine::Instantiate(prototype, world, 0);
    auto* effect = hole->GetComponent<engine::ParticleSystem>();
    if (effect) effect->Play();
    // The hole removes itself when its particles have run their duration, or after one second if
    // the prefab has none, so taps do not pile up objects.
    engine::Destroy(hole, effect ? effect->duration : 1.0f);
}

// True if one of the menu's own panels is active or a SettingsPanel in the scene reports itself
// open. Those are searched for because this class holds no reference to them.
bool MainUI::PanelOpen() const {
    for (const engine::Ref<engine::GameObject>* panel : {&KeepPop, &SettingPop, &Challenge, &exitPanel, &leaderboardPanel})
        if (IsShown(*panel)) return true;
    for (const SettingsPanel* settings : engine::FindObjectsOfType<SettingsPanel>())
        if (settings->IsOpen()) return true;
    return false;
}

// One press closes one thing. The extras are asked first and may take the press; then come
// settings, challenge and leaderboard, in that order.
void MainUI::BackKey() {
    if (!engine::Input::GetBackKeyDown()) return;
    for (MenuExtras* extras : gameObject().GetComponentsInChildren<MenuExtras>())
        if (extras->Back()) return;
    if (IsShown(SettingPop)) {
        SetShown(SettingPop, false);
    } else if (IsShown(Challenge)) {
        SetShown(Challenge, false);
    } else if (IsShown(leaderboardPanel)) {
        // The desktop's own board: back closes it, as its close button does.
        CloseLeaderboard();
    } else {
        // With nothing to close, back asks about leaving, and a second press takes the question
        // away. Only the flag changes here; Update() shows the panel.
        open = !open;
    }
}

void MainUI::StartGame() {
    GameStart();
}

// Begins a new run. The prop counts go into PlayerSaver, from where the play scene's HUD reads
// them, so they are saved before the scene loads.
void MainUI::GameStart() {
    Analytics("_classic");
    PlayerSaver::SaveInt(PlayerSaver::BOOMNUM, 4);
    PlayerSaver::SaveInt(PlayerSaver::INFINTEBULLNUM, 4);
    PlayerSaver::SaveInt(PlayerSaver::LASERNUM, 4);
    if (GameInstance* game = GameInstance::instance) {
        GrantRunAllowance(*game);
        // Marks the run as new; the flag may still be true from a run continued earlier.
        game->resumedRun = false;
    }
    engine::SceneManager::LoadScene(PlayScene);
}

// Asks whether to continue the saved run; YesKeep() and NoKeep() are the answers.
void MainUI::ShowKeepPop() {
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->ShowBinner(true);
    SetShown(KeepPop, true);
    // The offer is used up by being shown, whatever the answer. Only the flag is cleared: the
    // saved score, level and allowances stay, so YesKeep() can still restore them.
    PlayerSaver::SaveBool(PlayerSaver::CANLOADGAME, false);
}

// Declining starts a new run, with full prop counts.
void MainUI::NoKeep() {
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->CloseBinner();
    SetShown(KeepPop, false);
    GameStart();
}

void MainUI::YesKeep() {
    Analytics("_classic");
    // The bridge grants the video at once; the run comes back whatever it reports.
    auto reward = [life = Token(), this](bool /*watched*/) {
        if (life->alive) RestoreSavedRun();
    };
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) {
        bridge->CloseBinner();
        bridge->showRewardedVideo(reward);
    } else {
        // With no bridge there is no video, and the run is restored at once by the same path.
        reward(false);
    }
}

// Copies the saved run into GameInstance and loads the play scene. Without a GameInstance there is
// nowhere to put it, so it logs an error and stays in the menu.
void MainUI::RestoreSavedRun() {
    GameInstance* game = GameInstance::instance;
    if (!game) {
        engine::Log::Error("MainUI: no GameInstance to continue the saved run in");
        return;
    }
    game->Secord = PlayerSaver::GetInt(PlayerSaver::LASTSCORD);
    game->BullNum = PlayerSaver::GetInt(PlayerSaver::LASTBULLNUM);
    // One below the saved level: the play scene opens on that level's card.
    game->Level = PlayerSaver::GetInt(PlayerSaver::LASTLEVEL) - 1;
    game->CanGetBoomNum = PlayerSaver::GetInt(PlayerSaver::LASTBOOMTIME);
    game->CanGetInfiniteBullNum = PlayerSaver::GetInt(PlayerSaver::LASTBULLTIME);
    game->CanGetLaserNum = PlayerSaver::GetInt(PlayerSaver::LASTLASERTIME);
    game->getGunTimes = PlayerSaver::GetInt(PlayerSaver::LASTGUNTIME);
    game->getBullTimes = PlayerSaver::GetInt(PlayerSaver::LASTUSEBULLTIME);
    game->canRelive = PlayerSaver::GetBool(PlayerSaver::CANRELIVE, false);
    game->relaxedRun = PlayerSaver::GetBool(PlayerSaver::LASTRELAXED, false);
    GrantRunAllowance(*game);
    // Set before the load, and it is what sets a continued run apart from one begun by
    // GameStart().
    game->resumedRun = true;
    engine::SceneManager::LoadScene(PlayScene);
}

void MainUI::ShowChallenge() {
    Analytics("_challenge");
    // Locked until CAN_CHALLENGE is saved as true. A locked tap has already been counted by the
    // analytics, but gets only a toast and changes neither the music nor the flag.
    if (!PlayerSaver::GetBool(PlayerSaver::CAN_CHALLENGE, false)) {
        ShowToast(Localisation::GetString("Available_after_20_levels_of_classic_mode"));
        return;
    }
    if (GameInstance* game = GameInstance::instance) {
        PlayMusic(game->challengeBgm);
        // Outlives this scene, which is how Start() knows to open the panel again.
        game->isShowChallenge = true;
    }
    SetShown(Challenge, true);
}

void MainUI::ShowToast(std::string s) {
    if (engine::Image* box = ToastPop.Get()) PlayToast(*box, std::move(s), ToastHold, ToastFade);
}

void MainUI::ShowSetting() {
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->ShowBinner(true);
    SetShown(SettingPop, true);
}

// The counterpart of ShowSetting(): it takes down the banner raised there as well as the panel.
void MainUI::MissSetting() {
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->CloseBinner();
    SetShown(SettingPop, false);
}

void MainUI::ChangeSound() {
    GameSound* sound = GameSound::Instance;
    // The live GameSound decides the current state; the saved value stands in only when there is
    // none. The new state then goes to the sound, the button and the saver, so the three agree.
    const bool on = sound ? !sound->canPlayOnShot : !PlayerSaver::GetBool(PlayerSaver::SOUND, true);
    if (sound) sound->canPlayOnShot = on;
    SetFace(soundImage, soundOpen, soundClose, on);
    // Written as 1 or 0 but read with GetBool(), so the saver has to treat both forms as one
    // value. The music switch relies on this too.
    PlayerSaver::SaveInt(PlayerSaver::SOUND, on ? 1 : 0);
}

void MainUI::ChangeBGMSound() {
    GameSound* sound = GameSound::Instance;
    const bool on = sound ? !sound->canPlayBackGround : !PlayerSaver::GetBool(PlayerSaver::MUSIC, true);
    // The flag is set before PlayBacksound() below, so the track starts or stops with the new
    // setting already in place.
    if (sound) sound->canPlayBackGround = on;
    SetFace(BGMImage, BGMOpen, BGMClose, on);
    PlayerSaver::SaveInt(PlayerSaver::MUSIC, on ? 1 : 0);
    if (sound)
        sound->PlayBacksound(GameInstance::instance ? GameInstance::instance->Bgmpath : "Sound/Bgm", on);
}

void MainUI::ChangeVibrate() {
    const bool on = !GameOption::Vibrate();
    GameOption::SetVibrate(on);
    SetFace(vibrateImage, vibrateOpen, vibrateClose, on);
}

void MainUI::GetSecord() {
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->GetScord();
}

void MainUI::Rate() {
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->Rate();
}

void MainUI::No() {
    // Only lowers the flag; the panel itself is hidden by the next SetShown() in Update().
    open = false;
}

void MainUI::Yes() {
    engine::App::Quit();
}

// Steps the smoke image through its frames, one every time seconds, and leaves the last one
// showing.
engine::Routine MainUI::BullSmokeTimer() {
    for (int i = 0; i < SmokeFrames; ++i) {
        // Checked at each step, so a list that is too short still plays what it has: with 3
        // sprites, frames 0 to 2 appear and the error comes at index 3.
        if (static_cast<size_t>(i) >= sprites.size()) {
            engine::Log::Error("MainUI on \"{}\": the smoke needs {} frames in sprites, it has {}",
                               gameObject().name, SmokeFrames, sprites.size());
            co_return;
        }
        if (engine::Image* image = BullSmokeImage.Get()) image->sprite = sprites[static_cast<size_t>(i)];
        co_await engine::WaitForSeconds(time);
    }
}

// Rebuilds the board from the host's JSON and opens it. The three lists run in parallel, one entry
// per score, and must stay the same length. Without the panel, the list or the template row it
// does nothing.
void MainUI::ShowLeaderboard(const std::string& json) {
    engine::GameObject* list = leaderboardList.Get();
    engine::GameObject* row = leaderboardRow.Get();
    if (!leaderboardPanel || !list || !row) return;
    std::vector<std::pair<int, int>> scores;  // rank, score
    std::vector<std::string> dates;
    std::vector<bool> relaxed;  // a host that does not mark runs sends none
    try {
        const nlohmann::json board = nlohmann::json::parse(json);
        for (const auto& entry : board.at("scores")) {
            // Rank and score are required: if either is missing or not a number, the exception
            // gives up the whole board. A missing date becomes empty, and a missing mark counts as
            // not relaxed.
            scores.emplace_back(entry.at("rank").get<int>(), entry.at("score").get<int>());
            dates.push_back(entry.value("date", std::string()).substr(0, 10));  // the day is enough
            relaxed.push_back(entry.value("relaxed", false));
        }
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error("MainUI: the leaderboard the host sent cannot be read ({}): {}", e.what(), json);
        // All three lists are emptied, as the error may come halfway through an entry and leave
        // scores longer than dates. The panel still opens, showing the empty notice.
        scores.clear();
        dates.clear();
        relaxed.clear();
    }

    // Rows of an earlier opening go; the template row stays hidden.
    for (auto& child : list->Children())
        if (child.get() != row && !child->IsDestroying()) engine::Destroy(child.get());
    row->SetActive(false);
    // At most ten rows are built, in the order the host sent them; nothing is sorted here.
    for (size_t i = 0; i < scores.size() && i < 10; ++i) {
        // Each row is a copy of the template, filled in first and switched on only when its texts
        // are ready.
        engine::GameObject* copy = engine::Instantiate(row, list);
        copy->name = "Score" + std::to_string(i + 1);
        const std::string cells[] = {std::to_string(scores[i].first), std::to_string(scores[i].second),
                                     dates[i]};
        auto texts = copy->GetComponentsInChildren<engine::Text>(true);
        // Texts are matched by position: rank, score, date. A template with other texts, such as
        // the mark, must keep them after these three.
        for (size_t t = 0; t < texts.size() && t < 3; ++t) texts[t]->SetText(cells[t]);
        // The mark is optional in the template. Rows of normal runs get an empty string, so that a
        // word placed in the template does not show on them.
        if (engine::Transform* mark = copy->transform().Find("Mark"))
            if (auto* word = mark->gameObject().GetComponent<engine::Text>())
                word->SetText(relaxed[i] ? Localisation::GetString("Relaxed_mark") : "");
        copy->SetActive(true);
    }
    SetShown(leaderboardEmpty, scores.empty());
    SetShown(leaderboardPanel, true);
}

void MainUI::CloseLeaderboard() {
    SetShown(leaderboardPanel, false);
}

// Makes fields and methods reachable by name from outside the C++ code. The strings have to keep
// matching the names used in the layouts, odd spellings included, so renaming a member must not
// change its string.
ZAN_REGISTER_COMPONENT(MainUI) {
    type.Field("KeepPop", &MainUI::KeepPop)
        .Field("SettingPop", &MainUI::SettingPop)
        .Field("Challenge", &MainUI::Challenge)
        .Field("soundImage", &MainUI::soundImage)
        .Field("BGMImage", &MainUI::BGMImage)
        .Field("soundOpen", &MainUI::soundOpen)
        .Field("soundClose", &MainUI::soundClose)
        .Field("BGMOpen", &MainUI::BGMOpen)
        .Field("BGMClose", &MainUI::BGMClose)
        .Field("HightScord", &MainUI::HightScord)
        .Field("bullHole", &MainUI::bullHole)
        .Field("ToastPop", &MainUI::ToastPop)
        .Field("exitPanel", &MainUI::exitPanel)
        .Field("BullSmokeImage", &MainUI::BullSmokeImage)
        .Field("sprites", &MainUI::sprites)
        .Field("time", &MainUI::time)
        .Field("open", &MainUI::open)
        .Field("vibrateImage", &MainUI::vibrateImage)
        .Field("vibrateOpen", &MainUI::vibrateOpen)
        .Field("vibrateClose", &MainUI::vibrateClose)
        .Field("ContinueButton", &MainUI::ContinueButton)
        .Field("leaderboardPanel", &MainUI::leaderboardPanel)
        .Field("leaderboardList", &MainUI::leaderboardList)
        .Field("leaderboardRow", &MainUI::leaderboardRow)
        .Field("leaderboardEmpty", &MainUI::leaderboardEmpty)
        .Method("StartGame", &MainUI::StartGame)
        .Method("GameStart", &MainUI::GameStart)
        .Method("ShowKeepPop", &MainUI::ShowKeepPop)
        .Method("NoKeep", &MainUI::NoKeep)
        .Method("YesKeep", &MainUI::YesKeep)
        .Method("ShowChallenge", &MainUI::ShowChallenge)
        .Method("ShowToast", &MainUI::ShowToast)
        .Method("ShowSetting", &MainUI::ShowSetting)
        .Method("MissSetting", &MainUI::MissSetting)
        .Method("ChangeSound", &MainUI::ChangeSound)
        .Method("ChangeBGMSound", &MainUI::ChangeBGMSound)
        .Method("ChangeVibrate", &MainUI::ChangeVibrate)
        .Method("GetSecord", &MainUI::GetSecord)
        .Method("Rate", &MainUI::Rate)
        .Method("No", &MainUI::No)
        .Method("Yes", &MainUI::Yes)
        .Method("BullSmokeTimer", &MainUI::BullSmokeTimer)
        .Method("CloseLeaderboard", &MainUI::CloseLeaderboard);
}

}  // namespace zantrope
