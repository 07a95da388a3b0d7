#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// One sound being played, as its backend names it; 0 is none.
using AudioVoice = uint64_t;

struct PlayParams {
    bool loop = false;
    float volume = 1;  // 0..1
    float pan = 0;     // -1 left .. +1 right
};

// Where sounds go: the audio device, or a recorder for tests and headless runs.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Starts the clip on a voice of its own; 0 if it could not start.
    virtual AudioVoice Play(std::shared_ptr<const AudioClip> clip, const PlayParams& params) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    // Holds a voice where it is, or lets it go on; a backend that cannot pause ignores it.
    virtual void SetPaused(AudioVoice, bool) {}
    // False once the voice has ended or was stopped.
    virtual bool IsPlaying(AudioVoice voice) const = 0;
};

}  // namespace engine
