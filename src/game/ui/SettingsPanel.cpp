/*
 * Shows the player's audio, display, accessibility and game options in one panel and stores each
 * change as it is made. The step buttons read the current value, work out the next one, store it
 * and call Refresh, which redraws the widgets from the stored values, so this code keeps no copy
 * of a setting. Toggle callbacks store their value too, but return early while Refresh is setting
 * the toggles. Open claims the back key, and Close, OnDisable or the destructor gives it back.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/audio/AudioMix.h"
#include "engine/base/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Accessibility.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingValue.h"
#include "engine/render/DisplaySettings.h"
#include "game/state/GameOption.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zantrope {

using engine::AudioGroup;
using engine::AudioMix;
using engine::DisplaySettings;

SettingsPanel::~SettingsPanel() {
    ReleaseBackKey();
}

void SettingsPanel::Awake() {
    // Closed at the start whatever active state the scene gave the panel.
    if (panel) panel->SetActive(false);
}

void SettingsPanel::Update() {
    if (!IsOpen()) return;
    if (words.Changed()) Refresh();
    // F11 and Alt+Enter change full screen behind the panel's back.
    if (fullscreenToggle && fullscreenToggle->isOn != DisplaySettings::Fullscreen(engine::Prefs::Current()))
        Refresh();
    if (!box) return;
    auto* area = GetComponent<engine::RectTransform>();
    if (!area) return;
    // Leaves a margin of 4 percent of this component's own rect. A box of 800 by 1200 in a rect of
    // 1000 by 1000 has room for 960 by 960; the ratios are 1.2 and 0.8, so the scale becomes 0.8.
    engine::Vec2 room = area->CanvasRect().Size() * 0.96f;
    engine::Vec2 size = box->sizeDelta;
    // The size is a divisor below, so an empty box keeps the scale it has.
    if (size.x <= 0 || size.y <= 0) return;
    float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
    box->gameObject().transform().localScale = {scale, scale, 1};
}

void SettingsPanel::OnDisable() {
    ReleaseBackKey();
}

// Does nothing without a claim, so Close, OnDisable and the destructor can each call it in any
// order. The claim is forgotten even when there is no input system to hand it back to.
void SettingsPanel::ReleaseBackKey() {
    if (backClaim == 0) return;
    if (auto* input = engine::InputSystem::Current()) input->ReleaseBack(backClaim);
    backClaim = 0;
}

bool SettingsPanel::IsOpen() const {
    return panel && panel->activeSelf();
}

void SettingsPanel::Open() {
    if (panel) panel->SetActive(true);
    // Update redraws nothing while the panel is closed, so changes made meanwhile are picked up
    // here.
    Refresh();
    // Zero means no claim is held; opening an open panel must not claim the key twice.
    if (backClaim == 0)
        if (auto* input = engine::InputSystem::Current()) {
            // The callback looks the panel up through a Ref at the moment of the press, so it does
            // not rest on a raw pointer to a component that may be gone.
            engine::Ref<engine::Component> self(this);
            backClaim = input->ClaimBack([self] {
                if (auto* me = dynamic_cast<SettingsPanel*>(self.Get())) me->Close();
            });
        }
}

void SettingsPanel::Close() {
    // Close also runs from inside the back key's own callback, so the claim can be released during
    // the press it is handling.
    ReleaseBackKey();
    if (panel) panel->SetActive(false);
}

// Clamps first, then rounds to the nearest percent: 0.256 shows as 26 and 1.4 as 100.
int SettingsPanel::ShownVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100));
}

// Zero or less counts as no stored cap. The engine's target rate stands in for it, or 60 when that
// is not positive either, so StepFrameCap has a positive number to start from.
int SettingsPanel::ShownFrameCap(int stored) {
    if (stored > 0) return stored;
    return engine::Time::TargetFrameRate() > 0 ? engine::Time::TargetFrameRate() : 60;
}

void SettingsPanel::StepVolume(bool music, int direction) {
    AudioGroup group = music ? AudioGroup::Music : AudioGroup::Effects;
    // From a value between steps (stored by hand), the first step lands on the grid.
    int shown = ShownVolume(AudioMix::Volume(group));
    // Integer division finds the neighbouring step. From 25, up gives (2 + 1) * 10 = 30 and down
    // gives (34 / 10 - 1) * 10 = 20; from 30, down gives (39 / 10 - 1) * 10 = 20.
    int next = direction > 0 ? (shown / kVolumeStep + 1) * kVolumeStep
                             : ((shown + kVolumeStep - 1) / kVolumeStep - 1) * kVolumeStep;
    // A step past either end comes out as 110 or -10 and is cut to 100 or 0.
    AudioMix::SetVolume(group, static_cast<float>(std::clamp(next, 0, 100)) / 100.0f);
    AudioMix::Save(engine::Prefs::Current());
    Refresh();
}

void SettingsPanel::StepFrameCap(int direction) {
    engine::Prefs& prefs = engine::Prefs::Current();
    int shown = ShownFrameCap(DisplaySettings::FrameCap(prefs));
    // Up takes the first cap above the shown one and down takes the last one below it, which needs
    // kFrameCaps in rising order. From a stored 100, up gives 120 and down gives 90.
    int next = shown;
    if (direction > 0) {
        for (int cap : kFrameCaps)
            if (cap > shown) {
                next = cap;
                break;
            }
    } else {
        for (int cap : kFrameCaps)
            if (cap < shown) next = cap;
    }
    // At an end of the list next stays equal to shown, and nothing is stored.
    if (next != shown) DisplaySettings::SetFrameCap(prefs, next);
    Refresh();
}

void SettingsPanel::SetMute(bool on) {
    // Setting a toggle from Refresh can call back here; without this test, showing a value would
    // store it again.
    if (refreshing) return;
    AudioMix::SetMuted(on);
    AudioMix::Save(engine::Prefs::Current());
}

void SettingsPanel::SetVsync(bool on) {
    if (refreshing) return;
    DisplaySettings::SetVsync(engine::Prefs::Current(), on);
    // The frame cap's row locks and unlocks with vsync, so this toggle needs a redraw of the
    // panel.
    Refresh();
}

void SettingsPanel::SetFullscreen(bool on) {
    if (refreshing) return;
    DisplaySettings::SetFullscreen(engine::Prefs::Current(), on);
}

void SettingsPanel::SetReduceMotion(bool on) {
    if (refreshing) return;
    engine::Accessibility::SetReduceMotion(engine::Prefs::Current(), on);
}

void SettingsPanel::SetRelaxed(bool on) {
    if (refreshing) return;
    GameOption::SetRelaxed(on);
}

void SettingsPanel::SetLeftHanded(bool on) {
    if (refreshing) return;
    GameOption::SetLeftHanded(on);
}

void SettingsPanel::StepLanguage(int direction) {
    // Choice 0 follows the device; 1.. are the shipped languages in order.
    const auto shipped = Localisation::ShippedLanguages();
    const int choices = static_cast<int>(shipped.size()) + 1;
    // A chosen language that is not among the shipped ones leaves this at 0, so the step starts
    // from the device's choice.
    int at = 0;
    if (auto chosen = Localisation::ChosenLanguage())
        for (size_t i = 0; i < shipped.size(); ++i)
            if (shipped[i].language == *chosen) at = static_cast<int>(i) + 1;
    // The remainder of a negative number is negative in C++, hence the added choices. With three
    // shipped languages there are four choices: down from 0 gives (-1 + 4) % 4 = 3, and up from 3
    // gives 0.
    at = ((at + direction) % choices + choices) % choices;
    Localisation::PickLanguage(at == 0 ? std::nullopt
                                       : std::optional(shipped[static_cast<size_t>(at - 1)].language));
    Refresh();
}

// A chosen language that is not shipped falls through to the device's word, in step with
// StepLanguage, which counts it as choice 0.
std::string SettingsPanel::ShownLanguage() {
    if (auto chosen = Localisation::ChosenLanguage())
        for (const Localisation::Shipped& shipped : Localisation::ShippedLanguages())
            if (shipped.language == *chosen) return shipped.ownName;
    return Localisation::GetString("Language_device");
}

void SettingsPanel::Refresh() {
    engine::Prefs& prefs = engine::Prefs::Current();
    // Stays set until the last toggle is done. A return added in between would leave the toggle
    // callbacks ignoring the player.
    refreshing = true;
    bool vsync = DisplaySettings::Vsync(prefs);
    if (musicValue) musicValue->SetText(std::to_string(ShownVolume(AudioMix::Volume(AudioGroup::Music))));
    if (effectsValue)
        effectsValue->SetText(std::to_string(ShownVolume(AudioMix::Volume(AudioGroup::Effects))));
    if (frameCapValue)
        frameCapValue->SetText(std::to_string(ShownFrameCap(DisplaySettings::FrameCap(prefs))));
    if (frameCapGroup) {
        frameCapGroup->interactable = !vsync;
        frameCapGroup->alpha = vsync ? 0.4f : 1.0f;
    }
    if (muteToggle) muteToggle->SetIsOn(AudioMix::Muted());
    if (vsyncToggle) vsyncToggle->SetIsOn(vsync);
    if (fullscreenToggle) fullscreenToggle->SetIsOn(DisplaySettings::Fullscreen(prefs));
    if (reduceMotionToggle)
        reduceMotionToggle->SetIsOn(
            engine::SettingValue::Flag(prefs, engine::Accessibility::kReduceMotionKey, false));
    if (relaxedToggle) relaxedToggle->SetIsOn(GameOption::Relaxed());
    if (leftHandedToggle) leftHandedToggle->SetIsOn(GameOption::LeftHanded());
    if (languageValue) languageValue->SetText(ShownLanguage());
    // The answer is dropped: this redraw already shows the current language, so Update need not
    // redraw for the same change.
    words.Changed();
    refreshing = false;
}

// Buttons are offered the Up and Down wrappers, which take no argument; the Step methods behind
// them are not registered.
ZAN_REGISTER_COMPONENT(SettingsPanel) {
    type.Field("panel", &SettingsPanel::panel)
        .Field("musicValue", &SettingsPanel::musicValue)
        .Field("effectsValue", &SettingsPanel::effectsValue)
        .Field("frameCapValue", &SettingsPanel::frameCapValue)
        .Field("muteToggle", &SettingsPanel::muteToggle)
        .Field("vsyncToggle", &SettingsPanel::vsyncToggle)
        .Field("fullscreenToggle", &SettingsPanel::fullscreenToggle)
        .Field("reduceMotionToggle", &SettingsPanel::reduceMotionToggle)
        .Field("relaxedToggle", &SettingsPanel::relaxedToggle)
        .Field("leftHandedToggle", &SettingsPanel::leftHandedToggle)
        .Field("languageValue", &SettingsPanel::languageValue)
        .Field("frameCapGroup", &SettingsPanel::frameCapGroup)
        .Field("box", &SettingsPanel::box)
        .Method("Open", &SettingsPanel::Open)
        .Method("Close", &SettingsPanel::Close)
        .Method("MusicUp", &SettingsPanel::MusicUp)
        .Method("MusicDown", &SettingsPanel::MusicDown)
        .Method("EffectsUp", &SettingsPanel::EffectsUp)
        .Method("EffectsDown", &SettingsPanel::EffectsDown)
        .Method("FrameCapUp", &SettingsPanel::FrameCapUp)
        .Method("FrameCapDown", &SettingsPanel::FrameCapDown)
        .Method("SetMute", &SettingsPanel::SetMute)
        .Method("SetVsync", &SettingsPanel::SetVsync)
        .Method("SetFullscreen", &SettingsPanel::SetFullscreen)
        .Method("SetReduceMotion", &SettingsPanel::SetReduceMotion)
        .Method("SetRelaxed", &SettingsPanel::SetRelaxed)
        .Method("SetLeftHanded", &SettingsPanel::SetLeftHanded)
        .Method("LanguageUp", &SettingsPanel::LanguageUp)
        .Method("LanguageDown", &SettingsPanel::LanguageDown);
}

}  // namespace zantrope
