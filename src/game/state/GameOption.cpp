#include "game/state/GameOption.h"

#include "engine/prefs/Prefs.h"

#include <string_view>

namespace zantrope {
namespace {

bool Read(std::string_view key, int fallback) {
    return engine::Prefs::Current().GetInt(key, fallback) == 1;
}

void Write(std::string_view key, bool value) {
    engine::Prefs& prefs = engine::Prefs::Current();
    prefs.SetInt(key, value ? 1 : 0);
    prefs.Save();
}

}  // namespace

bool GameOption::Music() {
    return Read("music", 1);
}
void GameOption::SetMusic(bool value) {
    Write("music", value);
}
bool GameOption::Audio() {
    return Read("audio", 1);
}
void GameOption::SetAudio(bool value) {
    Write("audio", value);
}
bool GameOption::Vibrate() {
    return Read("vibrate", 1);
}
void GameOption::SetVibrate(bool value) {
    Write("vibrate", value);
}
bool GameOption::SleepSetting() {
    return Read("sleepsetting", 0);
}
void GameOption::SetSleepSetting(bool value) {
    Write("sleepsetting", value);
}

bool GameOption::Relaxed() {
    return Read("relaxed", 0);
}
void GameOption::SetRelaxed(bool value) {
    Write("relaxed", value);
}
bool GameOption::LeftHanded() {
    return Read("lefthanded", 0);
}
void GameOption::SetLeftHanded(bool value) {
    Write("lefthanded", value);
}
std::string GameOption::Language() {
    return engine::Prefs::Current().GetString("language", "");
}
void GameOption::SetLanguage(const std::string& name) {
    engine::Prefs& prefs = engine::Prefs::Current();
    if (name.empty())
        prefs.DeleteKey("language");
    else
        prefs.SetString("language", name);
    prefs.Save();
}

bool GameOption::Developer() {
    return developerSwitch || Read("developer", 0);
}
void GameOption::SetDeveloperSwitch(bool on) {
    developerSwitch = on;
}

}  // namespace zantrope
