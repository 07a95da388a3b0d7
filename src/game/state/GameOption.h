#pragma once

#include <string>

namespace zantrope {

// The user settings. A getter is true only when the stored integer is exactly 1;
// a setter writes 1 or 0 and commits the store at once.
class GameOption {
public:
    static constexpr const char* MusicKey = "music";
    static constexpr const char* AudioKey = "audio";
    static constexpr const char* VibrateKey = "vibrate";
    static constexpr const char* SleepSettingKey = "sleepsetting";
    static inline const std::string RelaxedKey = "relaxed";
    static inline const std::string LeftHandedKey = "lefthanded";
    static constexpr const char* LanguageKey = "language";
    static inline const std::string DeveloperKey = "developer";

    static bool Music();  // "music", on when absent
    static void SetMusic(bool value);
    static bool Audio();  // "audio", on when absent
    static void SetAudio(bool value);
    static bool Vibrate();  // "vibrate", on when absent
    static void SetVibrate(bool value);
    static bool SleepSetting();  // "sleepsetting", off when absent
    static void SetSleepSetting(bool value);
    // The assist for players who find the game hard: the aim line always shown and the
    // wheels slower in classic levels. "relaxed", off when absent.
    static bool Relaxed();
    static void SetRelaxed(bool value);
    // The prop buttons and the bullet counter on the other side. "lefthanded", off when absent.
    static bool LeftHanded();
    static void SetLeftHanded(bool value);
    // The player's pick of language, by its file's name ("French"); empty follows the device.
    static std::string Language();  // "language"
    static void SetLanguage(const std::string& name);
    // The developer controls: "developer" (off when absent) or the command line's switch.
    static bool Developer();
    // `--dev`: on for this run only, never stored.
    static void SetDeveloperSwitch(bool on);

private:
    static inline bool developerSwitch = false;
};

}  // namespace zantrope
