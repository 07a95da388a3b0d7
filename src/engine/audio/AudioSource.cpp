/*
 * Plays a clip on one main voice, which Play restarts and Stop ends, with one-shot voices
 * overlapping it. Update compares the volume, mute and mix generation with those last applied, and
 * Refresh sends new volumes to the backend when one differs. Voices are the backend's numbers,
 * with 0 for none; disabling or destroying the component stops them all.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

// Voices and one-shots are left out: a copy holding the same voice number would stop the sound of
// the source it was copied from.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clipPath(other.clipPath),
      loop(other.loop),
      volume(other.volume),
      mute(other.mute),
      pan(other.pan),
      playOnAwake(other.playOnAwake),
      mainGroup(other.mainGroup),
      clip(other.clip) {}

void AudioSource::Awake() {
    // A clip already set, by code or by copying, wins over the path.
    if (!clip && !clipPath.Empty()) clip = AudioClip::Load(clipPath.path);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    AudioBackend& backend = Audio::Backend();
    if (voice) backend.Stop(voice);
    voice = 0;
    if (!clip) return;
    appliedVolume = volume;
    appliedMute = mute;
    appliedMix = AudioMix::Generation();
    voice = backend.Play(clip, PlayParams{loop, Effective(1, mainGroup), pan});
    // A new voice starts unpaused, so the flag is cleared before the call below compares against
    // it. A stale true would let new music play while music is held.
    paused = false;
    HoldWithTheMusic();
}

void AudioSource::Stop() {
    if (voice) Audio::Backend().Stop(voice);
    voice = 0;
}

bool AudioSource::IsPlaying() const {
    return voice && Audio::Backend().IsPlaying(voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioBackend& backend = Audio::Backend();
    // Ended one-shots are cleared out here, on the next one played, which keeps the list from
    // growing without end.
    std::erase_if(oneShots, [&](auto& v) { return !backend.IsPlaying(v.first); });
    if (AudioVoice v = backend.Play(std::move(oneShot), PlayParams{false, Effective(volumeScale), pan}))
        oneShots.emplace_back(v, volumeScale);
}

void AudioSource::Refresh() {
    appliedVolume = volume;
    appliedMute = mute;
    appliedMix = AudioMix::Generation();
    AudioBackend& backend = Audio::Backend();
    if (voice) backend.SetVolume(voice, Effective(1, mainGroup));
    HoldWithTheMusic();
    // The scale kept with each voice lets its volume be worked out anew, so a quieter one-shot
    // stays quieter in proportion.
    for (auto& [v, scale] : oneShots) backend.SetVolume(v, Effective(scale));
}

void AudioSource::Update() {
    if (volume != appliedVolume || mute != appliedMute || AudioMix::Generation() != appliedMix) Refresh();
    if (destroyWhenDone && !IsPlaying()) Destroy(&gameObject());
}

void AudioSource::HoldWithTheMusic() {
    bool hold = mainGroup == AudioGroup::Music && AudioMix::MusicPaused();
    // Calls the backend only when the hold changes, since Refresh also comes here for plain volume
    // changes.
    if (!voice || hold == paused) return;
    paused = hold;
    Audio::Backend().SetPaused(voice, hold);
}

void AudioSource::StopAll() {
    AudioBackend& backend = Audio::Backend();
    Stop();
    for (auto& [v, scale] : oneShots) backend.Stop(v);
    oneShots.clear();
}

void AudioSource::OnDisable() {
    StopAll();
}

void AudioSource::OnDestroy() {
    StopAll();
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume) {
    if (!clip) return;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform().SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->volume = volume;
    source->pan = Audio::PanAt(position);
    // Lets Update destroy the object once the voice ends. If Play gets no voice, IsPlaying is
    // false at once and the object goes on its next update.
    source->destroyWhenDone = true;
    source->Play();
}

ZAN_REGISTER_COMPONENT(AudioSource) {
    type.Field("clip", &AudioSource::clipPath)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("pan", &AudioSource::pan)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
