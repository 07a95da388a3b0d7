/*
 * Plays clips through SDL_mixer: a long Ogg clip on the single music stream when that is free,
 * other sounds on channels fed with decoded samples. A voice packs a channel number with a
 * generation count, and later calls check both, so a voice whose channel was reused has no effect.
 * The mixer reads the clip's memory directly, so each channel and the stream hold a reference to
 * their clip.
 */
#include "engine/audio/private/MixerAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The channel count doubles when all are busy: from 32 to 64, 128 and at last 256.
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;
// The voice number of the music stream: past every channel.
constexpr int kMusicChannel = 0xFFFE;

// The low 16 bits hold the channel plus one, so no voice is 0, which means none. Channel 3 in
// generation 2 gives (2 << 16) | 4 = 131076.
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
        // SDL counts subsystem inits, so a failed open has to give back the one made above; after
        // success the destructor does it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // a missing Ogg decoder only means long clips are decoded whole
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // The table follows the count the mixer really granted, because its indices are the mixer's
    // channel numbers.
    backend->channels.resize(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)));
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Halt before releasing, so no channel is still mixing samples whose clip is let go, and close
    // the device only after the chunks and the stream are freed.
    Mix_HaltChannel(-1);
    for (auto& c : channels) Release(c);
    ReleaseMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::Release(Channel& channel) {
    if (channel.chunk) Mix_FreeChunk(channel.chunk);  // frees the header only: the samples are the clip's
    channel.chunk = nullptr;
    channel.clip.reset();
}

void MixerAudioBackend::ReleaseMusic() {
    if (music.stream) Mix_FreeMusic(music.stream);  // halts it first
    music.stream = nullptr;
    music.clip.reset();
}

// Streams from the clip's encoded bytes without copying them, so music.clip must be held as long
// as the stream exists. On 0, Play falls back to a channel.
AudioVoice MixerAudioBackend::PlayMusic(std::shared_ptr<const AudioClip> clip, const PlayParams& params) {
    const auto& bytes = clip->encoded();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* stream = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!stream) return 0;
    ReleaseMusic();  // the voice that had the stream is over
    // Mix_PlayMusic counts plays, so once is 1; Mix_PlayChannel in Play counts repeats, so once is
    // 0. -1 loops in both.
    if (Mix_PlayMusic(stream, params.loop ? -1 : 1) < 0) {
        Mix_FreeMusic(stream);
        return 0;
    }
    Mix_VolumeMusic(MixVolume(params.volume));
    music.stream = stream;
    music.clip = std::move(clip);
    ++music.generation;
    return MakeVoice(kMusicChannel, music.generation);
}

// A paused stream still counts as playing, so SetPaused can find it again to resume it.
bool MixerAudioBackend::IsMusic(AudioVoice voice) const {
    return static_cast<int>(voice & 0xFFFF) - 1 == kMusicChannel && music.stream &&
           music.generation == static_cast<uint32_t>(voice >> 16) && Mix_PlayingMusic();
}

AudioVoice MixerAudioBackend::Play(std::shared_ptr<const AudioClip> clip, const PlayParams& params) {
    if (!clip) return 0;
    // One stream at a time, unpanned; anything else decodes and takes a channel.
    bool streamFree = !music.stream || !Mix_PlayingMusic();
    if (clip->Streams() && streamFree && params.pan == 0)
        if (AudioVoice voice = PlayMusic(clip, params)) return voice;
    // An Ogg clip that is not streamed is decoded here on its first play, which can take a moment.
    auto& samples = clip->samples();
    if (samples.empty()) return 0;
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                                         static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    if (!chunk) return 0;
    // Many overlapping effects: grow rather than cut one off.
    if (Mix_Playing(-1) >= static_cast<int>(channels.size()) && channels.size() < kMaxChannels)
        channels.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channels.size()) * 2)));
    int ch = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
    // A channel outside the table could not be tracked, so it is halted before its chunk is freed.
    if (ch < 0 || ch >= static_cast<int>(channels.size())) {
        if (ch >= 0) Mix_HaltChannel(ch);
        Mix_FreeChunk(chunk);
        return 0;
    }
    Mix_Volume(ch, MixVolume(params.volume));
    float pan = std::clamp(params.pan, -1.0f, 1.0f);
    // Panning only lowers the far side: 0 gives 255 and 255, 0.5 gives 128 and 255, and -1 gives
    // 255 and 0.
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

// Gives -1 for a voice that has ended or lost its channel. Voice 0 and the music voice fail the
// range check, the latter because 65534 is past the largest table.
int MixerAudioBackend::ChannelOf(AudioVoice voice) const {
    int ch = static_cast<int>(voice & 0xFFFF) - 1;
    if (ch < 0 || ch >= static_cast<int>(channels.size())) return -1;
    if (channels[static_cast<size_t>(ch)].generation != static_cast<uint32_t>(voice >> 16)) return -1;
    return Mix_Playing(ch) ? ch : -1;
}

void MixerAudioBackend::Stop(AudioVoice voice) {
    if (IsMusic(voice)) Mix_HaltMusic();
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

void MixerAudioBackend::SetVolume(AudioVoice voice, float volume) {
    if (IsMusic(voice)) Mix_VolumeMusic(MixVolume(volume));
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void MixerAudioBackend::SetPaused(AudioVoice voice, bool paused) {
    if (IsMusic(voice)) paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    if (int ch = ChannelOf(voice); ch >= 0) paused ? Mix_Pause(ch) : Mix_Resume(ch);
}

bool MixerAudioBackend::IsPlaying(AudioVoice voice) const {
    return IsMusic(voice) || ChannelOf(voice) >= 0;
}

}  // namespace engine
