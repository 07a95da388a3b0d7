#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// The audio device through SDL_mixer: one mixer channel per voice.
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
    // The channel a voice is on, or -1 when the voice is over.
    int ChannelOf(AudioVoice voice) const;
    void Release(Channel& channel);
    std::vector<Channel> channels;
};

}  // namespace engine
