#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMix.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class AudioClip;

struct AudioClipAsset {
    static constexpr const char* key = "clip";
};

// Plays clips for its object: one main sound (Play/Stop, may loop) and any number
// of overlapping one-shots. Disabling or destroying it silences all of them.
class AudioSource : public Component {
public:
    AssetRef<AudioClipAsset> clipPath;  // loaded when it wakes, unless a clip is set
    bool loop = false;
    float volume = 1;  // 0..1
    bool mute = false;
    float pan = 0;  // -1 left .. +1 right
    bool playOnAwake = false;
    // The player's volume that scales the main sound; one-shots are always effects.
    AudioGroup mainGroup = AudioGroup::Effects;

    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    // Changing the clip does not change what is playing.
    void SetClip(std::shared_ptr<const AudioClip> value) { clip = std::move(value); }

    // Restarts the main sound with the current clip; nothing without one.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // The clip once, over whatever else plays; `volumeScale` scales `volume`.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    // Applies changed volume, mute or pan to the sounds already playing.
    void Refresh();

    // Plays the clip once from a temporary object at `position`, panned by where the
    // point is on screen; the object goes when the sound ends.
    static void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume = 1);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Effective(float scale, AudioGroup group = AudioGroup::Effects) const {
        return mute ? 0.0f : volume * scale * AudioMix::Gain(group);
    }
    void StopAll();
    void HoldWithTheMusic();
    // After the backend was replaced (a device change): the voices held are of the old
    // one. A looping main sound starts again on the new one; the rest are dropped.
    bool Stale() const;
    void CarryOver(bool resumeLoop = true);

    std::shared_ptr<const AudioClip> clip;
    AudioVoice voice = 0;
    std::vector<std::pair<AudioVoice, float>> oneShots;  // voice, volume scale
    float appliedVolume = 1;
    bool appliedMute = false;
    uint64_t appliedMix = 0;
    bool paused = false;  // the main sound, held with the music
    bool voiceLoops = false;
    uint64_t backendGeneration = 0;  // of the backend the voices are on
    bool destroyWhenDone = false;
};

}  // namespace engine
