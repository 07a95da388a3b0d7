#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/state/Localisation.h"

namespace zantrope {

// The player's settings: music and effect volumes, mute, vsync and the frame cap used
// without it, full screen, reduced motion, the relaxed assist, the left-handed layout and
// the language. A modal panel that starts closed; every change applies at once and is
// stored under the keys the engine and the game read. While open, the back key closes it
// and nothing under it sees that press.
class SettingsPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;  // shown while open
    engine::Ref<engine::Text> musicValue;
    engine::Ref<engine::Text> effectsValue;
    engine::Ref<engine::Text> frameCapValue;
    engine::Ref<engine::Toggle> muteToggle;
    engine::Ref<engine::Toggle> vsyncToggle;
    engine::Ref<engine::Toggle> fullscreenToggle;
    engine::Ref<engine::Toggle> reduceMotionToggle;
    engine::Ref<engine::Toggle> relaxedToggle;
    engine::Ref<engine::Toggle> leftHandedToggle;
    engine::Ref<engine::Text> languageValue;
    // The frame cap's row: dimmed and locked while vsync paces the frames.
    engine::Ref<engine::CanvasGroup> frameCapGroup;
    // The panel's box: scaled down, never up, so that it fits a short or narrow screen.
    engine::Ref<engine::RectTransform> box;

    // Volumes move in tenths; frame caps step through these.
    static constexpr int kVolumeStep = 10;
    static constexpr int kFrameCaps[] = {30, 60, 90, 120, 144, 240};

    ~SettingsPanel() override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void Open();
    void Close();
    bool IsOpen() const;

    void MusicUp() { StepVolume(true, +1); }
    void MusicDown() { StepVolume(true, -1); }
    void EffectsUp() { StepVolume(false, +1); }
    void EffectsDown() { StepVolume(false, -1); }
    void FrameCapUp() { StepFrameCap(+1); }
    void FrameCapDown() { StepFrameCap(-1); }
    void SetMute(bool on);
    void SetVsync(bool on);
    void SetFullscreen(bool on);
    void SetReduceMotion(bool on);
    void SetRelaxed(bool on);
    void SetLeftHanded(bool on);
    // Through the device's language and then each shipped one, round again.
    void LanguageUp() { StepLanguage(+1); }
    void LanguageDown() { StepLanguage(-1); }

    // Volumes as shown, 0..100.
    static int ShownVolume(float volume);
    // The frame cap as shown: the stored one, or the game's own rate for 0.
    static int ShownFrameCap(int stored);
    // The language as shown: its own name, or the word for the device's.
    static std::string ShownLanguage();

private:
    void StepVolume(bool music, int direction);
    void StepFrameCap(int direction);
    void StepLanguage(int direction);
    // Shows the stored values; the toggles' own callbacks stay quiet meanwhile.
    void Refresh();
    void ReleaseBackKey();

    bool refreshing = false;
    int backClaim = 0;
    LanguageWatch words;
};

}  // namespace zantrope
