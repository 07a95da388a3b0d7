/*
 * Keeps the two group volumes, the mute and the music pause in one slot of the current run, and
 * copies the volumes and the mute from and to the prefs. Setters advance a generation counter that
 * sources compare with the value they last applied. The music pause is not saved.
 */
#include "engine/audio/AudioMix.h"

#include "engine/core/RunState.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingValue.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Volumes are indexed by the AudioGroup value, 0 for effects and 1 for music. The counter starts
// at 1, so a source whose remembered value is still 0 sees a change.
struct Mix : RunSlot {
    float volumes[2] = {1, 1};
    bool muted = false;
    bool musicPaused = false;
    uint64_t generation = 1;
};

Mix& State() {
    return RunState::Current().Slot<Mix>();
}

constexpr const char* kMusic = AudioMix::kMusicKey;
constexpr const char* kEffects = AudioMix::kEffectsKey;
constexpr const char* kMute = AudioMix::kMuteKey;

}  // namespace

float AudioMix::Volume(AudioGroup group) {
    return State().volumes[static_cast<int>(group)];
}

void AudioMix::SetVolume(AudioGroup group, float volume) {
    // A damaged setting (not a number) counts as full volume rather than silence forever.
    State().volumes[static_cast<int>(group)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    ++State().generation;
}

bool AudioMix::Muted() {
    return State().muted;
}

void AudioMix::SetMuted(bool muted) {
    State().muted = muted;
    ++State().generation;
}

bool AudioMix::MusicPaused() {
    return State().musicPaused;
}

void AudioMix::SetMusicPaused(bool paused) {
    // Repeating the same state leaves the counter alone, so sources need not reapply anything.
    if (State().musicPaused == paused) return;
    State().musicPaused = paused;
    ++State().generation;
}

float AudioMix::Gain(AudioGroup group) {
    return State().muted ? 0.0f : Volume(group);
}

uint64_t AudioMix::Generation() {
    return State().generation;
}

// Going through the setters limits stored values to the valid range and advances the counter.
void AudioMix::Load(const Prefs& prefs) {
    SetVolume(AudioGroup::Music, SettingValue::Fraction(prefs, kMusic, 1));
    SetVolume(AudioGroup::Effects, SettingValue::Fraction(prefs, kEffects, 1));
    SetMuted(SettingValue::Flag(prefs, kMute, false));
}

void AudioMix::Save(Prefs& prefs) {
    prefs.SetFloat(kMusic, Volume(AudioGroup::Music));
    prefs.SetFloat(kEffects, Volume(AudioGroup::Effects));
    prefs.SetInt(kMute, Muted() ? 1 : 0);
}

}  // namespace engine
