/*
 * Turns voice requests into SDL_mixer channels. Play wraps the clip's samples in a chunk without
 * copying them, starts it on a free channel and records chunk, clip and a raised generation in the
 * slot of the same index; the voice it returns packs channel and generation together. The other
 * calls go through ChannelOf, which compares generations, so a voice whose channel has been reused
 * has no effect. A finished sound keeps its chunk and clip until its channel is reused or the
 * backend is destroyed.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

// The channel is stored plus one so that no voice equals 0, which Play returns on failure. Channel
// 3 at generation 2 gives (2 << 16) | 4 = 131076; ChannelOf takes the low 16 bits, 4, and
// subtracts one to get 3 back.
AudioVoice MakeVoice(int channel, uint32_t generation) {
    return (static_cast<AudioVoice>(generation) << 16) | static_cast<AudioVoice>(channel + 1);
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error, const char* driver) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Ask for the clip format exactly; SDL converts to whatever the device takes.
    if (Mix_OpenAudioDevice(AudioClip::kRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) < 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // Sized by what the mixer reports, not by what was asked, so that slot and channel indices
    // match.
    backend->channels.resize(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)));
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops before the clips are let go, since the mixer reads straight from their
    // samples.
    Mix_HaltChannel(-1);
    for (auto& c : channels) Release(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::Release(Channel& channel) {
    if (channel.chunk) Mix_FreeChunk(channel.chunk);  // frees the header only: the samples are the clip's
    channel.chunk = nullptr;
    channel.clip.reset();
}

AudioVoice MixerAudioBackend::Play(std::shared_ptr<const AudioClip> clip, const PlayParams& params) {
    if (!clip) return 0;
    auto& samples = clip->samples();
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                                         static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    if (!chunk) return 0;
    // Many overlapping effects: grow rather than cut one off.
    if (Mix_Playing(-1) >= static_cast<int>(channels.size()) && channels.size() < kMaxChannels)
        channels.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channels.size()) * 2)));
    // Channel -1 picks a free one, and a loop count of -1 repeats forever. With the limit reached
    // and every channel busy this fails, and the request is dropped with voice 0.
    int ch = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(channels.size())) {
        if (ch >= 0) Mix_HaltChannel(ch);
        Mix_FreeChunk(chunk);
        return 0;
    }
    Mix_Volume(ch, MixVolume(params.volume));
    float pan = std::clamp(params.pan, -1.0f, 1.0f);
    // The side panned towards stays full while the other fades: a pan of 0.5 gives left 128 and
    // right 255, and 0 leaves both at 255.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(ch, left, right);
    Channel& c = channels[static_cast<size_t>(ch)];
    Release(c);  // the voice that had this channel is over
    c.chunk = chunk;
    c.clip = std::move(clip);
    ++c.generation;
    return MakeVoice(ch, c.generation);
}

// Voice 0 unpacks to channel -1 and is rejected before it can index the slots. A matching
// generation is not enough: the channel must also still be playing, as slots are not cleared when
// a sound ends.
int MixerAudioBackend::ChannelOf(AudioVoice voice) const {
    int ch = static_cast<int>(voice & 0xFFFF) - 1;
    if (ch < 0 || ch >= static_cast<int>(channels.size())) return -1;
    if (channels[static_cast<size_t>(ch)].generation != static_cast<uint32_t>(voice >> 16)) return -1;
    return Mix_Playing(ch) ? ch : -1;
}

void MixerAudioBackend::Stop(AudioVoice voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

void MixerAudioBackend::SetVolume(AudioVoice voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void MixerAudioBackend::SetPaused(AudioVoice voice, bool paused) {
    if (int ch = ChannelOf(voice); ch >= 0) paused ? Mix_Pause(ch) : Mix_Resume(ch);
}

// Stays true while paused, because Mix_Playing counts a paused channel as playing.
bool MixerAudioBackend::IsPlaying(AudioVoice voice) const {
    return ChannelOf(voice) >= 0;
}

}  // namespace engine
