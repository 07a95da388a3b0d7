#pragma once

#include <cstdint>

namespace engine {

class Prefs;

enum class AudioGroup { Effects, Music };

// The player's volumes: one for music, one for effects, and a mute over both. Sources
// multiply their own volume by their group's gain and follow changes on the next frame.
class AudioMix {
public:
    static float Volume(AudioGroup group);
    static void SetVolume(AudioGroup group, float volume);  // clamped to 0..1
    static bool Muted();
    static void SetMuted(bool muted);
    // Music held while the window is away (focus lost, minimised); effects go on.
    static bool MusicPaused();
    static void SetMusicPaused(bool paused);
    // The factor a sound of `group` is played at: 0 while muted.
    static float Gain(AudioGroup group);
    // Changes with every setting, so sources can tell that theirs is stale.
    static uint64_t Generation();

    // "musicvolume" and "effectsvolume" (0..1, full when absent) and "mute" (0 or 1).
    static constexpr const char* kMusicKey = "musicvolume";
    static constexpr const char* kEffectsKey = "effectsvolume";
    static constexpr const char* kMuteKey = "mute";
    static void Load(const Prefs& prefs);
    static void Save(Prefs& prefs);
};

}  // namespace engine
