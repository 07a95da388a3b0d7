#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The audio device through SDL_mixer: one mixer channel per voice, and SDL_mixer's one
// music stream for a long clip, read from its file as it plays rather than decoded whole.
class MixerAudioBackend : public AudioBackend {
public:
    // Opens the device (`driver` names an SDL audio driver, null for the default);
    // null with `error` set when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error, const char* driver = nullptr);
    ~MixerAudioBackend() override;

    const char* Name() const override { return "device"; }
    AudioVoice Play(std::shared_ptr<const AudioClip> clip, const PlayParams& params) override;
    void Stop(AudioVoice voice) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void SetPaused(AudioVoice voice, bool paused) override;
    bool IsPlaying(AudioVoice voice) const override;

private:
    MixerAudioBackend() = default;
    struct Channel {
        uint32_t generation = 0;
        Mix_Chunk* chunk = nullptr;
        // The chunk points into the clip's samples: keep them while the channel may read.
        std::shared_ptr<const AudioClip> clip;
    };
    struct Music {
        uint32_t generation = 0;
        Mix_Music* stream = nullptr;
        std::shared_ptr<const AudioClip> clip;  // the stream reads its bytes
    };
    // The channel a voice is on, or -1 when the voice is over.
    int ChannelOf(AudioVoice voice) const;
    bool IsMusic(AudioVoice voice) const;
    AudioVoice PlayMusic(std::shared_ptr<const AudioClip> clip, const PlayParams& params);
    void Release(Channel& channel);
    void ReleaseMusic();
    std::vector<Channel> channels;
    Music music;
};

}  // namespace engine
