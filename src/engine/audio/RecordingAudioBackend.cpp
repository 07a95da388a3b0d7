/*
 * Stands in for an audio device by writing down what it is asked to do. Play hands out a voice
 * number, and each accepted call appends a request stamped with the current unscaled time and
 * frame. The voices map holds what is known of a voice until Stop erases it, while the clips map
 * keeps its samples for later. Mixdown then replays the request list to work out the sound, so the
 * list must stay in the order the calls were made.
 */
#include "engine/audio/private/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

AudioVoice RecordingAudioBackend::Play(std::shared_ptr<const AudioClip> clip, const PlayParams& params) {
    // A null clip gets voice 0, which the counter does not hand out because it starts at 1.
    // Nothing is recorded.
    if (!clip) return 0;
    AudioRequest r;
    r.kind = AudioRequest::Kind::Play;
    r.clip = clip->path();
    r.time = Time::unscaledTime;
    r.frame = Time::frameCount;
    r.voice = next++;
    r.loop = params.loop;
    r.volume = params.volume;
    r.pan = params.pan;
    requests.push_back(r);
    // A 1.5 second clip started at 2.0 ends at 3.5. Infinity keeps a looping voice playing until
    // Stop.
    double end = params.loop ? std::numeric_limits<double>::infinity() : r.time + clip->length();
    // The stored copy is the template for this voice's later requests, so they carry its clip
    // path, loop flag and pan too.
    voices[r.voice] = Voice{r, end};
    // The move comes last because the path and length are read through the pointer above.
    clips[r.voice] = std::move(clip);
    return r.voice;
}

// Unknown or already stopped voices are ignored. One whose clip has merely run out is still in the
// map, so stopping it is recorded.
void RecordingAudioBackend::Stop(AudioVoice voice) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    AudioRequest r = it->second.request;
    r.kind = AudioRequest::Kind::Stop;
    r.time = Time::unscaledTime;
    r.frame = Time::frameCount;
    requests.push_back(r);
    voices.erase(it);
}

void RecordingAudioBackend::SetVolume(AudioVoice voice, float volume) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    // The stored request changes before it is copied, so later requests and Playing report the new
    // volume.
    it->second.request.volume = volume;
    AudioRequest r = it->second.request;
    r.kind = AudioRequest::Kind::Volume;
    r.time = Time::unscaledTime;
    r.frame = Time::frameCount;
    requests.push_back(r);
}

void RecordingAudioBackend::SetPaused(AudioVoice voice, bool paused) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    AudioRequest r = it->second.request;
    r.kind = paused ? AudioRequest::Kind::Pause : AudioRequest::Kind::Resume;
    r.time = Time::unscaledTime;
    r.frame = Time::frameCount;
    requests.push_back(r);
}

bool RecordingAudioBackend::IsPlaying(AudioVoice voice) const {
    auto it = voices.find(voice);
    // The end itself is exclusive: a voice with end 3.5 is over at exactly 3.5.
    return it != voices.end() && Time::unscaledTime < it->second.end;
}

std::vector<std::string> RecordingAudioBackend::Played() const {
    std::vector<std::string> out;
    for (auto& r : requests)
        if (r.kind == AudioRequest::Kind::Play) out.push_back(r.clip);
    return out;
}

// Results come in voice number order. Each is the original Play request with its start time, but
// with the latest volume.
std::vector<AudioRequest> RecordingAudioBackend::Playing() const {
    std::vector<AudioRequest> out;
    for (auto& [voice, v] : voices)
        if (IsPlaying(voice)) out.push_back(v.request);
    return out;
}

std::vector<float> RecordingAudioBackend::Mixdown(double from, double to, int rate,
                                                 const std::function<bool(const AudioRequest&)>& only) const {
    // Rounded up so a partial last step gets a sample: 0.55 seconds at rate 10 gives 6. An empty
    // or reversed window gives no samples.
    const size_t length = to > from ? static_cast<size_t>(std::ceil((to - from) * rate)) : 0;
    std::vector<float> out(length, 0.0f);
    for (size_t i = 0; i < requests.size(); ++i) {
        const AudioRequest& start = requests[i];
        if (start.kind != AudioRequest::Kind::Play) continue;
        // The filter sees the Play request, so it judges a voice by its starting volume.
        if (only && !only(start)) continue;
        auto found = clips.find(start.voice);
        // An empty clip must be skipped, since frames() - 1 below would wrap around.
        if (found == clips.end() || !found->second || found->second->frames() == 0) continue;
        const AudioClip& clip = *found->second;
        const std::vector<int16_t>& pcm = clip.samples();
        const double clipLength = clip.length();
        // Walk the voice's later requests as spans of steady playback.
        double at = start.time, played = 0;
        float volume = start.volume;
        bool paused = false;
        // Mixes the stretch from at to until using the current volume and pause state, so it has
        // to run before a request changes either. The variable played counts the seconds of clip
        // used up, without pauses.
        auto render = [&](double until) {
            if (!paused && until > at) {
                const double first = std::max(at, from), last = std::min(until, to);
                for (double t = first; t < last; t += 1.0 / rate) {
                    // Started at 2.0, paused at 2.5 and resumed at 4.0, a voice has played 0.5, so
                    // at 4.25 it is 0.75 seconds into the clip.
                    double position = played + (t - at);
                    if (start.loop)
                        position = std::fmod(position, clipLength);
                    else if (position >= clipLength)
                        break;
                    const size_t frame = std::min(clip.frames() - 1, static_cast<size_t>(position * AudioClip::kRate));
                    // Averages the interleaved left and right samples and scales to the range -1
                    // to 1: 16384 in both gives 0.5.
                    const float sample = (pcm[frame * 2] + pcm[frame * 2 + 1]) / (2.0f * 32768.0f);
                    const size_t index = static_cast<size_t>((t - from) * rate);
                    // Added rather than assigned, so overlapping voices sum. The check drops an
                    // index that rounding pushed past the end.
                    if (index < out.size()) out[index] += sample * volume;
                }
                played += until - at;
            }
            // Moves on even while paused, which skips the silent time without using up the clip.
            at = until;
        };
        bool stopped = false;
        for (size_t j = i + 1; j < requests.size() && !stopped; ++j) {
            const AudioRequest& later = requests[j];
            if (later.voice != start.voice || later.kind == AudioRequest::Kind::Play) continue;
            render(later.time);
            switch (later.kind) {
                case AudioRequest::Kind::Stop: stopped = true; break;
                case AudioRequest::Kind::Volume: volume = later.volume; break;
                case AudioRequest::Kind::Pause: paused = true; break;
                case AudioRequest::Kind::Resume: paused = false; break;
                case AudioRequest::Kind::Play: break;
            }
        }
        // A voice that was not stopped sounds on to the end of the window, or to the end of its
        // clip if it does not loop.
        if (!stopped) render(to);
    }
    return out;
}

}  // namespace engine
