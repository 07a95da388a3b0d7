#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What was asked of the recording backend, in order.
struct AudioRequest {
    enum class Kind { Play, Stop, Volume, Pause, Resume };
    Kind kind = Kind::Play;
    std::string clip;     // the clip's resource path
    double time = 0;      // Time::unscaledTime when asked
    long long frame = 0;  // Time::frameCount when asked
    AudioVoice voice = 0;
    bool loop = false;
    float volume = 1;
    float pan = 0;
};

// Plays nothing and keeps every request. A voice counts as playing until it is
// stopped or, unless it loops, until its clip's length has passed in real time.
class RecordingAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "recording"; }
    AudioVoice Play(std::shared_ptr<const AudioClip> clip, const PlayParams& params) override;
    void Stop(AudioVoice voice) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void SetPaused(AudioVoice voice, bool paused) override;
    bool IsPlaying(AudioVoice voice) const override;

    const std::vector<AudioRequest>& Requests() const { return requests; }
    // The clip paths of every Play request, in order.
    std::vector<std::string> Played() const;
    // The voices still playing.
    std::vector<AudioRequest> Playing() const;
    void Clear() {
        requests.clear();
        clips.clear();
    }

    // What the requests so far would have sounded like: a mono mix of every voice's
    // clip samples from `from` to `to` seconds (unscaled time) at `rate`, each at its
    // volume, held while paused, looping ones repeated until stopped. `only` picks the
    // voices to mix (all when empty). Sums are not clipped.
    std::vector<float> Mixdown(double from, double to, int rate,
                               const std::function<bool(const AudioRequest&)>& only = {}) const;

private:
    struct Voice {
        AudioRequest request;
        double end;  // real time it ends; infinity while looping
    };
    std::vector<AudioRequest> requests;
    std::map<AudioVoice, Voice> voices;
    // Every voice's clip, kept for the mixdown.
    std::map<AudioVoice, std::shared_ptr<const AudioClip>> clips;
    // Shared by every recorder: a source still holding a voice of a replaced
    // backend must not stop a new backend's sound.
    static inline AudioVoice next = 1;
};

}  // namespace engine
