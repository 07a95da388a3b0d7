/*
 * Maps each setting to a key in the engine's preference store. The switches go through Read and
 * Write as integers, the language is kept as text, and the developer setting also has an in-memory
 * switch. Nothing read is cached, so a getter sees the latest stored value.
 */
#include "game/state/GameOption.h"

#include "engine/prefs/Prefs.h"

#include <string_view>

namespace zantrope {
namespace {

bool Read(std::string_view key, int fallback) {
    // The fallback is an integer too: 1 makes an absent key read as on, 0 as off.
    return engine::Prefs::Current().GetInt(key, fallback) == 1;
}

void Write(std::string_view key, bool value) {
    engine::Prefs& prefs = engine::Prefs::Current();
    prefs.SetInt(key, value ? 1 : 0);
    prefs.Save();
}

}  // namespace

bool GameOption::Music() {
    return Read(MusicKey, 1);
}
void GameOption::SetMusic(bool value) {
    Write(MusicKey, value);
}
bool GameOption::Audio() {
    return Read(AudioKey, 1);
}
void GameOption::SetAudio(bool value) {
    Write(AudioKey, value);
}
bool GameOption::Vibrate() {
    return Read(VibrateKey, 1);
}
void GameOption::SetVibrate(bool value) {
    Write(VibrateKey, value);
}
bool GameOption::SleepSetting() {
    return Read(SleepSettingKey, 0);
}
void GameOption::SetSleepSetting(bool value) {
    Write(SleepSettingKey, value);
}

bool GameOption::Relaxed() {
    return Read(RelaxedKey, 0);
}
void GameOption::SetRelaxed(bool value) {
    Write(RelaxedKey, value);
}
bool GameOption::LeftHanded() {
    return Read(LeftHandedKey, 0);
}
void GameOption::SetLeftHanded(bool value) {
    Write(LeftHandedKey, value);
}
std::string GameOption::Language() {
    return engine::Prefs::Current().GetString(LanguageKey, "");
}
void GameOption::SetLanguage(const std::string& name) {
    engine::Prefs& prefs = engine::Prefs::Current();
    // An empty name removes the key, so Language() falls back to its empty default.
    if (name.empty())
        prefs.DeleteKey(LanguageKey);
    else
        prefs.SetString(LanguageKey, name);
    prefs.Save();
}

bool GameOption::Developer() {
    // The switch can only turn this on; when it is off, the stored value decides.
    return developerSwitch || Read(DeveloperKey, 0);
}
void GameOption::SetDeveloperSwitch(bool on) {
    developerSwitch = on;
}

}  // namespace zantrope
