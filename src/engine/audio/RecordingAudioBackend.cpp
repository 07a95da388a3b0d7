/*
 * Keeps a log of requests and a table of voices instead of making sound. Play adds to both; Stop,
 * SetVolume and SetPaused find the voice and log a copy of its stored request with a new kind,
 * time and frame, so each entry still names its clip and settings. Calls on unknown or stopped
 * voices are not logged. A voice that runs out stays in the table, so requests on it are still
 * recorded.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

#include <limits>

namespace engine {

AudioVoice RecordingAudioBackend::Play(std::shared_ptr<const AudioClip> clip, const PlayParams& params) {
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
    // A 2 second clip started at 10 ends at 12; IsPlaying compares strictly, so at exactly 12 it
    // is over.
    double end = params.loop ? std::numeric_limits<double>::infinity() : r.time + clip->length();
    voices[r.voice] = Voice{r, end};
    return r.voice;
}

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
    // Stored before the copy is made, so this entry, later ones and Playing() report the new
    // volume.
    it->second.request.volume = volume;
    AudioRequest r = it->second.request;
    r.kind = AudioRequest::Kind::Volume;
    r.time = Time::unscaledTime;
    r.frame = Time::frameCount;
    requests.push_back(r);
}

// Only the log changes: the voice's end time stays as Play set it.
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
    return it != voices.end() && Time::unscaledTime < it->second.end;
}

std::vector<std::string> RecordingAudioBackend::Played() const {
    std::vector<std::string> out;
    for (auto& r : requests)
        if (r.kind == AudioRequest::Kind::Play) out.push_back(r.clip);
    return out;
}

// The map is ordered by voice and numbers only rise, so the result is in starting order.
std::vector<AudioRequest> RecordingAudioBackend::Playing() const {
    std::vector<AudioRequest> out;
    for (auto& [voice, v] : voices)
        if (IsPlaying(voice)) out.push_back(v.request);
    return out;
}

}  // namespace engine
