#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "game/state/Localisation.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zantrope {

// The start scene's menu: new run, continuing the saved run, challenges, settings,
// leaderboard, rating and the exit question. Every tap on it clicks and leaves a
// bullet hole where the finger went down.
class MainUI : public engine::Component {
public:
    // Scene references.
    engine::Ref<engine::GameObject> KeepPop;
    engine::Ref<engine::GameObject> SettingPop;
    engine::Ref<engine::GameObject> Challenge;
    engine::Ref<engine::Image> soundImage, BGMImage;
    engine::SpriteRef soundOpen, soundClose, BGMOpen, BGMClose;
    engine::Ref<engine::Text> HightScord;
    engine::TemplateRef bullHole;
    engine::Ref<engine::Image> ToastPop;
    engine::Ref<engine::GameObject> exitPanel;
    engine::Ref<engine::Image> BullSmokeImage;
    std::vector<engine::SpriteRef> sprites;

    float time = 0.2f;  // seconds per smoke frame
    bool open = false;  // the exit panel is wanted

    // The phone's buzz switch, saved in the setting the vibrator reads.
    engine::Ref<engine::Image> vibrateImage;
    engine::SpriteRef vibrateOpen, vibrateClose;

    // Shown only while a saved run can be continued.
    engine::Ref<engine::GameObject> ContinueButton;
    // The desktop has no leaderboard screen of its own: the board comes back as data and is
    // shown here, one copy of `leaderboardRow` per score under `leaderboardList`.
    engine::Ref<engine::GameObject> leaderboardPanel;
    engine::Ref<engine::GameObject> leaderboardList;
    engine::Ref<engine::GameObject> leaderboardRow;
    engine::Ref<engine::GameObject> leaderboardEmpty;

    static constexpr const char* ClickSound = "Sound/button";
    static constexpr int SmokeFrames = 9;
    static constexpr float ToastFade = 0.5f;
    static constexpr float ToastHold = 1.0f;

    ~MainUI() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartGame();
    void GameStart();
    void ShowKeepPop();
    void NoKeep();
    void YesKeep();
    void ShowChallenge();
    void ShowToast(std::string s);
    void ShowSetting();
    void MissSetting();
    void ChangeSound();
    void ChangeBGMSound();
    void ChangeVibrate();
    void GetSecord();
    void Rate();
    void No();
    void Yes();
    engine::Routine BullSmokeTimer();

    // The board the host sent back: {"board": ..., "scores": [{"rank", "score", "date", "relaxed"}]};
    // a run played with the relaxed assist is marked in its row.
    void ShowLeaderboard(const std::string& json);
    void CloseLeaderboard();

private:
    void TapEffect();
    // A pop-up or panel of the menu is open.
    bool PanelOpen() const;
    void BackKey();
    void RestoreSavedRun();
    void StopListening();
    void ShowHighScore();
    bool listening = false;
    LanguageWatch words;
};

}  // namespace zantrope
